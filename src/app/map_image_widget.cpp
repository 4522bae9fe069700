/*
 * Paints the map image pixel for pixel and turns mouse and wheel input into signals. A resize runs
 * syncImageSize(), which either puts a new white image in place and announces it or reports that
 * none could be had. The zoom rectangle and the drag offset are kept beside the image and applied
 * only while painting.
 */
#include "app/map_image_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QWheelEvent>

namespace m27 {

MapImageWidget::MapImageWidget(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent() has to cover the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void MapImageWidget::showImage(const QImage& image) {
    image_ = image;
    update();
}

void MapImageWidget::wheelEvent(QWheelEvent* event) {
    // A purely sideways wheel movement gives 0 here and no zoom step.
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
    // At least 1 by 1, because an empty QImage is null and would look like a failed allocation.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (image_.size() == wanted || wanted == unavailableSize_)
        return;
    QImage image(wanted, QImage::Format_RGB32);
    if (image.isNull()) {
        // Said once for this size: whoever listens to a resize would
        // otherwise ask again, and again.
        unavailableSize_ = wanted;
        image_ = QImage();
        emit imageUnavailable(wanted);
        return;
    }
    // A size that failed earlier may be tried again from now on.
    unavailableSize_ = QSize();
    image_ = std::move(image);
    image_.fill(Qt::white);
    emit imageResized(wanted);
}

void MapImageWidget::setZoomRectangle(std::optional<QRect> rect) {
    zoomRect_ = rect;
    update();
}

void MapImageWidget::setDragFrame(std::optional<QPoint> offset, QColor background) {
    dragOffset_ = offset;
    dragBackground_ = background;
    update();
}

void MapImageWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // During a drag the whole widget is repainted and the zoom rectangle is left out.
    if (dragOffset_) {
        painter.fillRect(rect(), dragBackground_);
        painter.drawImage(*dragOffset_, image_);
        return;
    }
    painter.drawImage(event->rect(), image_, event->rect());
    if (zoomRect_) {
        // Drawn over the image, never into it, so hiding it restores the map
        // exactly as the exclusive-or pen did.
        painter.setPen(QPen(QColor(0, 0, 255), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*zoomRect_);
    }
}

void MapImageWidget::mousePressEvent(QMouseEvent* event) {
    emit pointerPressed(event->position().toPoint(), event->button(), event->modifiers());
    event->accept();
}

void MapImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit pointerReleased(event->position().toPoint(), event->button());
    event->accept();
}

void MapImageWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncImageSize();
}

} // namespace m27
