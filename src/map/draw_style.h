#pragma once

#include "core/font_entry.h"
#include "core/stored_color.h"
#include "core/text_number.h"

#include <QColor>
#include <QFont>

// Turning stored colours, fonts and sizes into what the painter takes.
namespace m27 {

inline QColor colorOf(StoredColor c) {
    return QColor(colorRed(c), colorGreen(c), colorBlue(c));
}

// w millimetres on a device of `dpi` pixels per inch [px].
inline int mmToPixels(double mm, int dpi) {
    return roundHalfAway(double(dpi) / 25.4 * mm);
}

// A stored line width [1/100 mm] on the device [px].
inline int lineWidthToPixels(int width, int dpi) {
    return roundHalfAway(double(dpi) / 25.4 * double(width) * 0.01);
}

// The font of a settings entry. Point sizes are resolved by the paint
// device, so the image must carry the device's pixels per inch.
inline QFont fontOf(const FontEntry& entry) {
    QFont font(entry.face);
    font.setPointSize(entry.size > 0 ? entry.size : 1);
    font.setBold(entry.bold);
    font.setItalic(entry.italic);
    font.setUnderline(entry.underline);
    font.setStrikeOut(entry.strikeOut);
    return font;
}

} // namespace m27
