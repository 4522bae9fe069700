/*
 * Shows a font's face and size in two clickable labels and passes a click on either on as one
 * signal. Showing a font emits nothing, so the owner must call showFont again once another is
 * chosen.
 */
#include "overlay/label_font_box.h"

#include "core/font_entry.h"
#include "map/draw_style.h"
#include "overlay/style_window_controls.h"
#include "settings/clickable_label.h"

#include <QHBoxLayout>

namespace m27 {

LabelFontBox::LabelFontBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    // Kept as ClickableLabel here because the members are plain QLabel pointers, which lack the
    // clicked signal connected below.
    ClickableLabel* nameLabel = clickableLabel(true);
    ClickableLabel* sizeLabel = clickableLabel(true);
    nameLabel_ = nameLabel;
    sizeLabel_ = sizeLabel;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(nameLabel_, 1);
    layout->addWidget(sizeLabel_);
    connect(nameLabel, &ClickableLabel::clicked, this, &LabelFontBox::fontRequested);
    connect(sizeLabel, &ClickableLabel::clicked, this, &LabelFontBox::fontRequested);
}

void LabelFontBox::showFont(const FontEntry& font) {
    // The window's 9 points whatever the size: the size has its own label.
    QFont shown = fontOf(font);
    shown.setPointSize(9);
    nameLabel_->setFont(shown);
    nameLabel_->setText(font.face);
    // Changing a copy of the palette leaves its other colours as they were.
    QPalette palette = nameLabel_->palette();
    palette.setColor(QPalette::WindowText, colorOf(font.color));
    nameLabel_->setPalette(palette);
    sizeLabel_->setText(QString::number(font.size));
}

} // namespace m27
