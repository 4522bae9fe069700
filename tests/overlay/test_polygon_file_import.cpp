// Areas and lines from GIS files: every shapefile of the fixtures read or
// refused with what is known of it, the records placed on the meshes and
// stored all or none, names from the attribute table, the datum choice, and
// GeoJSON and GeoPackage layers through GDAL.
#include "core/cp932_codec.h"
#include "core/datum_table.h"
#include "core/dms.h"
#include "overlay/dbf_reader.h"
#include "overlay/file_coordinate_system.h"
#include "overlay/polygon_file_import.h"
#include "overlay/shape_file_reader.h"
#include "test_databases.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>
#include <shapefil.h>

using namespace m27;

namespace {

// Expected for two of the shapefile fixtures and for a GeoJSON file of points. The shapefile test
// compares the whole text, so the CR LF between the two sentences counts as well.
const QString kShapeTypeMessage =
    "シェープタイプが異なります。\r\nポリライン又はポリゴンデータのみ取込可能です。";
// Expected for a .shp cut to 99 bytes, one byte short of the 100-byte header that a shapefile
// starts with.
const QString kShortHeaderMessage =
    "シェープファイルのヘッダサイズが不足しています。\r\nファイルを確認して下さい。";

// cleanPath folds the ".." away, so the paths built on this folder and the relative names taken
// from it have one plain form.
QString fixtureFolder() {
    return QDir::cleanPath(QStringLiteral(M27_TEST_DATA_DIR) + "/../fixtures/shapefiles");
}

// Takes the latitude first, while a FilePoint holds the longitude first, as x. No datum is
// converted, so this is the expected place of a position that the import takes as read.
MeshLocalPoint meshPoint(double latitude, double longitude) {
    const WorldPoint world = worldOfTokyoLatLon(latitude, longitude);
    return meshLocalOfWorld(world.x, world.y);
}

// A record to write: its parts of (longitude, latitude); no parts is a null
// shape.
using Part = std::vector<FilePoint>;
using Shape = std::vector<Part>;

// Writes <folder>/<name>.shp/.shx and, with fields, a .dbf whose texts are
// given in code page 932 (each row one text per field).
QString writeShapefile(const QString& folder, const QString& name, int type,
                       const std::vector<Shape>& shapes,
                       const std::vector<std::pair<QString, int>>& textFields = {},
                       const std::vector<QStringList>& rows = {}) {
    const QString path = folder + "/" + name + ".shp";
    SHPHandle shp = SHPCreate(QFile::encodeName(path).constData(), type);
    EXPECT_TRUE(shp);
    for (const Shape& shape : shapes) {
        std::vector<int> starts;
        std::vector<double> xs;
        std::vector<double> ys;
        for (const Part& part : shape) {
            // A part start is the index of the part's first vertex in the flat arrays, so it is
            // taken before the part's own vertices are appended. Two rings of five vertices give 0
            // and 5.
            starts.push_back(int(xs.size()));
            for (const FilePoint& p : part) {
                xs.push_back(p.x);
                ys.push_back(p.y);
            }
        }
        // An empty shape is still written as a record of its own. Leaving it out would shift the
        // later shapes against the rows of the table, which are matched by position.
        SHPObject* object =
            shape.empty() ? SHPCreateSimpleObject(SHPT_NULL, 0, nullptr, nullptr, nullptr)
                          : SHPCreateObject(type, -1, int(starts.size()), starts.data(), nullptr,
                                            int(xs.size()), xs.data(), ys.data(), nullptr, nullptr);
        SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
    }
    // Closing completes the header and the index, so it has to come before a test opens the file
    // for reading.
    SHPClose(shp);
    // Without fields no .dbf is created at all, not an empty one. Tests use this for a shapefile
    // that has no attributes, or write their own table beside it.
    if (!textFields.empty()) {
        DBFHandle dbf = DBFCreate(QFile::encodeName(folder + "/" + name + ".dbf").constData());
        for (const auto& [field, width] : textFields)
            DBFAddField(dbf, cp932::encode(field)->constData(), FTString, width, 0);
        // Row r belongs to shape r, null shapes included. The widths count bytes of code page 932,
        // so a kanji takes two of them, and the names and texts given must be ones that code page
        // can hold.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int f = 0; f < rows[r].size(); ++f)
                DBFWriteStringAttribute(dbf, int(r), f, cp932::encode(rows[r][f])->constData());
        }
        DBFClose(dbf);
    }
    return path;
}

// Lets a test write a .prj, or feed the parser, with the WKT that the linked GDAL itself produces
// for a code.
QByteArray wktOfEpsg(int code) {
    OGRSpatialReferenceH reference = OSRNewSpatialReference(nullptr);
    EXPECT_EQ(OSRImportFromEPSG(reference, code), OGRERR_NONE) << code;
    char* text = nullptr;
    OSRExportToWkt(reference, &text);
    // The text is allocated by GDAL. It is copied here because the next step gives it back with
    // CPLFree, the release function that belongs to it.
    const QByteArray wkt(text);
    CPLFree(text);
    OSRDestroySpatialReference(reference);
    return wkt;
}

// A closed square ring of `size` degrees with its south-west corner given.
Part square(double longitude, double latitude, double size) {
    // The corners run clockwise from the south-west: south-west, north-west, north-east,
    // south-east, and the first again to close the ring. So a square has five vertices, and index
    // 1 is its north-west corner, which the part test relies on.
    return {{longitude, latitude},
            {longitude, latitude + size},
            {longitude + size, latitude + size},
            {longitude + size, latitude},
            {longitude, latitude}};
}

// Fixture for imports from files. GoogleTest builds a new object for each test, so a test starts
// with its own tables, datum table and folder, and IDs start from 1 unless storeExisting has run.
class PolygonFileImportTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the store
    // without checking that it opened.
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        ASSERT_TRUE(databases.open(store).ok);
    }

    // Polygons 1..count, each a small square near Tokyo, already stored.
    void storeExisting(int count) {
        std::vector<PolygonRecord> records;
        for (int id = 1; id <= count; ++id) {
            PolygonRecord r;
            r.id = id;
            r.name = QString("既存%1").arg(id);
            // The anchor differs from record to record, so a mix-up among the existing polygons
            // would show when the stored records are compared.
            r.anchor = {"533945", id, id};
            // The part count is a field of its own beside the vertices, so it has to be set to
            // agree with the one part given below.
            r.partCount = 1;
            r.parts = {{{"533945", 0, 0}, {"533945", 10, 0}, {"533945", 10, 10}}};
            records.push_back(r);
        }
        // A failed assertion leaves this method but not the test that called it. The test would
        // then go on and fail at its own comparisons.
        ASSERT_TRUE(appendPolygons(store, records));
    }

    // Every stored polygon with its vertices.
    std::vector<PolygonRecord> stored() {
        // Copies the records with their vertices, so that a list taken before an import can be
        // compared with one taken after it. An equal list shows that a refused import changed
        // neither polygons nor vertices.
        std::vector<PolygonRecord> all;
        forEachPolygon(store, [&all](const PolygonRecord& r) {
            all.push_back(r);
            return true;
        });
        return all;
    }

    // For files that are expected to open. On failure the message is reported and an empty
    // PolygonFile returned, so the test goes on. Tests of refused files call openPolygonFile
    // themselves to see the message.
    PolygonFile open(const QString& path) {
        QString error;
        const std::optional<PolygonFile> file = openPolygonFile(path, &error);
        EXPECT_TRUE(file) << path.toStdString() << ": " << error.toStdString();
        return file.value_or(PolygonFile{});
    }

    // With the defaults the polygons get empty names, the positions are taken as read without a
    // datum conversion, and nobody is asked whether to go on.
    PolygonFileImportResult import(const PolygonFile& file, int nameField = -1,
                                   bool worldDatum = false,
                                   const PolygonImportProgress& progress = {}) {
        PolygonFileImportOptions options;
        options.nameField = nameField;
        options.worldDatum = worldDatum;
        // A fill colour chosen here lets a test see that the style of the options reaches the
        // stored records. The test of the Japanese areas looks for it.
        options.style.fillColor = storedColor(0, 128, 255);
        return importPolygonFile(store, file, options, datum, progress);
    }

    // Declared before the store, so it is destroyed after it: the databases outlive the store that
    // was opened on them.
    test::TestDatabases databases;
    TableStore store;
    // Empty until a test loads corners into it. While it is empty, an import with the world datum
    // chosen leaves the degrees as they are.
    DatumTable datum;
    QTemporaryDir dir;
};

// What is known of each shapefile of the fixtures (SOURCES.txt there).
struct ShapefileFacts {
    // Relative to the fixture folder. The same text is the row's entry in the comparison with the
    // files found on disk.
    QString file{};
    QString openError{}; // the message of a refused file; empty when it opens
    bool isPolygon = false;
    int records = 0;
    // -1 leaves the number of fields unchecked.
    int fields = -1;
    // Compared in every file that opens, so an empty value is a claim too: the file must declare
    // no datum that is recognised.
    std::optional<bool> worldDatum{};
    // Must be at least 1 for a file that opens, because record - 1 is used as an index. The rows
    // of refused files can leave it at 0, since the test leaves them before that point.
    int record = 0;            // a record to look at (1-based)
    // Left empty, the part starts are not checked. The number of the last start plus its part's
    // vertices comes to the vertex count below.
    std::vector<int> starts{}; // its part starts
    // -1 leaves both this count and firstVertex unchecked, as the two are compared together.
    int vertices = -1;         // its vertex count
    FilePoint firstVertex{};   // its first vertex
    int totalVertices = -1;    // over all records, when known
    // Checked for each file that opens, so an empty list states that the file has no null record.
    std::vector<int> nulls{};  // null records (1-based)
    // Given both to the reader and to the import. At -1 no name is read and the text below is not
    // compared.
    int nameField = -1;
    QString name{};       // the record's text of that field
    // True needs all positions of the file to lie on the meshes. A single flag is enough because a
    // file is stored whole or not at all.
    bool imports = false; // else refused for lying off the meshes
};

// Expected names from a .dbf keep the padding to the field's width in bytes. "Paved Undivided" has
// 15 letters in a field of 40, so 25 spaces follow; the five kanji of 大網白里町 fill 10 of 20 bytes,
// so 10 follow.
const std::vector<ShapefileFacts> kShapefiles = {
    {.file = "mbostock-shapefile/polylines.shp",
     .records = 2,
     .fields = 1,
     .worldDatum = true,
     .record = 2,
     .starts = {0, 2},
     .vertices = 5,
     .firstVertex = {11, 12},
     .totalVertices = 10,
     .nameField = 0,
     .name = "1"},
    {.file = "mbostock-shapefile/polygons.shp",
     .isPolygon = true,
     .records = 3,
     .fields = 1,
     .worldDatum = true,
     .record = 2,
     .starts = {0, 5},
     .vertices = 10,
     .firstVertex = {0, 0}},
    {.file = "shapelib/roads.shp",
     .records = 105,
     .fields = 7,
     .record = 1,
     .starts = {0},
     .vertices = 4,
     .firstVertex = {-98.13920593261719, 22.552047729492188},
     .totalVertices = 1116,
     .nameField = 1,
     .name = "Paved Undivided" + QString(40 - 15, ' ')},
    {.file = "shapelib/csah.shp",
     .records = 124,
     .fields = 9,
     .record = 1,
     .starts = {0},
     .nulls = {4,  5,  6,  20, 21, 22, 23, 24, 25, 26, 27, 28,
               29, 30, 78, 79, 80, 81, 85, 87, 89, 90, 93, 94}},
    {.file = "shapelib/polygon.shp",
     .isPolygon = true,
     .records = 474,
     .fields = 29,
     .record = 197,
     .totalVertices = 9314},
    {.file = "ogr2osm/japanese.shp",
     .isPolygon = true,
     .records = 2,
     .fields = 5,
     .record = 1,
     .starts = {0, 2170, 2285, 2297},
     .vertices = 2357,
     .firstVertex = {140.32967900000006, 35.54777500000006},
     .totalVertices = 5310,
     .nameField = 3,
     .name = "大網白里町" + QString(10, ' '),
     .imports = true},
    {.file = "shapefile-rs/shift_jis.shp", .openError = kShapeTypeMessage},
    {.file = "pyshp/corrupt_too_long.shp",
     .records = 10,
     .record = 10,
     .starts = {0},
     .vertices = 3,
     .firstVertex = {1, 1},
     .totalVertices = 30},
    {.file = "pyshp/MyPolyZ.shp", .openError = kShapeTypeMessage},
};

// Goes through the table three times over for a file: what opening tells, what the reader returns,
// and what the import stores. The middle step lets the parts and names of a file be checked even
// when its import is refused.
TEST_F(PolygonFileImportTest, EveryFixtureShapefileIsReadWithItsKnownFactsOrRefused) {
    // Every .shp of the folder has its row, so a new fixture is not left out.
    QStringList found;
    QDirIterator it(fixtureFolder(), {"*.shp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(fixtureFolder()).relativeFilePath(it.next());
    QStringList listed;
    for (const ShapefileFacts& facts : kShapefiles)
        listed << facts.file;
    // The directory walk gives the files in no particular order, so both lists are sorted before
    // they are compared.
    found.sort();
    listed.sort();
    ASSERT_EQ(found, listed);

    // With one polygon already stored, a refused import that emptied the tables would be noticed,
    // not just one that added to them.
    storeExisting(1);
    std::vector<PolygonRecord> before = stored();
    for (const ShapefileFacts& facts : kShapefiles) {
        SCOPED_TRACE(facts.file.toStdString());
        const QString path = fixtureFolder() + "/" + facts.file;
        QString error;
        const std::optional<PolygonFile> file = openPolygonFile(path, &error);
        // A refused file must give exactly the message of its row and no PolygonFile, so nothing
        // further can be checked for it.
        if (!facts.openError.isEmpty()) {
            EXPECT_FALSE(file);
            EXPECT_EQ(error, facts.openError);
            continue;
        }
        ASSERT_TRUE(file) << error.toStdString();
        EXPECT_EQ(file->isPolygon, facts.isPolygon);
        EXPECT_EQ(file->recordCount, facts.records);
        EXPECT_TRUE(file->hasAttributes);
        if (facts.fields >= 0) {
            EXPECT_EQ(int(file->fields.size()), facts.fields);
        }
        EXPECT_EQ(file->declaresWorldDatum, facts.worldDatum);

        const std::optional<PolygonFileContents> contents =
            readShapeFile(*file, facts.nameField, &error);
        ASSERT_TRUE(contents) << error.toStdString();
        // Null records keep their place in the contents. Without that, the record numbers used
        // below would point at the wrong shape.
        ASSERT_EQ(int(contents->shapes.size()), facts.records);
        const FileShape& shape = contents->shapes[std::size_t(facts.record - 1)];
        if (!facts.starts.empty()) {
            EXPECT_EQ(shape.partStarts, facts.starts);
        }
        if (facts.vertices >= 0) {
            // Fatal, since front() on a shape without vertices is undefined.
            ASSERT_EQ(int(shape.points.size()), facts.vertices);
            EXPECT_EQ(shape.points.front(), facts.firstVertex);
        }
        int total = 0;
        std::vector<int> nulls;
        for (std::size_t r = 0; r < contents->shapes.size(); ++r) {
            total += int(contents->shapes[r].points.size());
            // A null record is recognised by having no vertices, and is noted by its 1-based
            // number, as the table lists them.
            if (contents->shapes[r].points.empty())
                nulls.push_back(int(r) + 1);
        }
        if (facts.totalVertices >= 0) {
            EXPECT_EQ(total, facts.totalVertices);
        }
        EXPECT_EQ(nulls, facts.nulls);
        if (facts.nameField >= 0) {
            // There is a name for each record, null ones included, so the same index serves for
            // shapes and names.
            ASSERT_EQ(int(contents->names.size()), facts.records);
            EXPECT_EQ(contents->names[std::size_t(facts.record - 1)], facts.name);
        }

        // A file that declares no datum is imported as read, without a conversion.
        const PolygonFileImportResult result =
            import(*file, facts.nameField, facts.worldDatum.value_or(false));
        if (!facts.imports) {
            // Positions off Japan's meshes would be stored as garbage codes.
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.error.contains("日本の範囲外")) << result.error.toStdString();
            EXPECT_EQ(stored(), before);
            continue;
        }
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        // Null records take no part in the count. The Japanese file has two records and no null
        // one, so two are expected.
        EXPECT_EQ(result.imported, facts.records - int(facts.nulls.size()));
        EXPECT_EQ(int(stored().size()), int(before.size()) + result.imported);
        // The polygons just imported belong to the state that a later refused file must leave
        // alone: after the Japanese areas that is three polygons, the one stored at the start and
        // two more.
        before = stored();
    }
}

// Follows one real file in detail: the description of its fields, the padded Shift_JIS names, the
// anchor, and the split of its vertices into rings.
TEST_F(PolygonFileImportTest, JapaneseAreasAreStoredWithRingsAnchorAndShiftJisNames) {
    const PolygonFile file = open(fixtureFolder() + "/ogr2osm/japanese.shp");
    ASSERT_EQ(file.fields.size(), 5u);
    EXPECT_EQ(file.fields[3].name, "N03_004");
    EXPECT_EQ(file.fields[3].type, 'C');
    // The length is in bytes. The names below are padded to it: 茂原市 takes 6 bytes, so 14 spaces
    // follow.
    EXPECT_EQ(file.fields[3].length, 20);
    const PolygonFileImportResult result = import(file, 3);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.imported, 2);

    const std::vector<PolygonRecord> records = stored();
    ASSERT_EQ(records.size(), 2u);
    const PolygonRecord& first = records[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_TRUE(first.isPolygon);
    EXPECT_EQ(first.name, "大網白里町" + QString(10, ' '));
    EXPECT_EQ(records[1].name, "茂原市" + QString(14, ' '));
    EXPECT_EQ(first.style.fillColor, storedColor(0, 128, 255));
    // Worked by hand: the bounding box centre 140.3505695, 35.516100 and
    // the first vertex 140.329679, 35.547775.
    EXPECT_EQ(first.anchor, (MeshLocalPoint{"534022", 8046, 1932}));
    // The stored part count and the parts built from the vertices are checked apart, as either
    // could be wrong alone.
    ASSERT_EQ(first.partCount, 4);
    ASSERT_EQ(first.parts.size(), 4u);
    // The sizes are the gaps between the part starts 0, 2170, 2285 and 2297 and the vertex count
    // 2357: 2170, 115, 12 and 60.
    EXPECT_EQ(first.parts[0].size(), 2170u);
    EXPECT_EQ(first.parts[1].size(), 115u);
    EXPECT_EQ(first.parts[2].size(), 12u);
    EXPECT_EQ(first.parts[3].size(), 60u);
    // A degree is 120000 units of latitude and 80000 of longitude. 35.547775 gives 4265733, which
    // is 53 * 80000 + 2 * 10000 + 5733; 40.329679, the longitude less 100, gives 3226374, which is
    // 40 * 80000 + 2 * 10000 + 6374.
    EXPECT_EQ(first.parts[0][0], (MeshLocalPoint{"534022", 6374, 5733}));
    EXPECT_EQ(records[1].partCount, 1);
    EXPECT_EQ(records[1].parts.at(0).size(), 2953u);
    // The 2357 vertices of the first area and the 2953 of the second.
    EXPECT_EQ(polygonVertexCount(store), 5310);
}

TEST_F(PolygonFileImportTest, IdsContinueAfterTheStoredOnesAndNullShapesGetNone) {
    storeExisting(7);
    // Record 2 is a null shape: it gets no ID, but record 3 keeps its name.
    const QString path = writeShapefile(
        dir.path(), "areas", SHPT_POLYGON,
        {{square(139.7, 35.7, 0.01)}, {}, {square(139.8, 35.7, 0.01)}, {square(139.9, 35.7, 0.01)}},
        {{"名称", 10}}, {{"一"}, {"二"}, {"三"}, {"四"}});
    const PolygonFileImportResult result = import(open(path), 0);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.imported, 3);
    const std::vector<PolygonRecord> records = stored();
    ASSERT_EQ(records.size(), 10u);
    const QString pad(8, ' '); // two bytes of ten used
    // The seven stored polygons hold IDs 1 to 7 and take indexes 0 to 6, so the first new one is
    // at index 7 with ID 8.
    EXPECT_EQ(records[7].id, 8);
    EXPECT_EQ(records[7].name, "一" + pad);
    EXPECT_EQ(records[8].id, 9);
    // The name comes from the row of the record, not from a count of the shapes stored so far.
    // Counting those would give the second row's text here.
    EXPECT_EQ(records[8].name, "三" + pad);
    EXPECT_EQ(records[9].id, 10);
    EXPECT_EQ(records[9].name, "四" + pad);
    EXPECT_EQ(records[0].name, "既存1");
}

TEST_F(PolygonFileImportTest, PartsAreSplitAtTheirStartsAndNumberedFromOne) {
    // Two rings of five vertices each: part starts 0 and 5.
    const Part outer = square(139.70, 35.70, 0.02);
    // Lies within the outer ring, so it does not widen the bounding box from which the anchor is
    // taken.
    const Part inner = square(139.705, 35.705, 0.005);
    const QString path = writeShapefile(dir.path(), "ring", SHPT_POLYGON, {{outer, inner}});
    const PolygonFile file = open(path);
    EXPECT_FALSE(file.hasAttributes); // no .dbf: the caller asks whether to go on
    EXPECT_TRUE(file.fields.empty());
    // Asks for field 0 of a file that has no fields. The import still succeeds and the name is
    // empty.
    ASSERT_TRUE(import(file, 0).ok);
    EXPECT_EQ(polygonRecords(store).at(0).name, "");
    const std::optional<PolygonRecord> record = loadPolygon(store, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->partCount, 2);
    ASSERT_EQ(record->parts.size(), 2u);
    ASSERT_EQ(record->parts[0].size(), 5u);
    ASSERT_EQ(record->parts[1].size(), 5u);
    EXPECT_EQ(record->parts[0][1], meshPoint(35.72, 139.70));
    EXPECT_EQ(record->parts[1][0], meshPoint(35.705, 139.705));
    // The centre of the outer square: half of 0.02 degrees added to each coordinate of its corner.
    // In mesh units that is x 6800, y 5200 of mesh 533945.
    EXPECT_EQ(record->anchor, meshPoint(35.71, 139.71));

    // Vertices 0-4 are part 1, No 1-5; vertices 5 onward part 2 from No 1.
    std::vector<std::pair<int, int>> numbers;
    forEachPolygonVertex(store, [&numbers](const PolygonVertexRow& v) {
        numbers.emplace_back(v.part, v.number);
        return true;
    });
    EXPECT_EQ(numbers,
              (std::vector<std::pair<int, int>>{
                  {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}));
}

// The same two lines are imported once for each field and once with no field chosen, to see how
// the text of the table becomes a name.
TEST_F(PolygonFileImportTest, TextFieldsKeepPaddingAndNumbersAreTrimmed) {
    const QString path = dir.filePath("names.shp");
    // Written without fields, so that the table can be made below with number fields, which
    // writeShapefile does not offer.
    writeShapefile(dir.path(), "names", SHPT_ARC,
                   {{{{139.7, 35.7}, {139.71, 35.71}}}, {{{139.7, 35.7}, {139.72, 35.7}}}});
    DBFHandle dbf = DBFCreate(QFile::encodeName(dir.filePath("names.dbf")).constData());
    DBFAddField(dbf, "LABEL", FTString, 10, 0);
    DBFAddField(dbf, "COUNT", FTInteger, 6, 0);
    DBFAddField(dbf, "RATE", FTDouble, 8, 2);
    DBFWriteStringAttribute(dbf, 0, 0, "abc");
    DBFWriteIntegerAttribute(dbf, 0, 1, 42);
    DBFWriteDoubleAttribute(dbf, 0, 2, 1.5);
    DBFWriteStringAttribute(dbf, 1, 0, cp932::encode("ｶﾅ漢字")->constData());
    DBFWriteIntegerAttribute(dbf, 1, 1, -7);
    DBFWriteDoubleAttribute(dbf, 1, 2, 12.25);
    DBFClose(dbf);

    const PolygonFile file = open(path);
    EXPECT_FALSE(file.isPolygon);
    ASSERT_EQ(file.fields.size(), 3u);
    EXPECT_EQ(file.fields[1].type, 'N');
    EXPECT_EQ(file.fields[2].type, 'N'); // shapelib writes reals as 'N' with decimals
    EXPECT_EQ(file.fields[2].decimals, 2);
    const struct {
        int field;
        QStringList names;
    } cases[] = {
        {0, {"abc       ", "ｶﾅ漢字    "}}, // ｶﾅ are one byte each: 6 of 10 bytes
        {1, {"42", "-7"}},
        {2, {"1.50", "12.25"}},
        {-1, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Empties the tables between the rounds, as the names of all stored polygons are collected
        // below.
        ASSERT_TRUE(removeAllPolygons(store));
        ASSERT_TRUE(import(file, c.field).ok);
        QStringList names;
        for (const PolygonRecord& r : polygonRecords(store))
            names << r.name;
        EXPECT_EQ(names, c.names);
    }
}

// First the mapping from a declared code page to a decoding, then one file that declares UTF-8,
// read from end to end. An empty declaration falls back to code page 932, and a line break after
// the name does no harm.
TEST_F(PolygonFileImportTest, DeclaredCodePagesChooseTheDecoding) {
    const struct {
        QByteArray codePage;
        DbfEncoding encoding;
    } cases[] = {
        {"", DbfEncoding::Cp932},          {"LDID/19", DbfEncoding::Cp932},
        {"LDID/87", DbfEncoding::Cp932},   {"932", DbfEncoding::Cp932},
        {"Shift_JIS", DbfEncoding::Cp932}, {"UTF-8", DbfEncoding::Utf8},
        {"utf8\r\n", DbfEncoding::Utf8},   {"65001", DbfEncoding::Utf8},
        {"LDID/3", DbfEncoding::Latin1},   {"ISO-8859-1", DbfEncoding::Latin1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dbfEncodingOf(c.codePage), c.encoding) << c.codePage.toStdString();

    // A .cpg beside the table is honoured.
    const QString path =
        writeShapefile(dir.path(), "utf", SHPT_ARC, {{{{139.7, 35.7}, {139.71, 35.71}}}});
    // The field name and the text are written as UTF-8 bytes, so they come out right only if the
    // .cpg is followed for both.
    DBFHandle dbf = DBFCreate(QFile::encodeName(dir.filePath("utf.dbf")).constData());
    DBFAddField(dbf, QString("名前").toUtf8().constData(), FTString, 12, 0);
    DBFWriteStringAttribute(dbf, 0, 0, QString("東京都").toUtf8().constData());
    DBFClose(dbf);
    QFile cpg(dir.filePath("utf.cpg"));
    ASSERT_TRUE(cpg.open(QIODevice::WriteOnly));
    cpg.write("UTF-8");
    // Closing flushes the buffered text to the file. It has to happen before the shapefile is
    // opened, since the declaration is looked for then.
    cpg.close();
    const PolygonFile file = open(path);
    ASSERT_EQ(file.fields.size(), 1u);
    EXPECT_EQ(file.fields[0].name, "名前");
    ASSERT_TRUE(import(file, 0).ok);
    // The padding counts the bytes of the table's own encoding: three characters of three bytes in
    // UTF-8 leave 3 of the 12 bytes, where code page 932 would leave 6.
    EXPECT_EQ(polygonRecords(store).at(0).name, "東京都" + QString(3, ' '));
}

TEST_F(PolygonFileImportTest, TheWorldDatumMovesAnchorAndVerticesByTheDatumTable) {
    // Mesh 533945 with world-datum corners about 12 seconds off the Tokyo ones.
    datum.load({{"533945", 1, 354500, 1393730, 354511.6, 1393718.4},
                {"533945", 2, 354000, 1393730, 354011.5, 1393718.0},
                {"533945", 3, 354500, 1394500, 354511.8, 1394448.3},
                {"533945", 4, 354000, 1394500, 354011.4, 1394448.2}});
    // Both ends lie within mesh 533945, the one mesh the table covers. The centre of their box is
    // latitude 35.705, longitude 139.71, used for the anchor below.
    const Part line = {{139.70, 35.70}, {139.72, 35.71}};
    const PolygonFile file = open(writeShapefile(dir.path(), "line", SHPT_ARC, {{line}}));
    // Works out the expected place through the datum table itself, which replaces the two texts in
    // place. Fifteen significant digits keep the text close enough to the number that the rounding
    // to mesh units is not disturbed.
    auto tokyo = [this](double latitude, double longitude) {
        QString lat = QString::number(latitude, 'g', 15);
        QString lon = QString::number(longitude, 'g', 15);
        EXPECT_TRUE(datum.jgdTextsToTokyo(lat, lon));
        return meshPoint(lat.toDouble(), lon.toDouble());
    };

    // One file is imported twice, so the record with ID 1 has the conversion and the one with ID 2
    // the positions as read.
    ASSERT_TRUE(import(file, -1, true).ok);
    ASSERT_TRUE(import(file, -1, false).ok);
    const std::vector<PolygonRecord> records = stored();
    ASSERT_EQ(records.size(), 2u);
    const PolygonRecord& world = records[0];
    EXPECT_EQ(world.anchor, tokyo(35.705, 139.71));
    EXPECT_EQ(world.parts.at(0),
              (std::vector<MeshLocalPoint>{tokyo(35.70, 139.70), tokyo(35.71, 139.72)}));
    const PolygonRecord& asRead = records[1];
    EXPECT_EQ(asRead.anchor, meshPoint(35.705, 139.71));
    EXPECT_EQ(asRead.parts.at(0),
              (std::vector<MeshLocalPoint>{meshPoint(35.70, 139.70), meshPoint(35.71, 139.72)}));
    // Without this, a table that moved nothing would pass the checks above, since their expected
    // values come from the same table.
    EXPECT_NE(world.anchor, asRead.anchor);
}

TEST_F(PolygonFileImportTest, DamagedShapefilesAreRefusedAndChangeNothing) {
    storeExisting(2);
    const std::vector<PolygonRecord> before = stored();
    const QString japanese = fixtureFolder() + "/ogr2osm/japanese";
    // Copies just the extensions named. The parts left out make the case, or are then written by
    // the test with damaged contents.
    auto copy = [this, &japanese](const QString& name, const QStringList& extensions) {
        for (const QString& ext : extensions)
            QFile::copy(japanese + "." + ext, dir.filePath(name + "." + ext));
        return dir.filePath(name + ".shp");
    };
    auto cut = [](const QString& path, qint64 size) {
        QFile file(path);
        EXPECT_TRUE(file.resize(size));
    };

    const QString shortHeader = copy("short", {"shp"});
    cut(shortHeader, 99);
    const QString noIndex = copy("noindex", {"shp", "dbf"});
    const QString truncated = copy("truncated", {"shp", "shx", "dbf"});
    // The first record ends at byte 37880: 100 of file header, 8 of record header, 44 of fixed
    // fields, 4 starts of 4 bytes and 2357 points of 16. At 40000 it is therefore whole and the
    // cut falls in the second. The index is intact, so the file still opens.
    cut(truncated, 40000); // the second record is cut off
    const QString badDbf = copy("baddbf", {"shp", "shx"});
    QFile dbf(dir.filePath("baddbf.dbf"));
    ASSERT_TRUE(dbf.open(QIODevice::WriteOnly));
    dbf.write("not a table");
    dbf.close();
    const QString badPrj = copy("badprj", {"shp", "shx", "dbf"});
    QFile prj(dir.filePath("badprj.prj"));
    ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
    prj.write("PROJCS[broken");
    prj.close();
    // Far larger than any coordinate system text: refused, not read as none.
    const QString hugePrj = copy("hugeprj", {"shp", "shx", "dbf"});
    QFile huge(dir.filePath("hugeprj.prj"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(QByteArray(70 * 1024, ' '));
    huge.close();

    const struct {
        QString path;
        QString openError;   // contained in the message of openPolygonFile
        QString importError; // for a file that opens: in the import's message
    } cases[] = {
        {shortHeader, kShortHeaderMessage, {}},
        {noIndex, ".shx", {}},
        {badDbf, ".dbf", {}},
        {badPrj, ".prj", {}},
        {hugePrj, "ファイル「hugeprj.prj」を読み込めません。", {}},
        {dir.filePath("missing.shp"), "読み込めません", {}},
        {truncated, {}, "2 件目"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        const std::optional<PolygonFile> file = openPolygonFile(c.path, &error);
        // An empty openError means that the file must open and fail in the import instead, as the
        // truncated one does when its records are read.
        if (!c.openError.isEmpty()) {
            EXPECT_FALSE(file);
            EXPECT_TRUE(error.contains(c.openError)) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(file) << error.toStdString();
        const PolygonFileImportResult result = import(*file);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.error.contains(c.importError)) << result.error.toStdString();
    }
    // One comparison after the loop covers the whole list. It also shows that the undamaged first
    // record of the truncated file was not stored by itself.
    EXPECT_EQ(stored(), before);
}

TEST_F(PolygonFileImportTest, AProjectedShapefileIsTurnedIntoDegreesOfItsDatum) {
    // Metres of the Tokyo-datum plane rectangular system IX, whose origin
    // lies at 36 degrees north, 139 degrees 50 minutes east.
    const QString path = writeShapefile(dir.path(), "plane", SHPT_ARC, {{{{0, 0}, {1000, 2000}}}});
    QFile prj(dir.filePath("plane.prj"));
    ASSERT_TRUE(prj.open(QIODevice::WriteOnly));
    // The .prj is what tells that the numbers are metres. Without it the vertices would be read as
    // degrees.
    prj.write(wktOfEpsg(30169));
    prj.close();
    const PolygonFile file = open(path);
    // False, not empty: the file does declare its datum, and that is the Tokyo one.
    EXPECT_EQ(file.declaresWorldDatum, std::optional<bool>(false));
    ASSERT_TRUE(import(file).ok);
    const std::optional<PolygonRecord> record = loadPolygon(store, 1);
    ASSERT_TRUE(record);
    // 36 degrees is 4320000 units, exactly 54 * 80000, so y is 0. 39 degrees 50 minutes, the
    // longitude less 100, is 3186666.7 units: 39 * 80000 + 6 * 10000 + 6667 after rounding.
    EXPECT_EQ(record->parts.at(0).at(0), (MeshLocalPoint{"543906", 6667, 0}));
    EXPECT_NEAR(record->parts.at(0).at(1).y, 2164, 10);
}

TEST_F(PolygonFileImportTest, AStopFromTheProgressStoresNothing) {
    std::vector<Shape> shapes;
    // The squares are half as wide as the step between them, so they do not overlap, and the last
    // one still lies on Japan's meshes.
    for (int i = 0; i < 250; ++i)
        shapes.push_back({square(139.0 + 0.001 * i, 35.0, 0.0005)});
    const PolygonFile file = open(writeShapefile(dir.path(), "many", SHPT_POLYGON, shapes));
    EXPECT_EQ(file.recordCount, 250);

    std::vector<int> reports;
    const PolygonFileImportResult stopped = import(file, -1, false, [&reports](int n) {
        reports.push_back(n);
        // Goes on after the report at 100 and stops at the one at 200, so the stop comes when many
        // records have already been read.
        return n < 200;
    });
    EXPECT_FALSE(stopped.ok);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(reports, (std::vector<int>{100, 200}));
    EXPECT_EQ(polygonCount(store), 0);
    EXPECT_EQ(polygonVertexCount(store), 0);

    // The same file then imports whole with IDs from 1 onward, which shows that the stop left
    // nothing behind to get in its way.
    const PolygonFileImportResult whole = import(file, -1, false, [](int) { return true; });
    ASSERT_TRUE(whole.ok);
    EXPECT_EQ(whole.imported, 250);
    EXPECT_EQ(polygonVertexCount(store), 250 * 5);
}

TEST_F(PolygonFileImportTest, GeoJsonFeaturesImportWithTheirNames) {
    const QString path = dir.filePath("areas.geojson");
    QFile json(path);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"type": "FeatureCollection", "features": [
  {"type": "Feature", "properties": {"名前": "皇居", "番号": 1},
   "geometry": {"type": "Polygon", "coordinates": [[[139.75, 35.68], [139.76, 35.68],
      [139.76, 35.69], [139.75, 35.68]]]}},
  {"type": "Feature", "properties": {"名前": null, "番号": 2}, "geometry": null},
  {"type": "Feature", "properties": {"名前": "二つの島", "番号": 3},
   "geometry": {"type": "MultiPolygon", "coordinates": [
      [[[139.0, 34.0], [139.1, 34.0], [139.1, 34.1], [139.0, 34.0]]],
      [[[139.2, 34.2], [139.3, 34.2], [139.3, 34.3], [139.2, 34.2]]]]}}]})");
    json.close();

    const PolygonFile file = open(path);
    EXPECT_TRUE(file.isPolygon);
    // The feature without a geometry counts as a record here, though the import below skips it.
    EXPECT_EQ(file.recordCount, 3);
    EXPECT_EQ(file.declaresWorldDatum, std::optional<bool>(true)); // GeoJSON is WGS 84
    ASSERT_EQ(file.fields.size(), 2u);
    EXPECT_EQ(file.fields[0].name, "名前");
    EXPECT_EQ(file.fields[1].type, 'N');

    const PolygonFileImportResult result = import(file, 0);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.imported, 2);
    const std::vector<PolygonRecord> records = stored();
    ASSERT_EQ(records.size(), 2u);
    // Text from GeoJSON has no fixed width, so the name comes without the padding that names from
    // a .dbf keep.
    EXPECT_EQ(records[0].name, "皇居");
    // The file declares the world datum, but the choice passed to import() decides: it was left at
    // false, so the degrees are placed as read.
    EXPECT_EQ(records[0].anchor, meshPoint(35.685, 139.755));
    EXPECT_EQ(records[0].parts.at(0).at(2), meshPoint(35.69, 139.76));
    EXPECT_EQ(records[1].id, 2);
    EXPECT_EQ(records[1].name, "二つの島");
    // The two polygons of a MultiPolygon become two parts of one stored polygon, not two records.
    EXPECT_EQ(records[1].partCount, 2);
    EXPECT_EQ(records[1].parts.at(1).at(0), meshPoint(34.2, 139.2));
    // The anchor is the centre of the box around both islands, longitude 139.0 to 139.3 and
    // latitude 34.0 to 34.3. It lies on neither of them.
    EXPECT_EQ(records[1].anchor, meshPoint(34.15, 139.15));
}

TEST_F(PolygonFileImportTest, GeoJsonOfPointsOrMixedKindsIsRefused) {
    const struct {
        // The geometries of one file, separated by a bar, which does not occur in the JSON itself.
        const char* geometries;
        QString error;
    } cases[] = {
        {R"({"type": "Point", "coordinates": [139.7, 35.7]})", kShapeTypeMessage},
        {R"({"type": "LineString", "coordinates": [[139.7, 35.7], [139.8, 35.8]]}|
           {"type": "Polygon", "coordinates": [[[139.7, 35.7], [139.8, 35.7], [139.8, 35.8],
              [139.7, 35.7]]]})",
         "混在"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath("refused.geojson");
        QFile json(path);
        // Both cases write to the same path, so the text of the earlier one is cut away first.
        ASSERT_TRUE(json.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray features;
        for (const QByteArray& geometry : QByteArray(c.geometries).split('|')) {
            if (!features.isEmpty())
                features += ',';
            features += R"({"type": "Feature", "properties": {}, "geometry": )" + geometry + "}";
        }
        json.write(R"({"type": "FeatureCollection", "features": [)" + features + "]}");
        json.close();
        QString error;
        EXPECT_FALSE(openPolygonFile(path, &error));
        EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
}

TEST_F(PolygonFileImportTest, AProjectedGeoPackageLayerIsTurnedIntoDegrees) {
    // Lines in the JGD2011 plane rectangular system IX (EPSG:6677), whose
    // origin (0, 0) lies at 36 degrees north, 139 degrees 50 minutes east.
    const QString path = dir.filePath("lines.gpkg");
    // The drivers have to be registered before one can be looked up by name. Calling it again
    // later does no harm.
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName("GPKG");
    ASSERT_TRUE(driver);
    GDALDatasetH dataset =
        GDALCreate(driver, QFile::encodeName(path).constData(), 0, 0, 0, GDT_Unknown, nullptr);
    ASSERT_TRUE(dataset);
    OGRSpatialReferenceH plane = OSRNewSpatialReference(nullptr);
    ASSERT_EQ(OSRImportFromEPSG(plane, 6677), OGRERR_NONE);
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, "道路", plane, wkbLineString, nullptr);
    // Gives up the reference taken above. The layer keeps what it needs of the coordinate system.
    OSRDestroySpatialReference(plane);
    ASSERT_TRUE(layer);
    OGRFieldDefnH nameField = OGR_Fld_Create("路線名", OFTString);
    OGR_L_CreateField(layer, nameField, TRUE);
    OGR_Fld_Destroy(nameField);
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(feature, 0, "国道１号");
    OGRGeometryH line = OGR_G_CreateGeometry(wkbLineString);
    OGR_G_AddPoint_2D(line, 0, 0);
    OGR_G_AddPoint_2D(line, 1000, 2000); // 1 km east, 2 km north
    // The feature takes over the geometry, so the line must not be destroyed here as well. The
    // feature itself stays with the test, which destroys it once it is written.
    OGR_F_SetGeometryDirectly(feature, line);
    ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
    OGR_F_Destroy(feature);
    // Closing writes out what GDAL still holds, so the layer can then be read back from the file.
    GDALClose(dataset);

    const PolygonFile file = open(path);
    EXPECT_FALSE(file.isPolygon);
    EXPECT_EQ(file.layerName, "道路");
    EXPECT_EQ(file.declaresWorldDatum, std::optional<bool>(true));
    ASSERT_EQ(file.fields.size(), 1u);
    EXPECT_EQ(file.fields[0].name, "路線名");

    // With an empty datum table the degrees stay as they come from the plane.
    const PolygonFileImportResult result = import(file, 0, true);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const std::optional<PolygonRecord> record = loadPolygon(store, 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->name, "国道１号");
    ASSERT_EQ(record->parts.size(), 1u);
    ASSERT_EQ(record->parts[0].size(), 2u);
    EXPECT_EQ(record->parts[0][0], (MeshLocalPoint{"543906", 6667, 0}));
    // 2 km north is about 0.018 degrees (2160 units), 1 km east about 0.011
    // degrees (890 units).
    const MeshLocalPoint& end = record->parts[0][1];
    EXPECT_EQ(end.meshCode, "543906");
    EXPECT_NEAR(end.y, 2164, 10);
    EXPECT_NEAR(end.x, 6667 + 888, 10);
}

} // namespace

namespace {

TEST(FileCoordinateSystemTest, DeclaredDatumsAndProjectionsAreRecognised) {
    const struct {
        QByteArray wkt;
        // False expects fromWkt to return no value, which is different from a system that can be
        // read but names no datum known here.
        bool readable;
        std::optional<bool> worldDatum;
        bool projected;
    } cases[] = {
        {"", true, std::nullopt, false},
        {wktOfEpsg(4301), true, false, false},        // Tokyo
        {wktOfEpsg(4612), true, true, false},         // JGD2000
        {wktOfEpsg(6668), true, true, false},         // JGD2011
        {wktOfEpsg(4326), true, true, false},         // WGS 84
        {wktOfEpsg(4267), true, std::nullopt, false}, // NAD27: the user chooses
        {wktOfEpsg(30169), true, false, true},        // Tokyo / Japan Plane Rectangular CS IX
        {wktOfEpsg(2451), true, true, true},          // JGD2000 / Japan Plane Rectangular CS IX
        // The ESRI form a .prj holds.
        {R"(GEOGCS["GCS_Tokyo",DATUM["D_Tokyo",SPHEROID["Bessel_1841",6377397.155,299.1528128]],)"
         R"(PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])",
         true, false, false},
        {"PROJCS[broken", false, std::nullopt, false},
        // Only WKT is read: neither a file name nor a code is followed.
        {"EPSG:4326", false, std::nullopt, false},
        {"/etc/passwd", false, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wkt.left(60).toStdString());
        const std::optional<FileCoordinateSystem> system = FileCoordinateSystem::fromWkt(c.wkt);
        ASSERT_EQ(system.has_value(), c.readable);
        // Nothing can be asked of a text that was rightly refused. The assertion before it has
        // already compared this with the table.
        if (!system)
            continue;
        EXPECT_EQ(system->declaresWorldDatum(), c.worldDatum);
        EXPECT_EQ(system->isProjected(), c.projected);
    }

    // The Tokyo plane's origin lies at 36 N, 139 50' E of the Tokyo datum.
    std::vector<FilePoint> origin = {{0, 0}};
    // toGeographic replaces the points in place: metres go in, and degrees come out with the
    // longitude as x and the latitude as y.
    ASSERT_TRUE(FileCoordinateSystem::fromWkt(wktOfEpsg(30169))->toGeographic(origin));
    EXPECT_NEAR(origin[0].x, 139 + 50.0 / 60, 1e-9);
    EXPECT_NEAR(origin[0].y, 36, 1e-9);
}

} // namespace
