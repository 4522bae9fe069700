/*
 * Fills the lookup tables that give names to codes, and the tables that describe each map sheet
 * and wide-area region. The two writers are independent of each other: writeCodeTables works from
 * fixed lists in this file and the place catalogue, while writeMeshTables walks the meshes of the
 * world and derives their names, edge lengths and corners. Both only add rows to the shared
 * TableWriters, choosing the table by name. Names are held as UTF-8 bytes and decoded as they are
 * written, so the source has to be compiled with UTF-8 string literals.
 */
#include "code_tables.h"

#include "place_catalogue.h"
#include "sample_geodesy.h"

#include <QString>
#include <cmath>
#include <set>

namespace m27::sample {

namespace {

// One row of CDITEM: the text shown for a code of a census item. A code has meaning only together
// with its item, as the same small numbers recur under many items.
struct CodeName {
    int item;
    int code;
    const char* text;
};

// Built on the first call and kept for the life of the program, so the reference stays valid. Some
// items repeat another's codes in a different wording: 10602 puts the number before the names of
// 10601, and 22304 shortens those of 22301. A change to one of such a pair usually concerns the
// other too.
const std::vector<CodeName>& codeNames() {
    static const std::vector<CodeName> list = {
        {10401, 1, "現道"},
        {10401, 2, "旧道"},
        {10401, 3, "新道"},
        {10601, 1, "高速自動車国道"},
        {10601, 2, "都市高速道路"},
        {10601, 3, "一般国道"},
        {10601, 4, "主要地方道（都道府県道）"},
        {10601, 5, "主要地方道（指定市道）"},
        {10601, 6, "一般都道府県道"},
        {10601, 7, "指定市の一般市道"},
        {10602, 1, "1:高速自動車国道"},
        {10602, 2, "2:都市高速道路"},
        {10602, 3, "3:一般国道"},
        {10602, 4, "4:主要地方道（都道府県道）"},
        {10602, 5, "5:主要地方道（指定市道）"},
        {10602, 6, "6:一般都道府県道"},
        {10602, 7, "7:指定市の一般市道"},
        {10801, 1, "国土交通省"},
        {10801, 2, "都道府県"},
        {10801, 3, "指定市"},
        {10801, 4, "東・中・西日本高速道路株式会社"},
        {10801, 5, "首都・阪神高速道路株式会社"},
        {10801, 6, "本州四国連絡高速道路株式会社"},
        {10801, 7, "市町村"},
        {10801, 8, "地方道路公社"},
        {10901, 1, "自動車専用道路"},
        {10901, 2, "一般道路"},
        {11002, 1, "交差点"},
        {11002, 2, "インターチェンジ"},
        {11002, 3, "ジャンクション"},
        {11002, 4, "都道府県境"},
        {11002, 5, "市区町村境"},
        {11002, 6, "道路の起終点"},
        {11002, 7, "その他"},
        {11301, 1, "上下線一体区間"},
        {11301, 2, "上下線分離区間"},
        {11402, 0, "分離なし"},
        {11403, 1, "上り線"},
        {11403, 2, "下り線"},
        {11501, 1, "高規格幹線道路"},
        {11501, 2, "地域高規格道路"},
        {11501, 3, "その他"},
        {11601, 0, "対象外"},
        {11601, 1, "指定区間"},
        {11601, 2, "指定区間外"},
        {11701, 0, "一方通行なし"},
        {11701, 1, "一方通行あり"},
        {21901, 1, "右折専用車線あり"},
        {21901, 2, "右折専用車線なし"},
        {21901, 3, "右折禁止"},
        {22001, 1, "あり"},
        {22001, 2, "なし"},
        {22201, 1, "あり"},
        {22201, 2, "なし"},
        {22301, 1, "ＤＩＤ（人口集中地区）商業地域"},
        {22301, 2, "ＤＩＤ（商業地域を除く）"},
        {22301, 3, "その他市街部"},
        {22301, 4, "平地部"},
        {22301, 5, "山地部"},
        {22304, 1, "DID商業"},
        {22304, 2, "DID非商業"},
        {22304, 3, "その他市街部"},
        {22304, 4, "平地部"},
        {22304, 5, "山地部"},
        {22401, 0, "なし"},
        {22401, 1, "防護柵型"},
        {22401, 2, "植樹帯型"},
        {22401, 3, "ゼブラ型"},
        {22401, 4, "その他"},
        {22402, 0, "設置なし"},
        {22402, 1, "全区間設置"},
        {22402, 2, "一部区間設置"},
        {22501, 1, "あり"},
        {22501, 2, "なし"},
        {22601, 1, "あり"},
        {22601, 2, "なし"},
        {22701, 1, "自転車歩行者道通行可"},
        {22701, 2, "車道通行"},
        {22701, 3, "自転車通行不可"},
        {22801, 1, "規制区間あり"},
        {22801, 2, "規制区間なし"},
        {22901, 1, "あり"},
        {22901, 2, "なし"},
        {23001, 1, "完全出入制限"},
        {23001, 2, "部分出入制限"},
        {23001, 3, "出入制限なし"},
        {30501, 1, "12時間観測"},
        {30501, 2, "24時間観測"},
        {30701, 1, "晴"},
        {30701, 2, "曇"},
        {30701, 3, "雨"},
        {30701, 4, "雪"},
        {31101, 0, "非調査"},
        {31101, 1, "観測"},
        {31101, 2, "非観測（推定）"},
        {31601, 1, "活用あり"},
        {31601, 2, "活用なし"},
        {41101, 0, "非調査"},
        {41101, 1, "計測"},
        {41101, 2, "推定"},
        {41101, 3, "推定（補完）"},
    };
    return list;
}

// The wide-area regions of the region picker, in its order.
struct Region {
    const char* name;
    double south, west, north, east; // degrees
};

// The position in this array becomes AREA_NO, counted from 1, so moving an entry renumbers
// regions. The loop in writeCodeTables repeats the length of 12.
const Region kRegions[12] = {
    {"北海道", 41.3, 139.3, 45.6, 145.9},     {"東北地方", 36.8, 139.1, 41.6, 142.1},
    {"関東地方", 34.8, 138.3, 37.2, 140.9},   {"関東諸島部", 32.9, 138.9, 35.1, 140.0},
    {"北陸地方", 35.6, 135.9, 38.6, 139.9},   {"中部地方", 34.5, 136.2, 37.0, 139.2},
    {"近畿地方", 33.4, 134.2, 35.8, 136.9},   {"中国地方", 33.7, 130.8, 35.7, 134.5},
    {"四国地方", 32.7, 132.0, 34.5, 134.9},   {"九州地方", 30.9, 129.5, 34.0, 132.1},
    {"九州諸島部", 27.9, 128.3, 31.0, 130.9}, {"沖縄", 24.0, 122.9, 27.1, 131.4},
};

} // namespace

// Codes are written as text padded with zeros, so prefecture 1 becomes "01" in CDPREF and "01000"
// in CDTHKSS, where it shares the five-digit form of the designated cities.
void writeCodeTables(const WorldModel& world, TableWriters& tables) {
    for (const Prefecture& p : prefectures()) {
        tables[QStringLiteral("CDPREF")].add(
            {{"PREF", QStringLiteral("%1").arg(p.code, 2, 10, QLatin1Char('0'))},
             {"NAME", QString::fromUtf8(p.name)}});
        tables[QStringLiteral("CDTHKSS")].add(
            {{"NO", QStringLiteral("%1").arg(p.code * 1000, 5, 10, QLatin1Char('0'))},
             {"H22NAME10", QString::fromUtf8(p.name)}});
    }
    std::set<int> codes;
    for (const DesignatedCity& c : designatedCities()) {
        tables[QStringLiteral("CDTHKSS")].add(
            {{"NO", QStringLiteral("%1").arg(c.code, 5, 10, QLatin1Char('0'))},
             {"H22NAME10", QString::fromUtf8(c.name)}});
        // A designated city gets its own CDSKTS row only when municipalityOf finds nothing for its
        // code. Its code is remembered so that the loop below cannot add it a second time.
        if (!municipalityOf(c.code)) {
            tables[QStringLiteral("CDSKTS")].add(
                {{"SKTS_CD", QStringLiteral("%1").arg(c.code, 5, 10, QLatin1Char('0'))},
                 {"SKTSNAME", QString::fromUtf8(c.name)}});
            codes.insert(c.code);
        }
    }
    for (const Municipality& m : municipalities()) {
        // A code that is already in the set is skipped, so CDSKTS has one row per code and the
        // first name met is kept.
        if (!codes.insert(m.code).second)
            continue;
        tables[QStringLiteral("CDSKTS")].add(
            {{"SKTS_CD", QStringLiteral("%1").arg(m.code, 5, 10, QLatin1Char('0'))},
             {"SKTSNAME", QString::fromUtf8(m.name)}});
    }
    for (const CodeName& c : codeNames())
        tables[QStringLiteral("CDITEM")].add(
            {{"IT_ID", c.item}, {"IT_CODE", c.code}, {"IT_CONT", QString::fromUtf8(c.text)}});

    // The region pictures are drawn by the map later; each region keeps
    // its frame and scale.
    for (int r = 0; r < 12; ++r) {
        const Region& g = kRegions[r];
        const double midLat = 0.5 * (g.south + g.north);
        // Metres per unit vary with latitude, so the region's middle latitude stands for the whole
        // frame.
        const double xHi = metresPerUnitX(midLat), yHi = metresPerUnitY(midLat);
        // A degree is 80000 units east-west and 120000 north-south, which makes a mesh of 10000
        // units an eighth of a degree wide and a twelfth high.
        const double widthM = (g.east - g.west) * 80000 * xHi;
        const double heightM = (g.north - g.south) * 120000 * yHi;
        // The picture is 680 by 620 pixels at 96 per inch, about 0.180 by 0.164 m.
        const double pictureM[2] = {680 / 96.0 * 0.0254, 620 / 96.0 * 0.0254};
        const double scale = std::max(widthM / pictureM[0], heightM / pictureM[1]);
        // The larger of the two scales lets both sides fit, and rounding up keeps it so: 2310000
        // becomes 2350000.
        const qint64 niceScale = qint64(std::ceil(scale / 50000.0)) * 50000;
        tables[QStringLiteral("TBAREA")].add({{"AREA_NO", r + 1},
                                              {"SV_X", qint64(std::llround(worldXOfLon(g.west)))},
                                              {"SV_Y", qint64(std::llround(worldYOfLat(g.south)))},
                                              {"Scale", niceScale},
                                              {"X_HI", xHi},
                                              {"Y_HI", yHi}});
    }
    Q_UNUSED(world);
}

// Writes one DRM_11 row and four TBJGDM rows for each mesh, then the first meshes they belong to.
void writeMeshTables(const WorldModel& world, TableWriters& tables) {
    std::set<int> firstMeshes;
    const auto& places = placeNames();
    for (const Mesh& mesh : world.meshes()) {
        // Dropping the last two digits gives the first mesh, for example 533945 becomes 5339. The
        // set is written after the loop, so each appears once and in ascending order.
        firstMeshes.insert(mesh.code / 100);
        const double south = latOfWorldY(double(mesh.originY));
        const double north = latOfWorldY(double(mesh.originY + 10000));
        const double west = lonOfWorldX(double(mesh.originX));
        const double east = lonOfWorldX(double(mesh.originX + 10000));
        // The sheet is named after the best-known place on it, or the
        // municipality at its middle.
        QString name;
        // A lower level is a better-known place. The strict comparison below keeps the first of
        // several places with equal level.
        int bestLevel = 99;
        for (const NamedPlace& p : places) {
            const DPoint w = WorldModel::worldOf(p.at.lat, p.at.lon);
            if (meshCodeAt(qint64(w.x), qint64(w.y)) == mesh.code && p.level < bestLevel) {
                bestLevel = p.level;
                name = QString::fromUtf8(p.name);
            }
        }
        // No listed place lies on this sheet, so the municipality at its centre, 5000 units in
        // from each side, lends its name.
        if (name.isEmpty()) {
            name = QString::fromUtf8(
                municipalities()[size_t(world.municipalityAt(mesh.originX + 5000.0,
                                                             mesh.originY + 5000.0))]
                    .name);
            // A ward of a city is reduced to the city, so 横浜市西区 becomes 横浜市. A ward without a city
            // in its name, such as 新宿区, gives -1 here and is left whole.
            const int city = name.indexOf(QStringLiteral("市"));
            if (city > 0 && name.endsWith(QStringLiteral("区")))
                name = name.left(city + 1);
            // Drops the closing 市, 区, 町 or 村, turning 横浜市 into 横浜. Names of two characters stay
            // complete, because 津市 would otherwise shrink to a single character.
            if (name.size() > 2)
                name.chop(1);
        }
        // The bottom length is taken along the southern edge, as a sheet's width in metres changes
        // with latitude.
        tables[QStringLiteral("DRM_11")].add(
            {{"M2_CODE", mesh.text()},
             {"MAP_NAME", name.left(20)},
             {"LEN_BOTTOM", int(std::lround(eastWestLength(south, east - west)))},
             {"LEN_RIGHT", int(std::lround(northSouthLength(south, north)))}});
        // Corners: 1 north-west, 2 south-west, 3 north-east, 4 south-east.
        const GeoPoint corners[4] = {{north, west}, {south, west}, {north, east}, {south, east}};
        for (int k = 0; k < 4; ++k) {
            // Each corner is stored in both datums in the same row, the Tokyo position as TD and
            // the converted one as JGD, which gives four matching point pairs per sheet.
            const GeoPoint jgd = tokyoToWorldDatum(corners[k]);
            tables[QStringLiteral("TBJGDM")].add({{"M2_CODE", mesh.text()},
                                                  {"NO", k + 1},
                                                  {"TD_ID", packDms(corners[k].lat)},
                                                  {"TD_KD", packDms(corners[k].lon)},
                                                  {"JGD_ID", packDms(jgd.lat)},
                                                  {"JGD_KD", packDms(jgd.lon)}});
        }
    }
    for (int code : firstMeshes)
        tables[QStringLiteral("M1_CODE")].add({{"M1_CODE", QString::number(code)}});
}

} // namespace m27::sample
