#include "app/map_image_widget.h"

#include <QPainter>
#include <QResizeEvent>

namespace m27 {

MapImageWidget::MapImageWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
}

void MapImageWidget::syncImageSize() {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (image_.size() == wanted)
        return;
    image_ = QImage(wanted, QImage::Format_RGB32);
    image_.fill(Qt::white);
    emit imageResized(wanted);
}

void MapImageWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void MapImageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncImageSize();
}

} // namespace m27
