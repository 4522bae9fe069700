#pragma once

#include <QGroupBox>

namespace m27 {

// A group box whose caption is a button: a click on the caption text reports
// captionClicked() (the name groups switch all their kinds with it).
class CaptionGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CaptionGroupBox(const QString& caption, QWidget* parent = nullptr);

signals:
    void captionClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect captionRect() const;
};

} // namespace m27
