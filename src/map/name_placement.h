#pragma once

#include <QPoint>
#include <QString>

class QPainter;

// Where the base map puts its names. Positions are the top-left corner of
// the text cell [px], as the text is measured in the painter's font: width
// is the advance of the text, height the font's ascent plus descent.
namespace m27 {

// Draws `text` with the top-left corner of its cell at (left, top).
void drawTextTopLeft(QPainter& painter, int left, int top, const QString& text);

// Place and facility names: centred across the anchor, hanging below it
// (left x - width div 2, top y + height div 2).
QPoint nameBelowAnchor(int x, int y, int width, int height);

// Intersection names: centred on the anchor (left x - width div 2, top
// y - height div 2).
QPoint nameCentredOnAnchor(int x, int y, int width, int height);

// Road and railway names run along their line: the text turned
// counter-clockwise by (90 - direction) degrees about the top-left corner of its
// cell, that corner placed so that the turned cell is centred on the anchor.
// Halves round to the even neighbour here.
QPoint rotatedNameOrigin(int x, int y, int width, int height, int direction);

// Draws `text` turned counter-clockwise by `angle` degrees about the top-left
// corner of its cell, placed at `origin`.
void drawTurnedText(QPainter& painter, QPoint origin, double angle, const QString& text);

} // namespace m27
