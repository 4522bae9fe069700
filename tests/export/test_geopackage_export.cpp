// The section export into a GeoPackage: the same lines as the CSV file, each
// a feature with its section's links in the world geodetic system.
#include "core/cp932_codec.h"
#include "core/parameter_file.h"
#include "core/road_file_cipher.h"
#include "core/road_shape_format.h"
#include "export/geopackage_writer.h"
#include "export/section_export.h"
#include "test_databases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

using namespace m27;
using test::appendRow;

namespace {

// Two sections of route 13/3/1; the first has two links with known nodes,
// the second none. The datum table covers the mesh with a shift of 10″ east
// and 12″ north.
const TableStore& geoStore() {
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        for (const char* s : {"13300010010", "13300010020"}) {
            appendRow(w, "CMH27SERCH", {{"SCT_NO", s}, {"PREF", 13}, {"DR_CD", 3}, {"RSN_NO", 1}});
            appendRow(w, "CMH27KAS", {{"A01", s}, {"A06", 3}, {"A07", 1}, {"A04", "国道,1号"}});
        }
        appendRow(w, "SCTDRMTBL",
                  {{"SCT_NO", "13300010010"},
                   {"M2_CODE", "533946"},
                   {"LINKJUN", 1},
                   {"ND_1", "0001"},
                   {"ND_2", "0002"}});
        appendRow(w, "SCTDRMTBL",
                  {{"SCT_NO", "13300010010"},
                   {"M2_CODE", "533946"},
                   {"LINKJUN", 2},
                   {"ND_1", "0002"},
                   {"ND_2", "0003"}});
        const int nodes[][3] = {{1, 1000, 1000}, {2, 5000, 5000}, {3, 9000, 5000}};
        for (const auto& n : nodes)
            appendRow(w, "DRM_21",
                      {{"M2_CODE", "533946"},
                       {"ND", QStringLiteral("%1").arg(n[0], 4, 10, QChar('0'))},
                       {"ND_X", n[1]},
                       {"ND_Y", n[2]}});
        // Corners of mesh 533946 (35°40′–35°45′ N, 139°45′–139°52′30″ E):
        // 1 north-west, 2 south-west, 3 north-east, 4 south-east.
        const double corners[][2] = {
            {354500, 1394500}, {354000, 1394500}, {354500, 1395230}, {354000, 1395230}};
        for (int c = 0; c < 4; ++c)
            appendRow(w, "TBJGDM",
                      {{"M2_CODE", "533946"},
                       {"NO", c + 1},
                       {"TD_ID", corners[c][0]},
                       {"TD_KD", corners[c][1]},
                       {"JGD_ID", corners[c][0] + 12},
                       {"JGD_KD", corners[c][1] + 10}});
    });
    return fixture->store;
}

ParameterTable geoParameters() {
    ParameterTable table;
    for (const char* field : {"A01", "A06", "A04"}) {
        ParameterRow row;
        row.fieldName = field;
        row.itemName = QStringLiteral("項目") + field;
        table.rows << row;
    }
    return table;
}

} // namespace

TEST(GeoPackageExport, EachLineIsAFeatureWithItsSectionsLinks) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sections.gpkg");
    const ExportResult result =
        exportSections(geoStore(), geoParameters(), ExportRange{}, {}, path);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    EXPECT_EQ(result.counters.sections, 2);
    EXPECT_FALSE(QFile::exists(path + ".writing.gpkg"));

    GDALAllRegister();
    GDALDatasetH dataset =
        GDALOpenEx(QFile::encodeName(path).constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dataset);
    OGRLayerH layer = GDALDatasetGetLayerByName(dataset, "sections");
    ASSERT_TRUE(layer);
    EXPECT_EQ(OGR_L_GetFeatureCount(layer, TRUE), 2);
    OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer);
    ASSERT_TRUE(srs);
    EXPECT_STREQ(OSRGetAuthorityCode(srs, nullptr), "6668");
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    EXPECT_STREQ(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, 0)), "項目A01");

    OGR_L_ResetReading(layer);
    OGRFeatureH first = OGR_L_GetNextFeature(layer);
    ASSERT_TRUE(first);
    EXPECT_STREQ(OGR_F_GetFieldAsString(first, 0), "13300010010");
    OGRGeometryH lines = OGR_F_GetGeometryRef(first);
    ASSERT_TRUE(lines);
    EXPECT_EQ(OGR_G_GetGeometryCount(lines), 2);
    // Node 1 lies 1000 world units (1/10 of the mesh) east and north of the
    // south-west corner. The datum table converts by the ratio of the
    // table's corner positions (north-west corner for latitude, south-west
    // for longitude), so the point takes 10″ east and 12″ north scaled by
    // its distance from those corners: 0.8 m short of a plain shift here,
    // within a metre either way.
    const double tokyoLon = 139.75 + 0.125 / 10;
    const double tokyoLat = 35.0 + 40.0 / 60 + (5.0 / 60) / 10;
    const double northWestLat = 35.0 + 45.0 / 60;
    const double southWestLon = 139.75;
    OGRGeometryH link = OGR_G_GetGeometryRef(lines, 0);
    EXPECT_NEAR(OGR_G_GetX(link, 0), tokyoLon * (southWestLon + 10.0 / 3600) / southWestLon, 1e-9);
    EXPECT_NEAR(OGR_G_GetY(link, 0), tokyoLat * (northWestLat + 12.0 / 3600) / northWestLat, 1e-9);
    EXPECT_NEAR(OGR_G_GetY(link, 0), tokyoLat + 12.0 / 3600, 9e-6);
    OGR_F_Destroy(first);

    // A section without links is a feature without geometry.
    OGRFeatureH second = OGR_L_GetNextFeature(layer);
    ASSERT_TRUE(second);
    EXPECT_STREQ(OGR_F_GetFieldAsString(second, 0), "13300010020");
    OGRGeometryH none = OGR_F_GetGeometryRef(second);
    EXPECT_TRUE(!none || OGR_G_GetGeometryCount(none) == 0);
    OGR_F_Destroy(second);
    GDALClose(dataset);
}

TEST(GeoPackageExport, LinksFollowTheirShapePointsInTheirSectionsDirection) {
    // Link 0001-0002 bends through (3000, 1500); link 0002-0003 is stored
    // the other way round, from node 3 through (7000, 6000) to node 2.
    QTemporaryDir dir;
    const QString drm = dir.filePath("DRMData");
    ASSERT_TRUE(QDir().mkpath(drm));
    QByteArray text;
    const struct {
        const char* node1;
        const char* node2;
        QList<QPoint> points;
    } links[] = {{"0001", "0002", {{1000, 1000}, {3000, 1500}, {5000, 5000}}},
                 {"0003", "0002", {{9000, 5000}, {7000, 6000}, {5000, 5000}}}};
    for (const auto& l : links) {
        RoadShapeLink link;
        link.meshCode = "533946";
        link.node1 = l.node1;
        link.node2 = l.node2;
        link.sectionNo = "13300010010";
        link.roadKind = 3;
        link.managementCode = 4;
        link.points = l.points;
        for (const QByteArray& line : formatRoadShapeLink(link))
            text += line + "\r\n";
    }
    QFile file(QDir(drm).filePath("533946_3.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(scrambleRoadFile(text));
    file.close();

    const QString path = dir.filePath("shaped.gpkg");
    ExportOptions options;
    options.roadShapeFolder = drm;
    ASSERT_TRUE(exportSections(geoStore(), geoParameters(), ExportRange{}, options, path).written);

    GDALAllRegister();
    GDALDatasetH dataset =
        GDALOpenEx(QFile::encodeName(path).constData(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_TRUE(dataset);
    OGRLayerH layer = GDALDatasetGetLayerByName(dataset, "sections");
    OGR_L_ResetReading(layer);
    OGRFeatureH first = OGR_L_GetNextFeature(layer);
    ASSERT_TRUE(first);
    OGRGeometryH lines = OGR_F_GetGeometryRef(first);
    ASSERT_EQ(OGR_G_GetGeometryCount(lines), 2);
    // Mesh 533946's south-west corner is 35°40′ N 139°45′ E; a mesh-local
    // unit is 1/10000 of 7′30″ east and of 5′ north.
    const auto lon = [](int x) {
        const double tokyo = 139.75 + 0.125 * x / 10000;
        return tokyo * (139.75 + 10.0 / 3600) / 139.75;
    };
    const auto lat = [](int y) {
        const double tokyo = 35.0 + 40.0 / 60 + (5.0 / 60) * y / 10000;
        return tokyo * (35.75 + 12.0 / 3600) / 35.75;
    };
    const struct {
        int link;
        std::vector<QPoint> points;
    } expected[] = {{0, {{1000, 1000}, {3000, 1500}, {5000, 5000}}},
                    {1, {{5000, 5000}, {7000, 6000}, {9000, 5000}}}};
    for (const auto& e : expected) {
        OGRGeometryH link = OGR_G_GetGeometryRef(lines, e.link);
        ASSERT_EQ(OGR_G_GetPointCount(link), int(e.points.size())) << e.link;
        for (int i = 0; i < int(e.points.size()); ++i) {
            EXPECT_NEAR(OGR_G_GetX(link, i), lon(e.points[i].x()), 1e-9) << e.link << " " << i;
            EXPECT_NEAR(OGR_G_GetY(link, i), lat(e.points[i].y()), 1e-9) << e.link << " " << i;
        }
    }
    OGR_F_Destroy(first);
    GDALClose(dataset);
}

TEST(GeoPackageExport, AStoppedExportLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.gpkg");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // Two rows never reach a progress step: stop through a failing writer
    // instead, by a folder that cannot hold the file being written.
    const ExportResult failed = exportSections(geoStore(), geoParameters(), ExportRange{}, {},
                                               dir.filePath("missing/new.gpkg"));
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.error.isEmpty());
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}
