#include "app/map_image_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

namespace m27 {

MapImageWidget::MapImageWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    setMouseTracking(true);
}

void MapImageWidget::showImage(const QImage& image) {
    image_ = image;
    update();
}

void MapImageWidget::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        emit wheelStep(delta > 0);
    event->accept();
}

void MapImageWidget::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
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
