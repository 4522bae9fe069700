#pragma once

#include <QImage>
#include <QWidget>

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

    // Makes the image match the widget's current size, keeping its content
    // when the size is unchanged.
    void syncImageSize();

signals:
    void imageResized(QSize size);
    // One wheel step over the image: up zooms in.
    void wheelStep(bool zoomIn);
    void pointerMoved(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

} // namespace m27
