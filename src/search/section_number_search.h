#pragma once

#include <QString>
#include <optional>

// Finding a census section by its number: a FY2015 basic section or survey
// unit, whose section the map then locates and picks, or a FY2010 number,
// whose recorded point the map centres on.
namespace m27 {

class TableStore;

// The four kinds of number, in the order of the search window's choice.
enum class SectionNumberKind {
    BasicSection = 0,  // "交通調査基本区間"
    RoadCondition = 1, // "道路状況調査単位区間"
    TrafficVolume = 2, // "交通量調査単位区間"
    TravelSpeed = 3,   // "旅行速度調査単位区間"
};

// The kind's text, as the window lists it.
QString sectionNumberKindText(SectionNumberKind kind);
// Most characters of a number: 11 for a basic section, 10 for a unit.
int sectionNumberLength(SectionNumberKind kind);
// The history field number of the kind: 11-14 for FY2015, 81-84 for FY2010.
int sectionNumberHistoryField(SectionNumberKind kind, bool previousCensus);

// The typed number as it is searched: "0" in front up to the kind's length.
QString paddedSectionNumber(const QString& typed, SectionNumberKind kind);

// The FY2015 basic section a number leads to. For a unit: its first section
// that has DRM links, or its last section when none has. Empty when the
// number is not in the section directory.
std::optional<QString> findFy2015Section(const TableStore& store, SectionNumberKind kind,
                                         const QString& number);

// The point recorded for a FY2010 number.
struct PreviousSectionPoint {
    QString meshCode;
    qint64 x = 0; // world units
    qint64 y = 0;
    bool approximate = false; // the point is only near the section
};
// Empty when the number is not in `CEN_H22OD` or its point is damaged.
std::optional<PreviousSectionPoint>
findFy2010Section(const TableStore& store, SectionNumberKind kind, const QString& number);

// "該当する交通調査基本区間番号が存在しません。" and the FY2010 form.
QString sectionNumberMissingMessage(SectionNumberKind kind, bool previousCensus);
inline const QString kPreviousSectionApproximateMessage =
    QStringLiteral("位置が不明のH22区間番号です。\r\n付近の位置を表示します。");

} // namespace m27
