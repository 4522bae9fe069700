#pragma once

#include <QLabel>

namespace m27 {

// A label that reacts to a left click: the colour swatches and the font
// labels of the display-mode windows.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace m27
