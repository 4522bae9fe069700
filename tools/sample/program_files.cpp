#include "program_files.h"

#include "census_items.h"
#include "core/cp932_codec.h"
#include "core/ini_file.h"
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
    const double pxPerUnitX = 1000.0 / 25.4 * 96.0 / double(scale) * metresPerUnitX(lat);
    const double pxPerUnitY = 1000.0 / 25.4 * 96.0 / double(scale) * metresPerUnitY(lat);
    IniFile ini;
    ini.writeInteger(QStringLiteral("FM_MAP"), QStringLiteral("Ori_X"),
                     qint64(std::llround(cx - 400 / pxPerUnitX)));
    ini.writeInteger(QStringLiteral("FM_MAP"), QStringLiteral("Ori_Y"),
                     qint64(std::llround(cy - 325 / pxPerUnitY)));
    ini.writeInteger(QStringLiteral("FM_MAP"), QStringLiteral("Scale"), scale);
    for (const char* key : {"DRA", "DRB", "DRC", "DRD", "DRE", "SCTNO"})
        ini.writeBool(QStringLiteral("Save"), QLatin1String(key), true);
    // The region pictures are not drawn yet; the wide-area map stays closed
    // at start.
    ini.writeBool(QStringLiteral("FM_AREA"), QStringLiteral("CHK"), true);
    const cp932::WriteResult r = ini.save(QDir(binFolder).filePath(QStringLiteral("MIRELO27.ini")));
    if (!r.ok)
        *error = r.error;
    return r.ok;
}

bool writeParameterFile(const QString& binFolder, QString* error) {
    QStringList lines;
    int no = 0;
    for (const ParameterItem& item : parameterItems()) {
        ++no;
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
    if (!r.ok)
        *error = r.error.isEmpty() ? QStringLiteral("cannot encode ") + r.unencodable : r.error;
    return r.ok;
}

void writeItemCatalogue(TableWriters& tables) {
    for (const CatalogueItem& item : catalogueItems())
        tables[QStringLiteral("TBFormat")].add({{"Name", QString::fromUtf8(item.name)},
                                                {"FLD", QString::fromLatin1(item.field)},
                                                {"CHK_Flg", item.estimateRule},
                                                {"M_Lng", item.width},
                                                {"KKN_ID", item.sectionKind}});
}

} // namespace m27::sample
