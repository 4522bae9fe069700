#pragma once

#include "print/map_page.h"

#include <QSize>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace m27 {

// Composes the page on a painter whose surface is `page` device pixels at
// `ppi` pixels per inch.
using PageComposer = std::function<MapPageOutcome(QPainter& painter, QSize page, int ppi)>;

struct PrintJobOutcome {
    bool started = false;  // the device took the painter: a document was begun
    bool finished = false; // the document was ended and handed over (spooled or written)
    MapPageOutcome page;
};

// One page on a printer or a PDF writer: begins the document, composes the
// page over the device's printable area at its resolution and ends the
// document, also when the map stopped part-way.
PrintJobOutcome printMapPage(QPagedPaintDevice& device, const PageComposer& compose);

} // namespace m27
