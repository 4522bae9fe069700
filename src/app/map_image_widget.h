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

    // Makes the image match the widget's current size, keeping its content
    // when the size is unchanged.
    void syncImageSize();

signals:
    void imageResized(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

} // namespace m27
