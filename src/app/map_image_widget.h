#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

namespace m27 {

// Shows the map image one to one. The image always has the widget's size: a
// resize makes a new image (white until someone paints it) and tells the
// owner, which decides whether to redraw.
class MapImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit MapImageWidget(QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Shows a finished map image (shared, not copied).
    void showImage(const QImage& image);

    // The zoom rectangle drawn over the image (none: hidden) [px].
    void setZoomRectangle(std::optional<QRect> rect);
    // While a drag pan runs: the image is shown shifted by `offset` on the
    // background colour.
    void setDragFrame(std::optional<QPoint> offset, QColor background = Qt::white);

    // Makes the image match the widget's current size, keeping its content
    // when the size is unchanged. An image of that size that cannot be had
    // leaves no image (hasImage() false) and is reported once per size.
    void syncImageSize();
    bool hasImage() const { return !image_.isNull(); }

signals:
    void imageResized(QSize size);
    // The memory for an image of the widget's size could not be had.
    void imageUnavailable(QSize size);
    // One wheel step over the image: up zooms in.
    void wheelStep(bool zoomIn);
    void pointerMoved(QPoint at);
    void pointerPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void pointerReleased(QPoint at, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
    QSize unavailableSize_; // the size whose image could not be had
    std::optional<QRect> zoomRect_;
    std::optional<QPoint> dragOffset_;
    QColor dragBackground_;
};

} // namespace m27
