#pragma once

#include "core/font_entry.h"
#include "core/stored_color.h"

#include <QString>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

// The controls the polygon style window and the position marker window
// share besides the label font's box: the label font's choice, the colour
// swatches, the number fields, the radio choices and the import's datum.
// Both styles keep the label font in the same four fields (fontName,
// fontSize, fontColor, fontStyle), which the templates read and write.
namespace m27 {

class ClickableLabel;

// A label that opens a choice when clicked; `framed` sinks it into a panel
// as the font labels are.
ClickableLabel* clickableLabel(bool framed);

// A field for a number of at most `digits` digits, typed without the input
// method.
QLineEdit* numberEdit(int digits);

// A radio button of `text` added to `group` under `id` and to `layout`.
QRadioButton* addChoice(QButtonGroup* group, QLayout* layout, const QString& text, int id);

// "取込データの測地系" of an import: the Tokyo datum (id 0) or the world
// geodetic system (id 1), as the choices of `group`; none checked.
QGroupBox* datumChoiceBox(QButtonGroup* group);

template <typename Style> FontEntry labelFontOf(const Style& style) {
    FontEntry font;
    font.face = style.fontName;
    font.size = style.fontSize;
    font.color = style.fontColor;
    applyFontStyleText(font, style.fontStyle);
    return font;
}

// FontChoiceDialog from `current`, the size kept to 1..99 points as stored;
// empty when the user cancels.
std::optional<FontEntry> askLabelFont(const FontEntry& current, QWidget* parent);

// Asks for the label font of `style`, starting from the one it has; false
// when the user cancels.
template <typename Style> bool chooseLabelFont(Style& style, QWidget* parent) {
    const std::optional<FontEntry> font = askLabelFont(labelFontOf(style), parent);
    if (!font)
        return false;
    style.fontName = font->face;
    style.fontSize = font->size;
    style.fontColor = font->color;
    style.fontStyle = fontStyleText(*font);
    return true;
}

// The swatch filled with `color`.
void showColorSwatch(QLabel* swatch, StoredColor color);

} // namespace m27
