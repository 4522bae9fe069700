/*
 * Builds small form widgets without a parent, so whoever receives one must put it into a layout or
 * parent that takes ownership, and wraps the font dialog and swatch drawing.
 */
#include "overlay/style_window_controls.h"

#include "settings/clickable_label.h"
#include "settings/color_swatch.h"
#include "settings/font_choice_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace m27 {

namespace {
constexpr QSize kSwatch{60, 17}; // [px]
} // namespace

ClickableLabel* clickableLabel(bool framed) {
    auto* label = new ClickableLabel;
    if (framed) {
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
    }
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QLineEdit* numberEdit(int digits) {
    auto* edit = new QLineEdit;
    // Limits the number of characters, not their kind: with no validator set, a reader of the
    // field must cope with empty or non-numeric text.
    edit->setMaxLength(digits);
    edit->setMaximumWidth(40);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    return edit;
}

QRadioButton* addChoice(QButtonGroup* group, QLayout* layout, const QString& text, int id) {
    auto* button = new QRadioButton(text);
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

QGroupBox* datumChoiceBox(QButtonGroup* group) {
    auto* box = new QGroupBox(QStringLiteral("取込データの測地系"));
    auto* layout = new QHBoxLayout(box);
    // The group keeps only the ids and the exclusive choice; the buttons belong to the box through
    // its layout.
    addChoice(group, layout, QStringLiteral("日本測地系"), 0);
    addChoice(group, layout, QStringLiteral("世界測地系"), 1);
    return box;
}

std::optional<FontEntry> askLabelFont(const FontEntry& current, QWidget* parent) {
    std::optional<FontEntry> chosen = FontChoiceDialog::choose(current, parent);
    // A cancelled dialog stays empty; otherwise a size of 0 becomes 1 and 120 becomes 99.
    if (chosen)
        chosen->size = qBound(1, chosen->size, 99);
    return chosen;
}

void showColorSwatch(QLabel* swatch, StoredColor color) {
    swatch->setPixmap(QPixmap::fromImage(areaSwatch(color, kSwatch)));
}

} // namespace m27
