/*
 * Works out the corner of a name's text cell and paints text from such a corner. The painter's
 * font must be set before drawing, since the ascent that leads from corner to baseline is read
 * from it.
 */
#include "map/name_placement.h"

#include "core/text_number.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace m27 {

void drawTextTopLeft(QPainter& painter, int left, int top, const QString& text) {
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()), text);
}

QPoint nameBelowAnchor(int x, int y, int width, int height) {
    return QPoint(x - width / 2, y + height / 2);
}

QPoint nameCentredOnAnchor(int x, int y, int width, int height) {
    return QPoint(x - width / 2, y - height / 2);
}

// Direction 90 leaves the text level and gives the plain centred corner. Direction 0 turns it to
// read upward: width 40 and height 10 put the corner at (x - 5, y + 20).
QPoint rotatedNameOrigin(int x, int y, int width, int height, int direction) {
    const double a = double(90 - direction) * M_PI / 180.0;
    const double w = width;
    const double h = height;
    return QPoint(x - int(roundHalfEven((std::cos(a) * w + std::sin(a) * h) / 2.0)),
                  y + int(roundHalfEven((std::sin(a) * w - std::cos(a) * h) / 2.0)));
}

void drawTurnedText(QPainter& painter, QPoint origin, double angle, const QString& text) {
    painter.save();
    painter.translate(origin);
    // The image's y axis points down: a counter-clockwise turn on the screen
    // is a negative angle for the painter.
    painter.rotate(-angle);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    painter.restore();
}

} // namespace m27
