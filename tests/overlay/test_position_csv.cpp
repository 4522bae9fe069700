// Position markers as CSV: the export read back by the import, the datum of
// the file, the checks of every line, files with and without a header line.
#include "core/cp932_codec.h"
#include "core/datum_table.h"
#include "overlay/position_csv.h"
#include "overlay_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Each test works on its own tables through import(), which writes the text to a file and reads it
// back with `datum`. That table stays empty unless a test loads it.
class PositionCsvTest : public test::UserTablesTest {
protected:
    PositionImportResult import(const QString& text, const PositionImportOptions& options,
                                const PositionImportProgress& progress = {}) {
        return importPositionMarkers(store, writeFile(text), options, datum, progress);
    }
    void save(const PositionMarker& marker) {
        ASSERT_TRUE(savePositionMarker(store, marker.key, marker));
    }
    // Lists the markers by key and loads each one again by that key. The fixed order lets tests
    // compare whole vectors before and after an import.
    std::vector<PositionMarker> allMarkers() {
        std::vector<PositionMarker> markers;
        for (const PositionMarker& m : positionMarkers(store, MarkerOrder::ByKey))
            markers.push_back(*loadPositionMarker(store, m.key));
        return markers;
    }

    DatumTable datum;
};

// The first flag reads the style columns from the file, the second takes positions as world datum,
// and the last member is the style given to markers when the columns are not read.
const PositionImportOptions kWithStyles{true, false, {}};

// The name is part of the key, so two markers at one position with different names are separate.
// Style and items keep their defaults.
PositionMarker marker(const QString& mesh, int x, int y, const QString& name) {
    PositionMarker m;
    m.key = {mesh, x, y, name};
    return m;
}

QStringList messagesOf(const ImportErrorList& list) {
    QStringList messages;
    for (const ImportErrorRow& row : list.rows)
        messages << row.message;
    return messages;
}

TEST_F(PositionCsvTest, AnExportedFileImportsBackToTheSameMarkers) {
    // Names and values only code page 932 holds (髙, ①, ～), a quote, the
    // corners of a mesh and every style field away from its default.
    PositionMarker first = marker("533945", 5000, 2500, "髙島屋①");
    first.style = {12,
                   storedColor(1, 2, 3),
                   "ＭＳ 明朝",
                   "1010",
                   10,
                   storedColor(0, 128, 255),
                   int(MarkerShape::Square),
                   true};
    // The markers differ in their items: the first has both, the second lacks 備考 and the third has
    // none. The export must still give every line the same columns.
    first.items = {{"交通量", "12000"}, {"備考", "計画中～"}};
    PositionMarker second = marker("533945", 0, 9999, "O'Hare");
    second.style.shape = int(MarkerShape::Triangle);
    second.items = {{"交通量", "800"}};
    const PositionMarker third = marker("644142", 9999, 0, "札幌");
    for (const PositionMarker& m : {first, second, third})
        save(m);

    const QString path = dir.filePath("out.csv");
    const PositionExportResult exported = exportPositionMarkers(store, path);
    ASSERT_TRUE(exported.failure.isEmpty()) << exported.failure.toStdString();
    EXPECT_EQ(exported.written, 3);
    const QByteArray bytes = readBytes(path);
    const QStringList lines = cp932::decode(bytes).split("\r\n");
    // Splitting at CR LF leaves an empty last piece because the last line is terminated too.
    ASSERT_EQ(lines.size(), 5); // three markers, the header, and nothing after the last CR LF
    // Eleven fixed columns come first, then one for each item name found among the markers. Each
    // line ends with a comma.
    EXPECT_EQ(lines[0], "緯度,経度,位置名,ﾌｫﾝﾄｻｲｽﾞ,ﾌｫﾝﾄｶﾗｰ,ﾌｫﾝﾄ名,ﾌｫﾝﾄｽﾀｲﾙ,ﾎﾟｲﾝﾀｻｲｽﾞ,ﾎﾟｲﾝﾀｶﾗｰ,"
                        "ﾎﾟｲﾝﾀ形状,ﾎﾟｲﾝﾀ塗り潰し,交通量,備考,");
    // Key order; 533945 + (5000, 2500) is 35.6875 N, 139.6875 E.
    EXPECT_EQ(lines[1],
              "035.7499917,139.6250000,O'Hare,9,255,ＭＳ Ｐゴシック,0000,6,255,1,0,800,,");
    // Colours are written as one number with red in the lowest byte: (1, 2, 3) is 1 + 2 × 256 + 3
    // × 65536 = 197121, and (0, 128, 255) is 16744448.
    EXPECT_EQ(lines[2], "035.6875000,139.6875000,髙島屋①,12,197121,ＭＳ 明朝,1010,10,16744448,2,1,"
                        "12000,計画中～,");
    // The first 23 characters are the two coordinates of 11 characters each and the comma between
    // them.
    EXPECT_EQ(lines[3].left(23), "043.0000000,141.3749875");
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_TRUE(bytes.contains(*cp932::encode("髙島屋①"))); // not UTF-8

    // Over the markers themselves: every line replaces its own marker.
    const std::vector<PositionMarker> before = allMarkers();
    const PositionImportResult again = importPositionMarkers(store, path, kWithStyles, datum);
    EXPECT_TRUE(again.failure.isEmpty());
    // The counts are lines, added, updated and errors. The header line is included in the 4, so
    // three markers make four lines.
    EXPECT_EQ(again.errors.counts, (ImportCounts{4, 0, 3, 0}));
    EXPECT_EQ(allMarkers(), before);

    // Into empty tables: the same markers again, added.
    ASSERT_TRUE(removeAllPositionMarkers(store));
    const PositionImportResult fresh = importPositionMarkers(store, path, kWithStyles, datum);
    EXPECT_EQ(fresh.errors.counts, (ImportCounts{4, 3, 0, 0}));
    // Equality with the vector taken before the removal covers positions, styles and items, so the
    // file alone is enough to rebuild the markers.
    EXPECT_EQ(allMarkers(), before);
    EXPECT_EQ(positionImportSummary(fresh.errors.counts), "4件中 3件追加 0件更新しました。");
}

TEST_F(PositionCsvTest, PositionsRoundToSevenDecimalsThenToTheEvenWorldUnit) {
    // 35.0000375 N is 4200004.5 world units north: the even neighbour, 4200004,
    // is mesh row 4 and local Y 4. 35.00008751 counts as 35.0000875, 4200010.5.
    const PositionImportResult result =
        import("35.0000375,139,偶数\r\n35.00008751,139,七桁\r\n", {});
    EXPECT_EQ(result.errors.counts, (ImportCounts{2, 2, 0, 0}));
    const std::vector<PositionMarker> markers = allMarkers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].key, (PositionMarkerKey{"523940", 0, 4, "偶数"}));
    // Without the first rounding, 35.00008751 would be 4200010.5012 units and go up to 11. Cut to
    // seven decimals it is exactly halfway, and the even neighbour is 10.
    EXPECT_EQ(markers[1].key, (PositionMarkerKey{"523940", 0, 10, "七桁"}));
}

TEST_F(PositionCsvTest, AWorldDatumFileIsStoredAndExportedInTheTokyoDatum) {
    // Mesh 533945 with world-datum corners about 12 seconds off the Tokyo ones.
    datum.load({{"533945", 1, 354500, 1393730, 354511.6, 1393718.4},
                {"533945", 2, 354000, 1393730, 354011.5, 1393718.0},
                {"533945", 3, 354500, 1394500, 354511.8, 1394448.3},
                {"533945", 4, 354000, 1394500, 354011.4, 1394448.2}});
    QString tokyoLatitude = "035.7000000";
    QString tokyoLongitude = "139.7000000";
    // The conversion replaces both texts in place, so from here on they hold the Tokyo position
    // that the import is expected to reach.
    ASSERT_TRUE(datum.jgdTextsToTokyo(tokyoLatitude, tokyoLongitude));
    const PositionMarkerKey expected =
        meshPointOfLatLon(tokyoLatitude.toDouble(), tokyoLongitude.toDouble());

    const PositionImportOptions world{false, true, {}};
    EXPECT_EQ(import("35.7,139.7,世界\r\n", world).errors.counts, (ImportCounts{1, 1, 0, 0}));
    ASSERT_EQ(allMarkers().size(), 1u);
    const PositionMarkerKey stored = allMarkers()[0].key;
    // Compared field by field because the expected key has no name, while the stored one is named
    // 世界.
    EXPECT_EQ(stored.meshCode, expected.meshCode);
    EXPECT_EQ(stored.x, expected.x);
    EXPECT_EQ(stored.y, expected.y);
    // Read as Tokyo-datum positions the same texts land elsewhere.
    import("35.7,139.7,日本\r\n", {});
    // Mesh 533945 starts at 35.6666667 N, 139.625 E. So 35.7 lies 4000 units north of it and 139.7
    // lies 6000 units east.
    ASSERT_TRUE(loadPositionMarker(store, {"533945", 6000, 4000, "日本"}));
    // Guards against a conversion that moves nothing, which the comparison with `expected` alone
    // would not reveal.
    EXPECT_NE(std::make_pair(stored.x, stored.y), std::make_pair(6000, 4000));

    // The export does not convert back: the world marker's line holds the
    // Tokyo position.
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(exportPositionMarkers(store, path).failure.isEmpty());
    const QStringList lines = cp932::decode(readBytes(path)).split("\r\n");
    ASSERT_GE(lines.size(), 3);
    // Both markers share the mesh, and their order depends on the converted position, so the line
    // is found by its name.
    const QString worldLine = lines[1].contains("世界") ? lines[1] : lines[2];
    const QStringList fields = worldLine.split(',');
    // Within half a world unit, the step in which markers are kept.
    EXPECT_NEAR(fields[0].toDouble(), tokyoLatitude.toDouble(), 0.5 / 120000 + 1e-7);
    // A degree holds 120000 units northward and 80000 eastward. The added 1e-7 allows for the
    // seven decimals of the exported text.
    EXPECT_NEAR(fields[1].toDouble(), tokyoLongitude.toDouble(), 0.5 / 80000 + 1e-7);
}

TEST_F(PositionCsvTest, RejectedLinesAreListedWithEveryReasonAndChangeNothing) {
    // 35.7, 139.7 falls exactly on this key, so a bad line with the same position and name would
    // overwrite this marker if it were let through.
    const PositionMarker kept = marker("533945", 6000, 4000, "既存");
    save(kept);
    // Thirty characters, each two bytes in code page 932. One more character is refused in the
    // cases, while these thirty alone are accepted further down, so the limit counts characters.
    const QString name30(30, QChar(0x8DEF));
    // Messages are expected in the order of the checks. Text that is no number also counts as zero
    // and gives two messages, and 0.4 counts as zero as well. In the last case the missing style
    // fields read as 0: both sizes fail, while shape and fill accept 0.
    const struct {
        QString line;
        bool styles;
        QStringList messages;
    } cases[] = {
        {"0,139.7,既存", false, {"緯度で0が入力"}},
        {"35.7,0.4,既存", false, {"経度で0が入力"}},
        {"北緯,139.7,既存", false, {"緯度で0が入力", "緯度、経度が整数または実数以外"}},
        {"35.7,139.7東,既存", false, {"経度で0が入力", "緯度、経度が整数または実数以外"}},
        {"35.7,139.7,", false, {"位置名が未入力"}},
        {"35.7,139.7," + name30 + "x", false, {"位置名は30Byte以内で入力"}},
        {"35.7,139.7,既存,0,0,F,0,10,0,2,1", true, {"フォントサイズは1以上100未満で入力"}},
        {"35.7,139.7,既存,100,0,F,0,1,0,0,0", true, {"フォントサイズは1以上100未満で入力"}},
        {"35.7,139.7,既存,9,0,F,0,11,0,0,0", true, {"ポインタサイズは1以上10以下で入力"}},
        {"35.7,139.7,既存,9,0,F,0,6,0,3,0", true, {"ポインタ形状は0～2で入力"}},
        {"35.7,139.7,既存,9,0,F,0,6,0,0,-1", true, {"ポインタ塗り潰しは0～1で入力"}},
        {",,",
         true,
         {"緯度で0が入力", "経度で0が入力", "緯度、経度が整数または実数以外", "位置名が未入力",
          "フォントサイズは1以上100未満で入力", "ポインタサイズは1以上10以下で入力"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const PositionImportResult result =
            import(c.line + "\r\n", {c.styles, false, PositionMarkerStyle{}});
        EXPECT_EQ(messagesOf(result.errors), c.messages);
        // The last count is of messages, not of lines: the single line ",," yields six.
        EXPECT_EQ(result.errors.counts, (ImportCounts{1, 0, 0, int(c.messages.size())}));
        EXPECT_EQ(result.errors.kind, ImportErrorKind::PositionData);
        EXPECT_EQ(allMarkers(), std::vector<PositionMarker>{kept});
    }

    // Each row holds the line's latitude, longitude and name as read.
    const PositionImportResult mixed = import("35.7,139.7," + name30 +
                                                  "\r\n"
                                                  " 0 ,139.7,悪い\r\n"
                                                  "35.7,139.7,既存,9,0,F,0,6,0,0,0\r\n",
                                              {});
    // The thirty-character name is added, 既存 is updated and the line between them is refused, so a
    // bad line does not hold back its neighbours.
    EXPECT_EQ(mixed.errors.counts, (ImportCounts{3, 1, 1, 1}));
    ASSERT_EQ(mixed.errors.rows.size(), 1u);
    // The latitude keeps the blanks around the 0 as they stood in the file, and 2 is the line
    // number.
    EXPECT_EQ(mixed.errors.rows[0], (ImportErrorRow{" 0 ", "139.7", "悪い", 2, "緯度で0が入力"}));
}

TEST_F(PositionCsvTest, TheHeaderNamesTheItemsAndAnUpdateReplacesThem) {
    // Same position and name as the data line below, so the import has to update this marker
    // instead of adding one.
    PositionMarker old = marker("533945", 6000, 4000, "駅");
    old.style.shape = int(MarkerShape::Square);
    old.items = {{"乗降客", "5000"}, {"備考", "古い"}};
    save(old);

    // Item columns end at the first empty heading; empty values are not stored.
    const PositionImportResult result =
        import("緯度,経度,位置名,ﾌｫﾝﾄｻｲｽﾞ,ﾌｫﾝﾄｶﾗｰ,ﾌｫﾝﾄ名,ﾌｫﾝﾄｽﾀｲﾙ,ﾎﾟｲﾝﾀｻｲｽﾞ,ﾎﾟｲﾝﾀｶﾗｰ,ﾎﾟｲﾝﾀ形状,"
               "ﾎﾟｲﾝﾀ塗り潰し,備考,乗降客,,無視\r\n"
               "35.7,139.7,駅,11,65280,ＭＳ ゴシック,101,3,255,1,1,新しい,,x,y\r\n",
               kWithStyles);
    EXPECT_EQ(result.errors.counts, (ImportCounts{2, 0, 1, 0}));
    const std::optional<PositionMarker> updated = loadPositionMarker(store, old.key);
    ASSERT_TRUE(updated);
    // The font style 101 is filled up to four digits, 0101. Shape 1 is the triangle and fill 1
    // becomes true.
    EXPECT_EQ(updated->style, (PositionMarkerStyle{11, 65280, "ＭＳ ゴシック", "0101", 3, 255,
                                                   int(MarkerShape::Triangle), true}));
    // The old items are dropped as a whole. 乗降客 is empty in the file, so its stored 5000 does not
    // survive, and the y under 無視 lies beyond the empty heading.
    EXPECT_EQ(updated->items, (std::vector<PositionMarkerItem>{{"備考", "新しい"}}));
}

TEST_F(PositionCsvTest, WithoutAHeaderLineOneIsDataAndNoItemsAreRead) {
    PositionMarkerStyle chosen;
    chosen.pointerSize = 8;
    chosen.shape = int(MarkerShape::Square);
    chosen.fontName = "ＭＳ 明朝";
    // Without style columns the fourth field would be the first item.
    const PositionImportResult result =
        import("35.7,139.7,一行目,0,値\r\n35.71,139.71,二行目,9,0\r\n", {false, false, chosen});
    // Both lines are added, so the first was not taken for a header. The 9 in the second line is
    // not used as a font size either, since both markers get the chosen style.
    EXPECT_EQ(result.errors.counts, (ImportCounts{2, 2, 0, 0}));
    const std::vector<PositionMarker> markers = allMarkers();
    ASSERT_EQ(markers.size(), 2u);
    for (const PositionMarker& m : markers) {
        EXPECT_EQ(m.style, chosen);
        EXPECT_TRUE(m.items.empty());
    }
    // Counted in the table itself, which would also show item rows that belong to no marker.
    EXPECT_EQ(store.rowCount("TBProtItem"), 0);
}

TEST_F(PositionCsvTest, AStoppedImportStoresNothing) {
    QString text;
    for (int i = 0; i < kPositionImportProgressLines + 50; ++i)
        text += QString("35.7,139.7,地点%1\r\n").arg(i);
    int calls = 0;
    const PositionImportResult result = import(text, {}, [&calls](int lines) {
        ++calls;
        EXPECT_EQ(lines, kPositionImportProgressLines);
        // Returning false asks the import to stop. It happens at the first report, with 50 lines
        // still unread.
        return false;
    });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(calls, 1);
    // The lines handled before the stop are not kept either: an import is stored as a whole or not
    // at all.
    EXPECT_EQ(store.rowCount("TBProt"), 0);
    EXPECT_EQ(store.rowCount("TBProtItem"), 0);
}

TEST_F(PositionCsvTest, AStoppedOrFailedExportLeavesNoFile) {
    // Rows go straight into the table, with x making each key unique. 2001 is one more than the
    // 2000 at which the export reports, so the stop comes with one marker left.
    databases.fill([](TableStore& w) {
        for (int i = 0; i < 2001; ++i)
            test::appendRow(w, "TBProt",
                            {{"M2_CODE", "533945"}, {"SV_X", i}, {"SV_Y", 0}, {"P_NAME", "点"}});
    });
    const QString path = dir.filePath("out.csv");
    int calls = 0;
    const PositionExportResult stopped =
        exportPositionMarkers(store, path, [&calls](int written, int total) {
            ++calls;
            EXPECT_EQ(written, 2000);
            EXPECT_EQ(total, 2001);
            return false;
        });
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(QFile::exists(path));

    // A name that code page 932 cannot hold fails the export.
    ASSERT_TRUE(removeAllPositionMarkers(store));
    // The store accepts the name, so the failure arises when the line is encoded for the file. It
    // is the sole marker, which ties the failure to this name.
    save(marker("533945", 1, 1, "絵文字😀"));
    const PositionExportResult failed = exportPositionMarkers(store, path);
    EXPECT_FALSE(failed.failure.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
