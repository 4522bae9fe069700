#include "print/print_job.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace m27 {

PrintJobOutcome printMapPage(QPagedPaintDevice& device, const PageComposer& compose) {
    PrintJobOutcome outcome;
    QPainter painter;
    if (!painter.begin(&device))
        return outcome;
    outcome.started = true;
    outcome.page = compose(painter, QSize(device.width(), device.height()), device.logicalDpiX());
    // A printer that could not spool, or a PDF that could not be written to
    // the end, says so here.
    outcome.finished = painter.end();
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        outcome.finished = outcome.finished && printer->printerState() != QPrinter::Error;
    return outcome;
}

} // namespace m27
