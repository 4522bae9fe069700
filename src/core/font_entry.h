#pragma once

#include "core/stored_color.h"

#include <QString>

namespace m27 {

class IniFile;

// One font of the display settings, as the settings file keeps it. The drawing
// code builds the QFont from it.
struct FontEntry {
    QString face = QStringLiteral("ＭＳ ゴシック");
    int size = 10; // [pt]
    StoredColor color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontEntry&) const = default;
};

// The four style flags as stored: "1" or "0" for bold, italic, underline and
// strike-out, in that order.
QString fontStyleText(const FontEntry& font);

// Applies a stored style text. A text shorter than four characters is padded
// on the left with "0" ("1" is strike-out only); any character other than "1"
// means off.
void applyFontStyleText(FontEntry& font, const QString& style);

// Reads the font entry with the prefix from section FNT_SET: prefix + "NAME",
// "SIZE", "COLOR" and "STYLE". Face, size and colour default to those of
// `defaultFont`, the style to "0000".
void readFontEntry(const IniFile& ini, const QString& prefix, FontEntry& font,
                   const FontEntry& defaultFont);

// Writes the four keys of the font entry with the prefix to section FNT_SET.
void writeFontEntry(IniFile& ini, const QString& prefix, const FontEntry& font);

} // namespace m27
