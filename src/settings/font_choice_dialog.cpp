/*
 * Embeds Qt's font dialog as a child widget above a colour button, and converts a stored font
 * entry to dialog state and back. choose() runs the whole path: setEntry() before exec(), then
 * entry() once the dialog is accepted. The result starts from the preset entry, so fields the
 * dialog does not override pass through.
 */
#include "settings/font_choice_dialog.h"

#include "map/draw_style.h"
#include "settings/color_swatch.h"
#include "views/color_question.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

FontChoiceDialog::FontChoiceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("フォント"));
    fontDialog_ = new QFontDialog(this);
    fontDialog_->setObjectName(QStringLiteral("fontDialog_"));
    // Without the plain widget flag the font dialog would stay a window of its own instead of
    // taking its place in the layout.
    fontDialog_->setWindowFlags(Qt::Widget);
    fontDialog_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    colorButton_ = new QPushButton(QStringLiteral("色の選択..."), this);
    colorButton_->setObjectName(QStringLiteral("colorButton_"));
    colorButton_->setIconSize(QSize(40, 16));
    connect(colorButton_, &QPushButton::clicked, this, &FontChoiceDialog::chooseColor);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("文字色"), this));
    colorRow->addWidget(colorButton_);
    colorRow->addStretch(1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fontDialog_, 1);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    // Changing the window flags leaves a widget hidden, so it needs an explicit show to appear
    // with its parent.
    fontDialog_->show();
}

void FontChoiceDialog::setEntry(const FontEntry& entry) {
    preset_ = entry;
    // A stored face may be an alias (the Windows faces stand for the IPA
    // ones): the dialog shows the family that actually draws it.
    QFont font = fontOf(entry);
    font.setFamily(QFontInfo(font).family());
    fontDialog_->setCurrentFont(font);
    // Read back from the dialog, which may settle on another family than it was given; entry()
    // compares against this one.
    presetFamily_ = fontDialog_->currentFont().family();
    color_ = entry.color;
    showColor();
}

FontEntry FontChoiceDialog::entry() const {
    const QFont font = fontDialog_->currentFont();
    FontEntry result = preset_;
    // With face A stored and shown as B, leaving B selected keeps A, while picking C stores C.
    if (font.family() != presetFamily_)
        result.face = font.family();
    // pointSize() is -1 for a font sized in pixels; the preset size then stays.
    if (font.pointSize() > 0)
        result.size = font.pointSize();
    result.bold = font.bold();
    result.italic = font.italic();
    result.underline = font.underline();
    result.strikeOut = font.strikeOut();
    result.color = color_;
    return result;
}

void FontChoiceDialog::chooseColor() {
    const std::optional<StoredColor> chosen = askStoredColor(color_, this);
    if (!chosen)
        return;
    color_ = *chosen;
    showColor();
}

void FontChoiceDialog::showColor() {
    colorButton_->setIcon(QPixmap::fromImage(areaSwatch(color_, colorButton_->iconSize())));
}

std::optional<FontEntry> FontChoiceDialog::choose(const FontEntry& current, QWidget* parent) {
    FontChoiceDialog dialog(parent);
    dialog.setEntry(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.entry();
}

} // namespace m27
