// Polygon data as the program's own CSV: the export read back by the import,
// vertices replaced and not doubled, the checks of every line, and files
// that must leave the tables as they were.
#include "core/cp932_codec.h"
#include "core/dms.h"
#include "data/polygon_data.h"
#include "overlay/polygon_csv.h"
#include "overlay_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace m27;

namespace {

PolygonRecord polygon(int id, bool isPolygon, const QString& name,
                      std::vector<std::vector<MeshLocalPoint>> parts) {
    PolygonRecord r;
    r.id = id;
    r.isPolygon = isPolygon;
    r.name = name;
    r.partCount = int(parts.size());
    r.parts = std::move(parts);
    r.anchor = r.parts.front().front();
    return r;
}

// Every stored vertex as "ID/part/number mesh x y", in key order.
QStringList allVertices(const TableStore& store) {
    QStringList rows;
    forEachPolygonVertex(store, [&rows](const PolygonVertexRow& v) {
        rows << QString("%1/%2/%3 %4 %5 %6")
                    .arg(v.id)
                    .arg(v.part)
                    .arg(v.number)
                    .arg(v.point.meshCode)
                    .arg(v.point.x)
                    .arg(v.point.y);
        return true;
    });
    return rows;
}

class PolygonCsvTest : public test::UserTablesTest {
protected:
    QString readText(const QString& path) { return cp932::decode(readBytes(path)); }
    PolygonCsvImportResult import(const QString& text, const PolygonCsvProgress& progress = {}) {
        return importPolygonCsv(store, writeFile(text), progress);
    }
    // Every polygon with its vertices, as loadPolygon gives it.
    std::vector<PolygonRecord> stored() {
        std::vector<PolygonRecord> records;
        for (const PolygonRecord& r : polygonRecords(store))
            records.push_back(*loadPolygon(store, r.id));
        return records;
    }
};

// Two polygons: an area of two rings over two meshes whose name only code
// page 932 holds, and a line with every style field away from its default.
std::vector<PolygonRecord> samplePolygons() {
    PolygonRecord area = polygon(3, true, "髙島屋①",
                                 {{{"533945", 0, 0}, {"533945", 9999, 0}, {"533946", 10, 9999}},
                                  {{"533945", 5000, 5000}, {"533945", 5100, 5000}}});
    area.anchor = {"533945", 4000, 4500};
    PolygonRecord line = polygon(12, false, "", {{{"523977", 1, 2}, {"523977", 3, 4}}});
    line.style = {
        12, storedColor(1, 2, 3),      "ＭＳ 明朝",          "0101", storedColor(0, 128, 255),
        40, int(PolygonOutline::None), storedColor(9, 8, 7), 10};
    return {area, line};
}

TEST_F(PolygonCsvTest, AnExportedFileImportsBackToTheSamePolygons) {
    const std::vector<PolygonRecord> polygons = samplePolygons();
    ASSERT_TRUE(appendPolygons(store, polygons));
    const QStringList vertices = allVertices(store);
    const QString path = dir.filePath("out.csv");
    QStringList statuses;
    const PolygonCsvExportResult exported =
        exportPolygonCsv(store, path, [&statuses](const QString& status) {
            statuses << status;
            return true;
        });
    ASSERT_TRUE(exported.failure.isEmpty()) << exported.failure.toStdString();
    EXPECT_EQ(exported.polygons, 2);
    EXPECT_EQ(exported.vertices, 7);
    EXPECT_EQ(statuses,
              (QStringList{"ﾎﾟﾘｺﾞﾝﾃﾞｰﾀ出力：0 / 2 処理済", "ﾎﾟﾘｺﾞﾝﾃﾞｰﾀ出力：2 / 2 出力しました。",
                           "ﾎﾟﾘｺﾞﾝ座標ﾃﾞｰﾀ出力：0 / 7 処理済",
                           "ﾎﾟﾘｺﾞﾝ座標ﾃﾞｰﾀ出力：7 / 7 出力しました。"}));

    // The file as a spreadsheet or the import reads it.
    const QStringList lines = readText(path).split("\r\n");
    ASSERT_EQ(lines.size(), 14); // 2 headers, 2 polygons, 7 vertices, 2 ENDs, the empty tail
    EXPECT_EQ(lines[0], "ﾎﾟﾘｺﾞﾝID,パーツ数,名称,形状,ﾌｫﾝﾄｻｲｽﾞ,ﾌｫﾝﾄｶﾗｰ,ﾌｫﾝﾄ名,ﾌｫﾝﾄｽﾀｲﾙ,"
                        "ﾎﾟﾘｺﾞﾝｶﾗｰ,透明度,枠線ｽﾀｲﾙ,枠線ｶﾗｰ,枠線ｻｲｽﾞ,M2_CODE,SV_X,SV_Y,");
    EXPECT_EQ(lines[1], "3,2,髙島屋①,ポリゴン,9,255,ＭＳ Ｐゴシック,0000,255,0,0,255,1,533945,"
                        "4000,4500,");
    EXPECT_EQ(lines[2], "12,1,,ポリライン,12,197121,ＭＳ 明朝,0101,16744448,40,1,460809,10,"
                        "523977,1,2,");
    EXPECT_EQ(lines[3], "END");
    EXPECT_EQ(lines[4], "ID,ﾊﾟｰﾂID,ﾎﾟｲﾝﾄNo,緯度,経度,");
    // World Y 53 * 80000 + 4 * 10000 = 4280000, X 39 * 80000 + 5 * 10000 = 3170000.
    EXPECT_EQ(lines[5], "3,1,1,035.6666667,139.6250000,");
    EXPECT_EQ(lines[12], "END");
    EXPECT_TRUE(readText(path).toUtf8().contains("\r\n"));

    ASSERT_TRUE(removeAllPolygons(store));
    const PolygonCsvImportResult result = importPolygonCsv(store, path);
    EXPECT_TRUE(result.failure.isEmpty());
    // Both header lines are known and left out, not reported.
    EXPECT_TRUE(result.errors.rows.empty());
    EXPECT_EQ(result.errors.counts.added, 2);
    EXPECT_EQ(result.vertices, 7);
    EXPECT_EQ(allVertices(store), vertices);
    std::vector<PolygonRecord> expected = polygons;
    EXPECT_EQ(stored(), expected);
}

TEST_F(PolygonCsvTest, ReimportingReplacesTheVerticesOfAnIdInsteadOfDoublingThem) {
    ASSERT_TRUE(appendPolygons(store, samplePolygons()));
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(exportPolygonCsv(store, path).failure.isEmpty());
    const QStringList vertices = allVertices(store);

    const PolygonCsvImportResult again = importPolygonCsv(store, path);
    EXPECT_EQ(again.errors.counts.updated, 2);
    EXPECT_EQ(again.errors.counts.added, 0);
    EXPECT_EQ(allVertices(store), vertices);

    // A file giving polygon 3 one part of two vertices leaves only those,
    // and polygon 12 keeps its own.
    const PolygonCsvImportResult fewer = import("END\r\n"
                                                "3,1,1,35.5,139.5,\r\n"
                                                "3,1,2,35.6,139.6,\r\n"
                                                "END\r\n");
    EXPECT_TRUE(fewer.errors.rows.empty());
    EXPECT_EQ(fewer.vertices, 2);
    const std::optional<PolygonRecord> area = loadPolygon(store, 3);
    ASSERT_TRUE(area);
    ASSERT_EQ(area->parts.size(), 1u);
    EXPECT_EQ(area->parts[0].size(), 2u);
    EXPECT_EQ(loadPolygon(store, 12)->parts, samplePolygons()[1].parts);
}

TEST_F(PolygonCsvTest, VerticesOfOneIdSplitByAnotherAreAllKept) {
    // Only the first occurrence of an ID replaces what was stored: the
    // second run of ID 1 must not remove the vertex the file gave before.
    // A vertex given twice keeps its last position.
    const PolygonCsvImportResult result = import("END\r\n"
                                                 "1,1,1,35.5,139.5,\r\n"
                                                 "2,1,1,35.5,139.5,\r\n"
                                                 "1,1,2,35.6,139.6,\r\n"
                                                 "2,1,1,35.7,139.7,\r\n"
                                                 "END\r\n");
    EXPECT_TRUE(result.failure.isEmpty()) << result.failure.toStdString();
    const QStringList rows = allVertices(store);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith("1/1/1 "));
    EXPECT_TRUE(rows[1].startsWith("1/1/2 "));
    const WorldPoint last = worldOfTokyoLatLon(35.7, 139.7);
    const MeshLocalPoint point = meshLocalOfWorld(last.x, last.y);
    EXPECT_EQ(rows[2], QString("2/1/1 %1 %2 %3").arg(point.meshCode).arg(point.x).arg(point.y));
}

TEST_F(PolygonCsvTest, LinesAreReadAsTheFileWritesThem) {
    // The style flags are padded to four, any shape text but "ポリゴン" is a
    // line, and positions count to seven decimals before they are rounded
    // to the even world unit, without a datum conversion.
    const PolygonCsvImportResult result =
        import("7,1,名前,線,9,255,ＭＳ 明朝,101,255,0,0,255,1,533945,1,2,\r\n"
               "END\r\n"
               "7,1,1,35.12345678,139.00000004,\r\n"
               "END\r\n"
               "8,1,1,35.5,139.5,\r\n");
    EXPECT_TRUE(result.errors.rows.empty());
    const std::optional<PolygonRecord> read = loadPolygon(store, 7);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->isPolygon);
    EXPECT_EQ(read->style.fontStyle, "0101");
    EXPECT_EQ(read->anchor, (MeshLocalPoint{"533945", 1, 2}));
    const WorldPoint world = worldOfTokyoLatLon(35.1234568, 139.0);
    ASSERT_EQ(read->parts.size(), 1u);
    EXPECT_EQ(read->parts[0], std::vector<MeshLocalPoint>{meshLocalOfWorld(world.x, world.y)});
    // Nothing after the second "END" is read.
    EXPECT_EQ(polygonVertexCount(store), 1);
}

struct LineCase {
    const char* line; // in section 1, or after "END" in section 2
    bool vertex;
    QStringList messages; // every reason, in field order
};

TEST_F(PolygonCsvTest, ALineFailingACheckIsListedWithEveryReasonAndSkipped) {
    const QString good = "1,1,名前,ポリゴン,9,255,ＭＳ 明朝,0,255,0,0,255,1,533945,1,2,";
    const LineCase cases[] = {
        {",1,a,ポリゴン,9,255,f,0,255,0,0,255,1,533945,1,2,", false, {"IDが未入力"}},
        {"x,1.5,a,ポリゴン,9,255,f,0,255,0,0,255,1,533945,1,2,",
         false,
         {"IDが整数以外", "パーツ数が整数以外"}},
        {"2,1,a,,9,255,,0,255,0,0,255,1,533945,1,2,", false, {"形状が未入力", "ﾌｫﾝﾄ名が未入力"}},
        {"2,1,a,ポリゴン,9,255,f,0,255,101,0,255,0,533945,1,2,",
         false,
         {"透明度が範囲外", "枠線ｻｲｽﾞが範囲外"}},
        {"2,1,a,ポリゴン,9,255,f,0,255,0,0,255,1,533945,-1,",
         false,
         {"SV_Xが範囲外", "SV_Yが未入力"}},
        {"0,1,a,ポリゴン,9,255,f,0,255,0,0,255,1,533945,1,2,", false, {"IDが範囲外"}},
        {"1,1,1,35.5,abc,", true, {"経度が整数または実数以外"}},
        {"1,,1,35.5,139.5,", true, {"ﾊﾟｰﾂIDが未入力"}},
        {"1,1,1,1e300,139.5,", true, {"緯度、経度が範囲外"}},
        {"1,1,1,35.5,99.0,", true, {"緯度、経度が範囲外"}},
    };
    for (const LineCase& c : cases) {
        ASSERT_TRUE(removeAllPolygons(store));
        const QString text = c.vertex ? good + "\r\nEND\r\n" + c.line + "\r\n1,1,1,35.5,139.5,\r\n"
                                      : QString(c.line) + "\r\n" + good + "\r\n";
        const PolygonCsvImportResult result = import(text);
        QStringList messages;
        for (const ImportErrorRow& row : result.errors.rows) {
            messages << row.message;
            EXPECT_EQ(row.lineNumber, c.vertex ? 3 : 1) << c.line;
            EXPECT_TRUE(row.message.startsWith(row.checkName)) << c.line;
        }
        EXPECT_EQ(messages, c.messages) << c.line;
        EXPECT_EQ(result.errors.counts.errors, c.messages.size()) << c.line;
        // The good lines around it are stored all the same.
        EXPECT_EQ(polygonCount(store), 1) << c.line;
        EXPECT_EQ(polygonVertexCount(store), c.vertex ? 1 : 0) << c.line;
    }
}

TEST_F(PolygonCsvTest, AStoppedOrUnreadableImportLeavesTheTablesAsTheyWere) {
    ASSERT_TRUE(appendPolygons(store, samplePolygons()));
    const QStringList before = allVertices(store);
    QString text = "END\r\n";
    for (int i = 1; i <= 150; ++i)
        text += QString("3,1,%1,35.5,139.5,\r\n").arg(i);
    QStringList statuses;
    const PolygonCsvImportResult stopped = import(text, [&statuses](const QString& status) {
        statuses << status;
        return false;
    });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(statuses, QStringList{"ポリゴン座標データ：100 件登録。"});
    EXPECT_EQ(allVertices(store), before);

    const PolygonCsvImportResult missing =
        importPolygonCsv(store, dir.filePath("no such file.csv"));
    EXPECT_FALSE(missing.failure.isEmpty());
    EXPECT_EQ(allVertices(store), before);
    EXPECT_EQ(polygonCount(store), 2);
}

TEST_F(PolygonCsvTest, NamesKeepTheFileInStepAndAFailedExportLeavesNoFile) {
    // A comma or a quote in a name would shift the fields after it: they are
    // written in their full-width forms.
    ASSERT_TRUE(appendPolygons(store, {polygon(1, true, "A,B\"C", {{{"533945", 1, 1}}})}));
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(exportPolygonCsv(store, path).failure.isEmpty());
    ASSERT_TRUE(removeAllPolygons(store));
    const PolygonCsvImportResult result = importPolygonCsv(store, path);
    EXPECT_TRUE(result.errors.rows.empty());
    ASSERT_EQ(polygonCount(store), 1);
    EXPECT_EQ(loadPolygon(store, 1)->name, "A，B＂C");

    // A name that code page 932 cannot hold fails the export.
    ASSERT_TRUE(appendPolygons(store, {polygon(2, true, "絵文字😀", {{{"533945", 1, 1}}})}));
    QFile::remove(path);
    EXPECT_FALSE(exportPolygonCsv(store, path).failure.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
