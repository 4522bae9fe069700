// The three section CSV layouts against files whose bytes were typed by hand
// (tests/data/export), over a small fixture: a name with characters only code
// page 932 has, a comma and quotes inside a text, empty values, an estimated
// volume, a census history with gaps in its chain.
#include "core/cp932_codec.h"
#include "export/section_csv.h"
#include "test_databases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;

namespace {

// Header, records and expected files have to use the same separator, so the tests pass this one
// on. The direct checks of single fields further down split at a literal comma and depend on it as
// well.
const QString kSeparator = QStringLiteral(",");

// A file that cannot be opened is reported by name and gives empty bytes, so the comparison after
// it fails too. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
// returns a value.
QByteArray expectedBytes(const QString& name) {
    QFile file(QStringLiteral(M27_TEST_DATA_DIR "/export/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// What a window writes: the header, its line end, the records; read back as
// the bytes of the file.
QByteArray written(const QString& header, const QString& records) {
    // The folder is deleted when this object goes out of scope, so the bytes are read back before
    // the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    // The header comes without a line end and gets it here, while the records bring their own. A
    // second line end would show up as an empty line in the comparison.
    const cp932::WriteResult result = cp932::writeText(path, header + "\r\n" + records);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Line by line first, so that a difference is shown as text; then byte for
// byte.
void expectSameFile(const QByteArray& actual, const QByteArray& expected) {
    const QStringList a = cp932::decode(actual).split(QStringLiteral("\r\n"));
    const QStringList e = cp932::decode(expected).split(QStringLiteral("\r\n"));
    // The loop runs to the longer of the two files. value(i) gives an empty string past the end of
    // a list, so a missing or surplus line is shown against an empty one instead of reading out of
    // range.
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i)
        EXPECT_EQ(a.value(i).toStdString(), e.value(i).toStdString()) << "line " << i + 1;
    // Catches what the text comparison cannot tell apart, such as one more empty line at the end
    // or different bytes that decode to the same character.
    EXPECT_EQ(actual, expected);
}

// Each row pairs a column title with the census field that fills it. The titles are Japanese and
// need fromUtf8; the field names are plain ASCII. E10 is stored for section 13300200020 but not
// for 13300200010, so the last column also meets a missing value.
ParameterTable fourColumns() {
    ParameterTable table;
    const char* rows[][2] = {{"交通調査基本区間番号", "A01"},
                             {"路線名", "F11"},
                             {"昼間12時間自動車類交通量（合計）", "C_A3_11"},
                             {"混雑度", "E10"}};
    for (const auto& r : rows) {
        ParameterRow row;
        row.itemName = QString::fromUtf8(r[0]);
        row.fieldName = QString::fromLatin1(r[1]);
        table.rows.append(row);
    }
    return table;
}

// The first section is the start of a chain: its A01_H22 names the CMH22KAS row 13300200011, and
// the unit in that row leads on to TBKEINEN. The second section has no A01_H22, so nothing earlier
// can be reached from it. Changing one of these keys breaks the chain for the history test.
void fillCensus(TableStore& w) {
    test::appendRow(w, "CMH27KAS",
                    {{"A01", "13300200010"},
                     {"A01_H22", "13300200011"},
                     {"F11", "①号線㈱ｻﾝﾌﾟﾙ"},
                     {"C_A3_07", "10000"},
                     {"C_A3_10", "2345"},
                     {"C_A3_11", "12345"},
                     {"E11", "1.35"},
                     {"D06_1_1", "25.3"},
                     {"D06_2_1", "31.0"},
                     {"D06_2_2", "30.2"}});
    // The daytime volume is an estimate (C04 2): written as stored.
    test::appendRow(w, "CMH27KAS",
                    {{"A01", "13300200020"},
                     {"F11", "国道\"1\",号"},
                     {"C04", "2"},
                     {"C_A3_11", "1234"},
                     {"E10", "0.85"}});
    // The unit is stored here as 13 and 20, but in TBKEINEN as 00013 and 20 with three leading
    // spaces. The lookup has to bridge the two spellings, so keep them different.
    test::appendRow(w, "CMH22KAS",
                    {{"A01", "13300200011"},
                     {"C_A3_07", "9000"},
                     {"C_A3_10", "2000"},
                     {"C_A3_11", "11000"},
                     {"E11", "1.30"},
                     {"E10", "0.95"},
                     {"D06_1_1", "24.0"},
                     {"D06_1_2", "23.5"},
                     {"D06_2_2", "29.0"},
                     {"A39_1", "13"},
                     {"A39_3", "20"}});
    // FY2005 is found by the FY2010 unit, FY1999 is missing, FY1997 is found
    // with the key kept from FY2005 and has no volumes.
    test::appendRow(w, "TBKEINEN",
                    {{"NENDO", "H17"},
                     {"A39_1", "00013"},
                     {"A39_3", "   20"},
                     {"B_A04", "5000"},
                     {"B_A05", "800"},
                     {"B_A06", "3000"},
                     {"B_A07", "400"},
                     {"B_A08", "9200"},
                     {"DA03", "1.28"},
                     {"D09", "0.90"},
                     {"D05_1", "27.1"}});
    test::appendRow(w, "TBKEINEN",
                    {{"NENDO", "H09"}, {"A39_1", "00013"}, {"A39_3", "   20"}, {"D09", "0.80"}});
}

// The arguments are the parts that differ between the fixture's units; the rest is the same for
// each header row. A span of 1 makes a 12-hour unit and 2 a 24-hour unit.
void headerRow(TableStore& w, qint32 prefix, qint32 unit, int hk, int direction, int span,
               const char* weather) {
    test::appendRow(w, "CMH27TRFHED",
                    {{"THKSS", prefix},
                     {"KUKAN", unit},
                     {"HK", hk},
                     {"UD", direction},
                     {"DR_CD", 3},
                     {"RSN_NO", 20},
                     {"HF", span},
                     {"KNSK", "1"},
                     {"KOBETSU", "0"},
                     {"KNSKKKN", "13300200010"},
                     {"WZ", weather},
                     {"YYMMDD", "20150917"}});
}

// The volumes are passed as text so that an empty one can be stored, which a number could not
// express.
void hourRow(TableStore& w, qint32 prefix, qint32 unit, int hk, int direction, int hour,
             const char* small, const char* large, const char* all) {
    test::appendRow(w, "CMH27TRFDAT",
                    {{"THKSS", prefix},
                     {"KUKAN", unit},
                     {"HK", hk},
                     {"UD", direction},
                     {"HH", hour},
                     {"S_1", small},
                     {"S_2", large},
                     {"S_0", all}});
}

void fillHours(TableStore& w) {
    // A 12-hour unit; the header texts come from the outbound direction.
    headerRow(w, 13001, 20, 1, 1, 1, "1");
    // The weather differs from that of direction 1, so a header text taken from the wrong
    // direction changes the written file.
    headerRow(w, 13001, 20, 1, 2, 1, "2");
    headerRow(w, 13001, 20, 2, 1, 1, "1"); // a second survey: never written
    // Hour 7 has both directions, hours 8 and 99 only direction 1, and hour 18 only direction 2.
    // Hour 8 also has an empty volume. The sums therefore have to cope with a missing side as well
    // as a missing value.
    hourRow(w, 13001, 20, 1, 1, 7, "100", "20", "120");
    hourRow(w, 13001, 20, 1, 2, 7, "90", "10", "100");
    hourRow(w, 13001, 20, 1, 1, 8, "80", "", "80");
    hourRow(w, 13001, 20, 1, 1, 99, "5", "5", "10");
    hourRow(w, 13001, 20, 1, 2, 18, "50", "5", "55");
    // The volumes of the second survey are far larger than the others, so a sum that took them in
    // by mistake would be plainly off.
    hourRow(w, 13001, 20, 2, 1, 7, "999", "999", "999");
    // A 24-hour unit, its midnight hour stored as 24.
    headerRow(w, 13001, 30, 1, 1, 2, "1");
    // This unit has just two hours with data, one by night and one by day, so each total below can
    // be checked by hand.
    hourRow(w, 13001, 30, 1, 1, 24, "3", "1", "4");
    hourRow(w, 13001, 30, 1, 1, 12, "30", "10", "40");
}

// The filled databases are built once for the suite and shared by its tests, which get a const
// store and so cannot disturb each other. A test that needs other rows makes its own databases, as
// the one on user items does.
class SectionCsv : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // release() gives up the smart pointer's ownership; from here on TearDownTestSuite has to
        // delete the object.
        data_ = test::filledDatabases([](TableStore& w) {
                    fillCensus(w);
                    fillHours(w);
                }).release();
    }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    static const TableStore& store() { return data_->store; }
    // A section that is not found fails the test by name and yields an empty row, so the caller
    // goes on without dereferencing an empty optional.
    static TableRow census(const char* section) {
        const std::optional<TableRow> row = store().find("CMH27KAS", {section});
        EXPECT_TRUE(row.has_value()) << section;
        return row.value_or(TableRow());
    }
    static test::FilledDatabases* data_;
};

test::FilledDatabases* SectionCsv::data_ = nullptr;

} // namespace

// The same counters go through both calls and add up: two sections with one line each give {2, 2}.
TEST_F(SectionCsv, BasicSectionDataHasAColumnForEveryParameterRow) {
    const ParameterTable parameters = fourColumns();
    CsvCounters counters;
    QString records;
    for (const char* section : {"13300200010", "13300200020"})
        records += basicSectionCsvLine(parameters, census(section), kSeparator, counters);
    expectSameFile(
        written(sectionCsvHeader(SectionCsvLayout::BasicSections, parameters, kSeparator), records),
        expectedBytes("basic_sections.csv"));
    EXPECT_EQ(counters, (CsvCounters{2, 2}));
}

TEST_F(SectionCsv, HourlyTrafficOfATwelveHourUnit) {
    // Starting from values other than zero shows that the call adds to the counters and does not
    // reset them. One section makes 5 into 6, and 13 lines (twelve hours and the daytime total)
    // make 7 into 20.
    CsvCounters counters{5, 7};
    const QString records =
        hourlyTrafficCsvLines(store(), 13001, 20, HoursChoice::AsObserved, kSeparator, counters);
    expectSameFile(
        written(sectionCsvHeader(SectionCsvLayout::HourlyTraffic, {}, kSeparator), records),
        expectedBytes("hourly_traffic.csv"));
    EXPECT_EQ(counters, (CsvCounters{6, 20}));
}

// A daytime block has 13 lines, twelve hours and one total. A full day has 27, which is 24 hours
// followed by the daytime, night and day totals. Asking for 24-hour units passes over a 12-hour
// unit entirely.
TEST_F(SectionCsv, HourlyLinesFollowTheObservationSpanAndTheHoursChoice) {
    struct Case {
        const char* name;
        qint32 unit;
        HoursChoice hours;
        int lines; // 0: nothing written, nothing counted
        const char* lastLabel;
    };
    const Case cases[] = {
        {"24 hours as observed", 30, HoursChoice::AsObserved, 27, "日　計"},
        {"24 hours, daytime only", 30, HoursChoice::DaytimeOnly, 13, "昼間計"},
        {"24 hours, 24-hour units", 30, HoursChoice::AllDayOnly, 27, "日　計"},
        {"12 hours, 24-hour units", 20, HoursChoice::AllDayOnly, 0, ""},
        {"a unit without hourly data", 99, HoursChoice::AsObserved, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CsvCounters counters;
        const QString text =
            hourlyTrafficCsvLines(store(), 13001, c.unit, c.hours, kSeparator, counters);
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), c.lines);
        // A unit that yields no lines must not be counted as a section either.
        EXPECT_EQ(counters, (CsvCounters{c.lines > 0 ? 1 : 0, c.lines}));
        // The checks below take the first and last line, which an empty list does not have.
        if (c.lines == 0)
            continue;
        // Field 12, counted from zero, is the hour label; the volumes come after it.
        EXPECT_EQ(lines.last().section(',', 12, 12), QString::fromUtf8(c.lastLabel));
        // The label holds the character U+2010, not an ASCII minus. The escape takes exactly four
        // hex digits, so the final 8 is a character of its own. The day starts at hour 7, which
        // puts hour 24 at index 17.
        EXPECT_EQ(lines.first().section(',', 12, 12), QStringLiteral("7\u20108"));
        if (c.hours == HoursChoice::DaytimeOnly)
            continue;
        // Hour 24 is filed as the hour after midnight, the 18th row.
        EXPECT_EQ(lines[17].section(',', 12), QStringLiteral("0\u20101,3,1,4,,,,3,1,4"));
        EXPECT_EQ(lines[23].section(',', 12, 12), QStringLiteral("6\u20107"));
        // After the label come three volumes for direction 1, three for direction 2, which are
        // empty in this unit, and three for both together. Daytime has only hour 12 (30, 10, 40)
        // and the night only hour 24 (3, 1, 4), so the day total is 33, 11, 44.
        EXPECT_EQ(lines[24].section(',', 12), QStringLiteral("昼間計,30,10,40,,,,30,10,40"));
        EXPECT_EQ(lines[25].section(',', 12), QStringLiteral("夜間計,3,1,4,,,,3,1,4"));
        EXPECT_EQ(lines[26].section(',', 12), QStringLiteral("日　計,33,11,44,,,,33,11,44"));
    }
}

// Ten lines for two sections means five for each: FY2015, FY2010, FY2005, FY1999 and FY1997. A
// census that cannot be found keeps its line, even for the second section, whose chain has no
// earlier link at all.
TEST_F(SectionCsv, HistoryFollowsTheChainOfEarlierCensusesAndKeepsItsShape) {
    CsvCounters counters;
    QString records;
    for (const char* section : {"13300200010", "13300200020"})
        records += historyCsvLines(store(), census(section), kSeparator, counters);
    expectSameFile(written(sectionCsvHeader(SectionCsvLayout::History, {}, kSeparator), records),
                   expectedBytes("history.csv"));
    EXPECT_EQ(counters, (CsvCounters{2, 10}));
}

TEST_F(SectionCsv, FileNamesAndUserItems) {
    EXPECT_EQ(sectionCsvFileName(SectionCsvLayout::BasicSections),
              QStringLiteral("交通調査基本区間データ.csv"));
    EXPECT_EQ(sectionCsvFileName(SectionCsvLayout::HourlyTraffic),
              QStringLiteral("時間帯別交通量データ.csv"));
    EXPECT_EQ(sectionCsvFileName(SectionCsvLayout::History), QStringLiteral("経年データ.csv"));

    // Without user items a line that takes them ends with the separator.
    EXPECT_TRUE(userItemList(store()).isEmpty());
    EXPECT_EQ(userItemHeader(store(), kSeparator), QString());
    // Separate databases, because the shared store has to stay without user items for the checks
    // above.
    test::TestDatabases databases;
    databases.fill([](TableStore& w) {
        test::appendRow(w, "TBKKNHed", {{"ITEM_Name", "騒音"}});
        test::appendRow(w, "TBKKNHed", {{"ITEM_Name", "事故件数"}});
        test::appendRow(w, "TBKKNDat",
                        {{"SCT_NO", "13300200010"}, {"ITEM_Name", "騒音"}, {"ITEM_Dat", "68"}});
    });
    TableStore user;
    ASSERT_TRUE(databases.open(user).ok);
    const QStringList items = userItemList(user);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(userItemHeader(user, kSeparator), items.join(kSeparator));
    // The position is looked up, so the test does not depend on the order in which the item names
    // are listed.
    const int noise = int(items.indexOf(QStringLiteral("騒音")));
    const QString values = userItemValues(user, QStringLiteral("13300200010"), items, kSeparator);
    EXPECT_EQ(values.split(kSeparator).value(noise), QStringLiteral("68"));
    // Two items need one separator between them and none at the end. A section without values
    // still gets its two empty fields, which leaves a lone comma.
    EXPECT_EQ(values.count(kSeparator), 1);
    EXPECT_EQ(userItemValues(user, QStringLiteral("13300200020"), items, kSeparator),
              QStringLiteral(","));
}
