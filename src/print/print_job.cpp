#include "print/print_job.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace m27 {

PrintJobOutcome printMapPage(QPagedPaintDevice& device, const PageComposer& compose) {
    PrintJobOutcome outcome;
    QPainter painter;
    if (!painter.begin(&device))
        return outcome;
    outcome.started = true;
    outcome.page = compose(painter, QSize(device.width(), device.height()), device.logicalDpiX());
    painter.end();
    return outcome;
}

} // namespace m27
