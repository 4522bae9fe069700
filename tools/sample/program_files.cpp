/*
 * Writes the settings and the parameter list as files and fills two tables of the user database
 * with the item catalogue and the rank classes. The file functions build their content in memory,
 * save it in one call and report failure through their result and the error text. The table
 * functions only add rows to the writers they are given, and saving those is left to the caller.
 * The functions can run in any order, as none reads what another wrote.
 */
#include "program_files.h"

#include "census_items.h"
#include "core/cp932_codec.h"
#include "core/ini_file.h"
#include "core/stored_color.h"
#include "sample_geodesy.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace m27::sample {

bool writeSettingsFile(const WorldModel& world, const QString& binFolder, QString* error) {
    // Centre of the view: Tokyo station for the Tokyo area and for all of
    // Japan, else the middle of the sample.
    double cx = 0.5 * double(world.minX() + world.maxX());
    double cy = 0.5 * double(world.minY() + world.maxY());
    qint64 scale = 25000;
    if (world.size() != SampleSize::Tiny) {
        const DPoint tokyo = WorldModel::worldOf(35.6812, 139.7671);
        cx = tokyo.x;
        cy = tokyo.y;
    }
    if (world.size() == SampleSize::National)
        scale = 100000;
    // The main map is about 800 x 650 pixels at 96 dots per inch.
    const double lat = latOfWorldY(cy);
    // Pixels on the screen per world unit: a metre of paper has about 3780 pixels, so at 1:25000 a
    // metre on the ground takes about 0.15. The two axes differ because a world unit is not
    // equally long in both, and the lengths hold for the latitude of the centre.
    const double pxPerUnitX = 1000.0 / 25.4 * 96.0 / double(scale) * metresPerUnitX(lat);
    const double pxPerUnitY = 1000.0 / 25.4 * 96.0 / double(scale) * metresPerUnitY(lat);
    IniFile ini;
    // The stored origin is a corner of the view, not its centre, so half the window is taken off:
    // 400 of 800 pixels here and 325 of 650 below.
    ini.writeInteger(QStringLiteral("FM_MAP"), QStringLiteral("Ori_X"),
                     qint64(std::llround(cx - 400 / pxPerUnitX)));
    ini.writeInteger(QStringLiteral("FM_MAP"), QStringLiteral("Ori_Y"),
                     qint64(std::llround(cy - 325 / pxPerUnitY)));
    ini.writeInteger(QStringLiteral("FM_MAP"), QStringLiteral("Scale"), scale);
    for (const char* key : {"DRA", "DRB", "DRC", "DRD", "DRE", "SCTNO"})
        ini.writeBool(QStringLiteral("Save"), QLatin1String(key), true);
    // The wide-area map stays closed at start: the viewer, and every test
    // that starts it on a sample tree, opens straight on this view.
    ini.writeBool(QStringLiteral("FM_AREA"), QStringLiteral("CHK"), true);
    // The error text is touched only on failure, so the caller must go by the result and not by
    // the text.
    const cp932::WriteResult r = ini.save(QDir(binFolder).filePath(QStringLiteral("MIRELO27.ini")));
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

// Writes one line per item, numbered from 1 in catalogue order. The values are joined by bare
// commas without quoting, so the texts and names in the catalogue must not contain a comma.
bool writeParameterFile(const QString& binFolder, QString* error) {
    QStringList lines;
    int no = 0;
    for (const ParameterItem& item : parameterItems()) {
        ++no;
        // Each arg call fills the lowest placeholder still left, so the calls must stay in the
        // order of the columns. %9 is 70 for an item with a list column and 0 for the others.
        lines << QStringLiteral("%1,1,1,%2,%3,%4,%5,%6,%7,1,%8,%9,1,%10")
                     .arg(no)
                     .arg(item.text)
                     .arg(QString::fromLatin1(item.field))
                     .arg(item.width)
                     .arg(QString::fromUtf8(item.name), QString::fromUtf8(item.shortName))
                     .arg(item.estimateRule)
                     .arg(item.listColumn)
                     .arg(item.listColumn > 0 ? 70 : 0)
                     .arg(item.multiColumn);
    }
    const cp932::WriteResult r =
        cp932::writeLines(QDir(binFolder).filePath(QStringLiteral("MIRELO27_P1.dat")), lines);
    // An empty error text on failure means that a character has no place in the code page, so the
    // message is made from the text that could not be encoded.
    if (!r.ok)
        *error = r.error.isEmpty() ? QStringLiteral("cannot encode ") + r.unencodable : r.error;
    return r.ok;
}

// Names are read as UTF-8 but field codes as Latin-1, so field codes must stay plain ASCII in the
// catalogue.
void writeItemCatalogue(TableWriters& tables) {
    for (const CatalogueItem& item : catalogueItems())
        tables[QStringLiteral("TBFormat")].add({{"Name", QString::fromUtf8(item.name)},
                                                {"FLD", QString::fromLatin1(item.field)},
                                                {"CHK_Flg", item.estimateRule},
                                                {"M_Lng", item.width},
                                                {"KKN_ID", item.sectionKind}});
}

namespace {

// Limits and width are kept as text because addRankClasses stores them in the table as strings.
struct SampleRankClass {
    const char* lower;
    const char* upper;
    const char* width; // [pt]
    StoredColor color;
};

// From quiet to busy: blue, green, yellow, orange, red.
constexpr StoredColor kRamp[] = {storedColor(0, 112, 255), storedColor(0, 176, 80),
                                 storedColor(230, 200, 0), storedColor(255, 128, 0),
                                 storedColor(230, 0, 0)};

// Numbers the classes from 1 in the order of the list, so the list must run from the lowest range
// to the highest. The origin is 0 for delivered classes and 1 for those of the user.
void addRankClasses(TableWriters& tables, const char* item, int origin,
                    std::initializer_list<SampleRankClass> classes) {
    int number = 0;
    for (const SampleRankClass& c : classes) {
        ++number;
        tables[QStringLiteral("TBRank")].add({{"Name", QString::fromUtf8(item)},
                                              {"Init_Flg", origin},
                                              {"RankNo", QString::number(number)},
                                              {"RangeFrom", QString::fromLatin1(c.lower)},
                                              {"RangeTo", QString::fromLatin1(c.upper)},
                                              {"LineWidth", QString::fromLatin1(c.width)},
                                              {"Color", c.color}});
    }
}

} // namespace

void writeRankClasses(TableWriters& tables) {
    const char* daytime = "昼間12時間交通量（合計）";
    // The upper limit of a class is the lower limit of the next, which leaves no gap, and the last
    // limit is set high enough to serve as an open end.
    const std::initializer_list<SampleRankClass> volumes = {{"0", "4000", "1", kRamp[0]},
                                                            {"4000", "10000", "2", kRamp[1]},
                                                            {"10000", "20000", "3", kRamp[2]},
                                                            {"20000", "40000", "4", kRamp[3]},
                                                            {"40000", "9999999", "6", kRamp[4]}};
    // Delivered defaults of a few items, and the daytime volume saved by the
    // user as well, so that a rank map can be shown at once.
    addRankClasses(tables, daytime, 0, volumes);
    addRankClasses(tables, daytime, 1, volumes);
    addRankClasses(tables, "24時間交通量（合計）", 0,
                   {{"0", "5000", "1", kRamp[0]},
                    {"5000", "15000", "2", kRamp[1]},
                    {"15000", "30000", "3", kRamp[2]},
                    {"30000", "60000", "4", kRamp[3]},
                    {"60000", "9999999", "6", kRamp[4]}});
    // The ramp runs backwards here, since a low speed means congestion: the range from 0 to 10
    // gets the red and the widest line.
    addRankClasses(tables, "混雑時旅行速度（上り）", 0,
                   {{"0", "10", "6", kRamp[4]},
                    {"10", "20", "4", kRamp[3]},
                    {"20", "30", "3", kRamp[2]},
                    {"30", "40", "2", kRamp[1]},
                    {"40", "999", "1", kRamp[0]}});
    // Three classes take every second colour, so they still span the ramp from blue to red.
    addRankClasses(
        tables, "車線数", 0,
        {{"1", "2", "1", kRamp[0]}, {"2", "4", "3", kRamp[2]}, {"4", "99", "6", kRamp[4]}});
}

} // namespace m27::sample
