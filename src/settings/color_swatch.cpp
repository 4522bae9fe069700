/*
 * Paints the two kinds of colour swatch into images, an outlined area and a line on a background.
 */
#include "settings/color_swatch.h"

#include "map/draw_style.h"

#include <QPainter>

namespace m27 {

QImage areaSwatch(StoredColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colorOf(color));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the rectangle's size, so 110 x 17 is drawn as 109
    // x 16 to keep the right and bottom edges visible.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return image;
}

QImage lineSwatch(StoredColor color, StoredColor background, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colorOf(background));
    QPainter painter(&image);
    // Two pixels thick, the upper one at half the height.
    const int y = size.height() / 2;
    painter.fillRect(QRect(0, y, size.width(), 2), colorOf(color));
    return image;
}

} // namespace m27
