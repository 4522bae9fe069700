/*
 * Builds, cuts and parses the text forms of section and unit numbers. Section numbers are cut by
 * character position without a look at their content, while a typed unit number is checked before
 * it is split. The unit formatters and the parser share one five-and-five layout and have to
 * change together.
 */
#include "data/section_number.h"

namespace m27 {

namespace {

// Accepts ASCII digits only, so full-width digits fail. An empty text passes; the caller tests for
// that.
bool allDigits(QStringView text) {
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

} // namespace

QString routeKey(int prefecture, int roadKind, int routeNumber) {
    // Prefecture 1, road kind 3, route 42 give "0130042". The precision pads but doesn't cut, so a
    // route above 9999 makes a longer key.
    return QString::asprintf("%.2d%d%.4d", prefecture, roadKind, routeNumber);
}

QString sectionPrefecturePart(const QString& sectionNumber) {
    return sectionNumber.mid(0, 2);
}

QString sectionRoadKindPart(const QString& sectionNumber) {
    return sectionNumber.mid(2, 1);
}

QString sectionRoutePart(const QString& sectionNumber) {
    return sectionNumber.mid(3, 4);
}

QString sectionRunningPart(const QString& sectionNumber) {
    return sectionNumber.mid(7, 4);
}

QString sectionRouteKey(const QString& sectionNumber) {
    return sectionNumber.left(kRouteKeyLength);
}

QString sectionDisplayNumber(const QString& sectionNumber, const QString& suffix10,
                             const QString& suffix01) {
    return QStringLiteral("%1-%2-%3-%4-%5")
        .arg(sectionPrefecturePart(sectionNumber), sectionRoadKindPart(sectionNumber),
             sectionRoutePart(sectionNumber), sectionRunningPart(sectionNumber),
             suffix10 + suffix01);
}

QString sectionNumberWithSuffix(const QString& sectionNumber, const QString& suffix10,
                                const QString& suffix01) {
    return sectionNumber + QLatin1Char('-') + suffix10 + suffix01;
}

QString padSectionNumber(const QString& typed) {
    // A text already longer than 11 characters is returned whole, not cut.
    return typed.rightJustified(kSectionNumberLength, QLatin1Char('0'));
}

QString unitNumberText(qint32 first, qint32 second) {
    return QString::asprintf("%.5d-%.5d", first, second);
}

QString unitNumberKey(const UnitNumber& unit) {
    return QString::asprintf("%.5d%.5d", unit.first, unit.second);
}

std::optional<UnitNumber> parseUnitNumber(const QString& typed) {
    QString digits = typed.trimmed();
    // The hyphen is accepted only after exactly five characters; "12-34" keeps it and fails the
    // digit test.
    if (digits.size() == kUnitNumberLength + 1 && digits.at(kUnitPartLength) == QLatin1Char('-'))
        digits.remove(kUnitPartLength, 1);
    if (digits.isEmpty() || digits.size() > kUnitNumberLength || !allDigits(digits))
        return std::nullopt;
    // "123" becomes "0000000123", which is unit (0, 123).
    digits = digits.rightJustified(kUnitNumberLength, QLatin1Char('0'));
    UnitNumber unit;
    unit.first = digits.left(kUnitPartLength).toInt();
    unit.second = digits.mid(kUnitPartLength).toInt();
    return unit;
}

} // namespace m27
