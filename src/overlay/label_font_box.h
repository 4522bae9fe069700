#pragma once

#include <QGroupBox>

class QLabel;

namespace m27 {

struct FontEntry;

// The label font of a polygon style or a position marker: a group box with
// the face, written in the font's colour and style, and the size in points
// beside it. A click on either asks for another font.
class LabelFontBox : public QGroupBox {
    Q_OBJECT
public:
    explicit LabelFontBox(const QString& title, QWidget* parent = nullptr);

    void showFont(const FontEntry& font);

signals:
    void fontRequested();

private:
    QLabel* nameLabel_;
    QLabel* sizeLabel_;
};

} // namespace m27
