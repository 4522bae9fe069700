/*
 * Turns the typed transparency into a checked number, tests the typed outline width, and builds
 * the messages for bad values. Callers test the faults text for emptiness before wrapping it in
 * the refusal.
 */
#include "overlay/polygon_style_checks.h"

#include "core/text_number.h"
#include "data/polygon_data.h"

namespace m27 {

std::optional<int> transparencyOfText(const QString& text) {
    const std::optional<qint64> value = readStrictInt(text);
    // The range is tested on the 64-bit value before narrowing, so that 4294967296 is refused
    // instead of being cut down to 0.
    if (!value || *value < 0 || *value > 100)
        return std::nullopt;
    return int(*value);
}

QString transparencyMessage() {
    return QStringLiteral("透明度は0～100の間の数字を入力してください。");
}

QString polygonStyleFaults(const QString& outlineWidthText) {
    const qint64 width = readInt(outlineWidthText);
    if (width < 1 || width > kMostPolygonOutlineWidth)
        return QStringLiteral("\r\n枠線の太さはサイズ1以上10以下で入力してください。");
    return {};
}

QString polygonStyleRefusal(const QString& faults) {
    return QStringLiteral(
               "以下のエラーにより保存できませんでした。\r\n修正後、再度実行してください。\r\n") +
           faults;
}

} // namespace m27
