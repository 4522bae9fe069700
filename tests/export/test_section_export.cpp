// The export of the sections of a range: the range check, the rows a range
// takes, and a stopped export that leaves no file behind.
#include "core/cp932_codec.h"
#include "core/parameter_file.h"
#include "export/section_export.h"
#include "export/section_export_window.h"
#include "test_databases.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// 250 sections over prefectures 13 and 27, road kinds 1 and 3, routes 1-5.
const TableStore& exportStore() {
    // Built on the first call and kept for the rest of the run, so the tests share one store of
    // 250 sections. It is handed out as const, and the counts in the tests rely on it staying
    // unchanged.
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        for (int i = 0; i < 250; ++i) {
            // The first 150 sections belong to prefecture 13 and the last 100 to 27. Even numbers
            // get road kind 3 and odd ones kind 1, while the route runs through 1 to 5.
            const int pref = i < 150 ? 13 : 27;
            const int kind = i % 2 == 0 ? 3 : 1;
            const int route = 1 + i % 5;
            // Two digits of prefecture, one of road kind, four of route and four of running number
            // make the eleven digits. For i = 152 this is 27, 3, 0003 and 0152, so 27300030152.
            const QString section = QStringLiteral("%1%2%3%4")
                                        .arg(pref)
                                        .arg(kind)
                                        .arg(route, 4, 10, QLatin1Char('0'))
                                        .arg(i, 4, 10, QLatin1Char('0'));
            // Both tables get the same section number, which ties the two rows together. The
            // prefecture is stored as a field only in this one.
            appendRow(w, "CMH27SERCH",
                      {{"SCT_NO", section}, {"PREF", pref}, {"DR_CD", kind}, {"RSN_NO", route}});
            appendRow(w, "CMH27KAS",
                      {{"A01", section}, {"A06", kind}, {"A07", route}, {"A04", "名称"}});
        }
    });
    return fixture->store;
}

// Title and field name are the same here, so the header line shows the field names. The order
// matters: the range test reads the route from the third column, A07.
ParameterTable exportParameters() {
    ParameterTable table;
    for (const char* field : {"A01", "A06", "A07", "A04"}) {
        ParameterRow row;
        row.fieldName = field;
        row.itemName = field;
        table.rows << row;
    }
    return table;
}

// A file that cannot be opened reads as empty text, so a missing export fails the comparison that
// follows.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? cp932::decode(file.readAll()) : QString();
}

} // namespace

// The arguments are first and last prefecture, first and last road kind, then the two routes as
// typed. Equal ends are a valid range. One call can return several messages, with prefecture and
// road kind ahead of the route, and an empty route gives the number message without a range
// message.
TEST(SectionExport, RangeChecksCollectEveryMessageInOrder) {
    EXPECT_TRUE(exportRangeErrors(0, 46, 0, 8, "1", "9999").isEmpty());
    EXPECT_EQ(exportRangeErrors(5, 4, 0, 0, "0", "10"),
              (QStringList{"都道府県の範囲指定が間違っています。",
                           "路線番号は整数および0以上を入力してください。"}));
    EXPECT_EQ(exportRangeErrors(0, 0, 2, 1, "500", "20"),
              (QStringList{"道路種別の範囲指定が間違っています。",
                           "路線番号の範囲指定が間違っています。"}));
    EXPECT_EQ(exportRangeErrors(0, 0, 0, 0, "", "20"),
              QStringList{"路線番号は整数および0以上を入力してください。"});
    // The messages are joined by line ends below an empty line, with no line end after the last
    // one.
    EXPECT_EQ(exportRangeMessage({"a", "b"}),
              "以下のエラーにより実行できませんでした。\r\n修正後、再度実行してください。\r\n"
              "\r\na\r\nb");
}

TEST(SectionExport, TheRangeTakesItsSectionsInRouteOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    const ParameterTable parameters = exportParameters();
    ExportRange range;
    range.firstPrefecture = range.lastPrefecture = 27;
    range.firstRoadKind = range.lastRoadKind = 3;
    range.firstRoute = 2;
    range.lastRoute = 3;
    const ExportResult result = exportSections(exportStore(), parameters, range, {}, path);
    ASSERT_TRUE(result.written) << result.error.toStdString();
    const QStringList lines = fileText(path).split("\r\n", Qt::SkipEmptyParts);
    // An ASSERT, since the lines below read the front of the list and would have nothing to
    // compare without any records.
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.front(), sectionCsvHeader(SectionCsvLayout::BasicSections, parameters, ","));
    QStringList routes;
    for (int i = 1; i < lines.size(); ++i) {
        // A plain split is enough because the fixture has no commas or quotes inside its values.
        const QStringList fields = lines[i].split(',');
        EXPECT_TRUE(fields[0].startsWith("273")) << lines[i].toStdString();
        routes << fields[2];
    }
    // Route 2 before route 3; 100 sections of prefecture 27, kind 3 in half,
    // two routes of five.
    EXPECT_EQ(routes.count("2") + routes.count("3"), lines.size() - 1);
    // Of the numbers 150 to 249, the even ones on route 2 end in 6 and those on route 3 end in 2.
    // That is ten of each, so 20 lines.
    EXPECT_EQ(lines.size() - 1, 20);
    // Sorting as text equals sorting by number here only because the routes have a single digit.
    EXPECT_TRUE(std::is_sorted(routes.begin(), routes.end()));
    EXPECT_EQ(result.counters.sections, 20);
    EXPECT_EQ(result.counters.lines, 20);

    // With the user items asked for and none stored, every line ends with the
    // separator.
    ExportOptions options;
    // The second export writes to the same path and replaces the first. mid(1) leaves out the
    // header, so only the records are checked for the closing separator.
    options.userItems = true;
    ASSERT_TRUE(exportSections(exportStore(), parameters, range, options, path).written);
    for (const QString& line : fileText(path).split("\r\n", Qt::SkipEmptyParts).mid(1))
        EXPECT_TRUE(line.endsWith(',')) << line.toStdString();
}

TEST(SectionExport, AStoppedExportLeavesTheOldFileAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    {
        // The inner block closes the file before the export starts, so that its content is on disk
        // and no open handle stands in the way of replacing it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    int reports = 0;
    // A default range takes the whole store. The first report comes after 200 of the 250 sections,
    // and returning false from it ends the export, so there is no second report. The old content
    // is still there afterwards, which means the target is not touched before the export is
    // complete.
    const ExportResult result = exportSections(exportStore(), exportParameters(), ExportRange{}, {},
                                               path, [&](const ExportProgress& progress) {
                                                   ++reports;
                                                   EXPECT_EQ(progress.examined, 200);
                                                   EXPECT_EQ(progress.total, 250);
                                                   return false; // the stop button
                                               });
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fileText(path), "old");

    // Run to its end, the whole range is written.
    const ExportResult whole = exportSections(exportStore(), exportParameters(), ExportRange{}, {},
                                              path, [](const ExportProgress&) { return true; });
    EXPECT_TRUE(whole.written);
    EXPECT_EQ(whole.counters.sections, 250);
    // The header and 250 records each end with a line end, the last one included.
    EXPECT_EQ(fileText(path).count("\r\n"), 251);
}

TEST(SectionExportWindow, RefusesABadRangeAndStopsWhenAsked) {
    // Records the texts of the message boxes, so the test can read them through lastText().
    test::RecordedMessages messages;
    const ParameterTable parameters = exportParameters();
    SectionExportWindow window;
    // The window is given pointers to the store and the parameters. Both are made before it and so
    // outlive it.
    window.setStore(&exportStore());
    window.setParameters(&parameters);
    window.setChoices({"13：東京都", "27：大阪府"}, {"1:高速", "2:x", "3:一般国道"});
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    int asked = 0;
    // Stands in for the file dialog. Counting the calls shows that a refused range ends the run
    // before a file is asked for.
    window.chooseOutputFile = [&](const QString& proposed) {
        ++asked;
        EXPECT_EQ(proposed, "交通調査基本区間データ.csv");
        return path;
    };

    // The end before the start, and no route: one box, both messages.
    window.firstPrefecture().setCurrentIndex(1);
    window.lastPrefecture().setCurrentIndex(0);
    window.firstRoute().setText("");
    window.run();
    EXPECT_EQ(messages.lastText(),
              exportRangeMessage({"都道府県の範囲指定が間違っています。",
                                  "路線番号は整数および0以上を入力してください。"}));
    EXPECT_EQ(asked, 0);

    // The stop button during a run: no file, and the window says so.
    window.firstPrefecture().setCurrentIndex(0);
    window.lastPrefecture().setCurrentIndex(1);
    window.firstRoute().setText("1");
    // Called while the run is going on, so stop() takes effect in the middle of the export, as a
    // press of the button would.
    window.progressShown = [&] { window.stop(); };
    window.run();
    EXPECT_EQ(window.messageText(), "出力は中断されました。");
    EXPECT_FALSE(QFile::exists(path));

    // Run to its end: every section of the range and the closing box.
    window.progressShown = {};
    // The callback was cleared first; otherwise this run would stop again. The range still covers
    // both prefectures, and the count of 250 shows that no section is left out.
    window.run();
    EXPECT_EQ(window.messageText(), "出力は終了しました。");
    EXPECT_EQ(window.countText(), "出力区間数：250    出力レコード数：250");
    EXPECT_EQ(messages.lastText(), "出力が終了しました。");
    EXPECT_TRUE(QFile::exists(path));

    // The hours choice belongs to the hourly layout, the user items to the
    // basic one.
    window.chooseLayout(SectionCsvLayout::HourlyTraffic);
    // isHidden() tells whether a widget was hidden itself. isVisible() would be no use here, as it
    // is false for every child of a window that was never shown.
    EXPECT_FALSE(window.hoursChoice().isHidden());
    EXPECT_TRUE(window.userItemsBox().isHidden());
}
