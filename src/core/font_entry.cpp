/*
 * Keeps a font as four settings keys that share a prefix. The style flags travel as one text,
 * built by fontStyleText and taken apart by applyFontStyleText, so both must use the same flag
 * order.
 */
#include "core/font_entry.h"

#include "core/ini_file.h"

namespace m27 {

namespace {
const QString kFontSection = QStringLiteral("FNT_SET");
}

QString fontStyleText(const FontEntry& font) {
    QString style;
    // The order of this list is the stored format: bold and underline alone give "1010".
    for (bool flag : {font.bold, font.italic, font.underline, font.strikeOut})
        style += flag ? QLatin1Char('1') : QLatin1Char('0');
    return style;
}

void applyFontStyleText(FontEntry& font, const QString& style) {
    // Padding guarantees four characters, so the at() calls below stay in range even for an empty
    // text. "11" becomes "0011", underline and strike-out. A longer text is not cut; its
    // characters after the fourth are ignored.
    const QString padded = style.rightJustified(4, QLatin1Char('0'));
    font.bold = padded.at(0) == QLatin1Char('1');
    font.italic = padded.at(1) == QLatin1Char('1');
    font.underline = padded.at(2) == QLatin1Char('1');
    font.strikeOut = padded.at(3) == QLatin1Char('1');
}

void readFontEntry(const IniFile& ini, const QString& prefix, FontEntry& font,
                   const FontEntry& defaultFont) {
    font.face = ini.readString(kFontSection, prefix + QStringLiteral("NAME"), defaultFont.face);
    font.size = ini.readInteger(kFontSection, prefix + QStringLiteral("SIZE"), defaultFont.size);
    font.color = ini.readColor(kFontSection, prefix + QStringLiteral("COLOR"), defaultFont.color);
    applyFontStyleText(font, ini.readString(kFontSection, prefix + QStringLiteral("STYLE"),
                                            QStringLiteral("0000")));
}

void writeFontEntry(IniFile& ini, const QString& prefix, const FontEntry& font) {
    ini.writeString(kFontSection, prefix + QStringLiteral("NAME"), font.face);
    ini.writeInteger(kFontSection, prefix + QStringLiteral("SIZE"), font.size);
    ini.writeColor(kFontSection, prefix + QStringLiteral("COLOR"), font.color);
    ini.writeString(kFontSection, prefix + QStringLiteral("STYLE"), fontStyleText(font));
}

} // namespace m27
