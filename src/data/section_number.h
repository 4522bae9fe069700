#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The number forms of the census: the 11-digit basic-section number with its
// two-character branch suffix, and the survey-unit number, a pair of 5-digit
// integers.
namespace m27 {

// Characters of a basic-section number (`SCT_NO`, field `A01`): prefecture
// (2), road kind (1), route number (4), running number on the route (4).
inline constexpr int kSectionNumberLength = 11;
// Characters of the route key at the start of a section number.
inline constexpr int kRouteKeyLength = 7;
// Digits of a typed survey-unit number (two parts of five, no hyphen).
inline constexpr int kUnitNumberLength = 10;
inline constexpr int kUnitPartLength = 5;

// What the empty info panel shows in place of a full section number.
inline const QString kSectionNumberPlaceholder = QStringLiteral("00-0-0000-0000-00");

// A survey unit: the prefecture/branch/designated-city code (`THKSS`) and the
// unit serial (`KUKAN`).
struct UnitNumber {
    qint32 first = 0;
    qint32 second = 0;
    bool operator==(const UnitNumber&) const = default;
};

// One section's identifiers as they travel between the map, the lists and the
// windows.
struct SectionIdentifiers {
    QString sectionNumber;
    qint32 prefecture = 0;
    qint32 roadKind = 0;
    qint32 routeNumber = 0;
    qint32 roadUnitFirst = 0;
    qint32 roadUnitSecond = 0;
    qint32 trafficUnitFirst = 0;
    qint32 trafficUnitSecond = 0;
    qint32 speedUnitFirst = 0;
    qint32 speedUnitSecond = 0;
    bool operator==(const SectionIdentifiers&) const = default;
};

// "%.2d%d%.4d" of prefecture, road kind and route number: the first seven
// characters of every section number on that route.
QString routeKey(int prefecture, int roadKind, int routeNumber);

// The parts of a section number; a short number gives short (or empty) parts.
QString sectionPrefecturePart(const QString& sectionNumber); // characters 1-2
QString sectionRoadKindPart(const QString& sectionNumber);   // character 3
QString sectionRoutePart(const QString& sectionNumber);      // characters 4-7
QString sectionRunningPart(const QString& sectionNumber);    // characters 8-11
QString sectionRouteKey(const QString& sectionNumber);       // characters 1-7

// The full display form "%s-%s-%s-%s-%s": the four parts and the branch
// suffix (`A01_10` followed by `A01_01`).
QString sectionDisplayNumber(const QString& sectionNumber, const QString& suffix10,
                             const QString& suffix01);

// The detail window's form: the number, "-" and the suffix.
QString sectionNumberWithSuffix(const QString& sectionNumber, const QString& suffix10,
                                const QString& suffix01);

// A typed section number left-padded with "0" to 11 characters (a file or a
// search field may drop the leading zero of prefectures 01 to 09).
QString padSectionNumber(const QString& typed);

// "%.5d-%.5d", for example "47000-67800".
QString unitNumberText(qint32 first, qint32 second);
inline QString unitNumberText(const UnitNumber& unit) {
    return unitNumberText(unit.first, unit.second);
}

// The ten-character form of the unit tables' section-end rows and of a typed
// unit: first part in characters 1-5, second in 6-10.
QString unitNumberKey(const UnitNumber& unit);

// A unit number as the user types it: up to ten digits, left-padded with "0"
// to ten and split five and five. The display form "ddddd-ddddd" is read too.
// Empty for anything else (letters, more than ten digits, an empty text).
std::optional<UnitNumber> parseUnitNumber(const QString& typed);

} // namespace m27
