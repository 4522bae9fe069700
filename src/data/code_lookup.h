#pragma once

#include <QString>
#include <vector>

// Names of the codes of the census: coded values (`CDITEM`), prefectures
// (`CDPREF`), municipalities (`CDSKTS`) and the prefecture, branch and
// designated-city codes of the survey units (`CDTHKSS`).
namespace m27 {

class TableStore;

// Item ids of `CDITEM` that name the codes of census fields.
enum CodeItem : int {
    kItemOldNewRoad = 10401,         // A04 現道旧道区分
    kItemRoadKind = 10601,           // A06 道路種別
    kItemRoadKindList = 10602,       // road kinds of the drop-down lists
    kItemManagement = 10801,         // A08 管理区分
    kItemMotorway = 10901,           // A09 自動車専用道路の別
    kItemConnection = 11002,         // A10_1_1, A10_2_1 接続区分
    kItemSectionType = 11301,        // A13 区間種別
    kItemSeparationBase = 11401,     // A14_1 分離区分: 11401 + A13
    kItemHighStandard = 11501,       // A15 高規格道路の別
    kItemDesignatedRoute = 11601,    // A16 一般国道指定区間
    kItemOneWay = 11701,             // A17 一方通行フラグ
    kItemRightTurnLane = 21901,      // B19_3
    kItemRailCrossing = 22001,       // B20
    kItemExtraLane = 22201,          // B22_1, B22_2
    kItemRoadsideDetail = 22301,     // B23 in the detail window
    kItemRoadsidePanel = 22304,      // B23 in the info panel
    kItemMedianKind = 22401,         // B24_1
    kItemMedianState = 22402,        // B24_2
    kItemBusLane = 22501,            // B25
    kItemTrack = 22601,              // B26
    kItemBicycle = 22701,            // B27
    kItemWeatherRestriction = 22801, // B28
    kItemReversibleLane = 22901,     // B29
    kItemAccessControl = 23001,      // B30
    kItem12h24h = 30501,             // C05
    kItemWeather = 30701,            // WZ of the hourly counts
    kItemTrafficObserved = 31101,    // C04
    kItemIndividualSurvey = 31601,   // C11
    kItemSpeedMeasured = 41101,      // D05_1_1 ... D05_2_2
};

// The item id that names `A14_1` for a section type `A13`.
inline int separationItemId(int sectionType) {
    return kItemSeparationBase + sectionType;
}

// The text of a code: empty when (item, code) is not in `CDITEM` or its text
// is empty; the text alone with `textOnly`; otherwise "code:text", except that
// code 0 of the observed/measured items 31101 and 41101 reads "空白:text".
QString codeName(const TableStore& store, int itemId, int code, bool textOnly = false);

// The codes of one item in code order, as (code, text).
struct CodeText {
    int code = 0;
    QString text;
};
std::vector<CodeText> codeTexts(const TableStore& store, int itemId);

// Mode 0: "%.2d:%s" (code and name); mode 1: the name alone. Empty when the
// code has no row or an empty name.
QString prefectureName(const TableStore& store, int prefectureCode, int mode);
// Mode 0: "%.5d:%s"; mode 1: the name alone. Empty as above.
QString municipalityName(const TableStore& store, int cityCode, int mode);
// The prefecture's name followed directly by the municipality's: the city
// code zero-padded to five characters, its first two the prefecture. Empty
// when the prefecture is unknown; the prefecture alone when the municipality
// is.
QString prefectureAndMunicipalityName(const TableStore& store, int cityCode);

// The name of a prefecture, branch or designated-city code (the first part of
// a unit number), or empty.
QString unitAreaName(const TableStore& store, int code);

// The prefecture, branch and designated-city codes that have a name, in code
// order.
std::vector<CodeText> unitAreaNames(const TableStore& store);

} // namespace m27
