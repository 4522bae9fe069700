// The survey-data search: one or two conditions on one census item, every
// typed value bound, and the CSV of the result.
#include "core/cp932_codec.h"
#include "core/parameter_file.h"
#include "search/survey_data_search.h"
#include "search/survey_data_window.h"
#include "test_databases.h"
#include "test_support.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace m27;
using test::appendRow;

namespace {

// Volumes are stored as text but must be compared as numbers: as text, 8000 would come after
// 10000. The third section has an empty C_A3_11 and E10, so comparisons on them find it only when
// an empty value is asked for; it does not count as 0 under < 9000.
const TableStore& surveyStore() {
    static const auto fixture = test::filledDatabases([](TableStore& w) {
        const struct {
            const char* section;
            const char* volume; // C_A3_11, a number item stored as text
            const char* note;   // F11, a text item searched by part
            const char* level;  // E10, a text item compared
        } rows[] = {{"13300010010", "12000", "a%b工事", "1.25"},
                    {"13300010020", "8000", "O'Hare", "0.90"},
                    {"13300010030", "", "axb", ""},
                    {"13300010040", "10000", "", "2.00"}};
        for (const auto& r : rows)
            appendRow(w, "CMH27KAS",
                      {{"A01", r.section},
                       {"A06", 3},
                       {"A07", 1},
                       {"C_A3_11", r.volume},
                       {"F11", r.note},
                       {"E10", r.level}});
    });
    return fixture->store;
}

// textKind picks the way of searching: 0 compares as a number, 1 looks for part of a text, 2
// compares as text. The fourth field name is not a column and carries SQL, so a request for it has
// to fail.
ParameterTable surveyParameters() {
    const struct {
        int textKind;
        const char* field;
        const char* name;
    } items[] = {{0, "C_A3_11", "昼間12時間交通量"},
                 {1, "F11", "備考"},
                 {2, "E10", "混雑度"},
                 {0, "A01 FROM CMH27KAS; --", "壊れた項目"}};
    ParameterTable table;
    for (const auto& item : items) {
        ParameterRow row;
        // Numbers run from 1 because the count is taken before the row is added; 0 is left to mean
        // no item.
        row.number = table.count() + 1;
        row.textKind = item.textKind;
        row.fieldName = item.field;
        row.itemName = item.name;
        table.rows << row;
    }
    return table;
}

// row is the 1-based item number, and the defaults make a search with one condition.
DataSearchRequest request(int row, DataCondition first, ConditionJoin join = ConditionJoin::None,
                          DataCondition second = {}) {
    return {row, first, join, second};
}

// The first column of a result row is the section number. The order of the rows is kept, so the
// cases check it too.
QStringList sectionsOf(const DataSearchResult& result) {
    QStringList sections;
    for (const QStringList& row : result.rows)
        sections << row.front();
    return sections;
}

} // namespace

TEST(SurveyDataSearch, ConditionsFindTheirSectionsWithTypedTextNeverBecomingSql) {
    // An operator is its position in the list =, ≠, <, >, ≦, ≧, counted from 0, so 5 is ≧. The
    // value -1 means none is chosen, as for a search by part.
    const auto gte = [](const char* v) { return DataCondition{5, v}; };
    const struct {
        const char* what;
        DataSearchRequest request;
        QStringList expected;
    } cases[] = {
        {"number ≧ 10000", request(1, gte("10000")), {"13300010010", "13300010040"}},
        {"number < 9000 or ≧ 12000",
         request(1, {2, "9000"}, ConditionJoin::Or, gte("12000")),
         {"13300010010", "13300010020"}},
        {"number ≧ 9000 and ≠ 12000",
         request(1, gte("9000"), ConditionJoin::And, {1, "12000"}),
         {"13300010040"}},
        {"number > 10000", request(1, {3, "10000"}), {"13300010010"}},
        {"number = 8000.0", request(1, {0, "8000.0"}), {"13300010020"}},
        {"empty value: empty field", request(1, {0, ""}), {"13300010030"}},
        {"text by part, % taken literally", request(2, {-1, "a%b"}), {"13300010010"}},
        {"a quote is a character", request(2, {-1, "O'H"}), {"13300010020"}},
        {"text compared", request(3, {4, "1.25"}), {"13300010010", "13300010020"}},
        {"nothing matches", request(3, {0, "' OR '1'='1"}), {}},
    };
    // Both joins can be followed on the volumes: < 9000 or ≧ 12000 takes 8000 and 12000 but leaves
    // out 10000, while ≧ 9000 and ≠ 12000 keeps only 10000. The part search for a%b must miss axb,
    // which a wildcard % would match.
    for (const auto& c : cases) {
        const DataSearchResult result =
            searchSurveyData(surveyStore(), surveyParameters(), c.request);
        // Finding nothing is still a success; ok is false for a request that cannot be searched.
        EXPECT_TRUE(result.ok) << c.what;
        EXPECT_EQ(sectionsOf(result), c.expected) << c.what;
    }
}

TEST(SurveyDataSearch, ConditionsThatCannotBeSearchedAreRefused) {
    const struct {
        const char* what;
        DataSearchRequest request;
    } cases[] = {
        {"no item", request(0, {0, "1"})},
        {"no operator", request(1, {-1, "1"})},
        {"a word for a number", request(1, {0, "abc"})},
        {"second condition without operator", request(1, {0, "1"}, ConditionJoin::And, {-1, "2"})},
        {"a field the table lacks", request(4, {0, "1"})},
    };
    for (const auto& c : cases) {
        const DataSearchResult result =
            searchSurveyData(surveyStore(), surveyParameters(), c.request);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(result.rows.empty()) << c.what;
    }
    EXPECT_FALSE(itemUsesComparison(surveyParameters(), 2));
    EXPECT_TRUE(itemUsesComparison(surveyParameters(), 1));
}

TEST(SurveyDataSearch, CsvLinesEndWithTheSeparator) {
    const DataSearchResult result =
        searchSurveyData(surveyStore(), surveyParameters(), request(1, {5, "10000"}));
    // Each line, the header too, ends in a comma before CRLF, and the searched item names the
    // fourth column.
    EXPECT_EQ(surveyDataCsv(result.itemName, result.rows),
              "基本区間番号,道種,路線,昼間12時間交通量,\r\n"
              "13300010010,3,1,12000,\r\n"
              "13300010040,3,1,10000,\r\n");
}

TEST(SurveyDataWindow, SearchListsLocatesAndWritesWhatItFound) {
    test::RecordedMessages messages;
    const ParameterTable parameters = surveyParameters();
    SurveyDataWindow window;
    window.setStore(&surveyStore());
    window.setParameters(&parameters);
    window.setStartUpComplete(true);
    QStringList located;
    QObject::connect(&window, &SurveyDataWindow::locateRequested,
                     [&](const QString& s) { located << s; });

    // Nothing searched yet: neither locating nor output.
    window.locateCurrent();
    EXPECT_EQ(messages.lastText(), kNotSearchedMessage);

    // The empty item entry cannot be searched.
    window.search();
    EXPECT_EQ(messages.lastText(), kBadConditionsMessage);

    // A text item hides the operators and searches by part.
    window.itemChoice().setCurrentIndex(2);
    // The window is never shown, so isVisible() would be false for any child; isHidden() tells
    // whether the widget itself was hidden.
    EXPECT_TRUE(window.firstComparison().isHidden());
    window.firstValue().setText("b");
    window.search();
    // The letter b occurs in a%b工事 and axb but not in O'Hare or the empty note.
    EXPECT_EQ(window.model().rows().size(), 2u);
    EXPECT_EQ(window.statusText(), "2 区間ヒットしました。");
    EXPECT_EQ(window.searchedItem(), "備考");

    // No row was picked, so the first one found is the current row.
    window.locateCurrent();
    EXPECT_EQ(located, QStringList{"13300010010"});

    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    // Takes the place of a file dialog, which would wait for a user, and checks the name proposed
    // from the item.
    window.chooseOutputFile = [&](const QString& proposed) {
        EXPECT_EQ(proposed, "備考.csv");
        return path;
    };
    window.writeOutput();
    EXPECT_EQ(messages.lastText(), "出力が終了しました。");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so CRLF and the CP932 bytes are compared
    // exactly.
    EXPECT_EQ(file.readAll(), *cp932::encode("基本区間番号,道種,路線,備考,\r\n"
                                             "13300010010,3,1,a%b工事,\r\n"
                                             "13300010030,3,1,axb,\r\n"));

    // No match: the message, and the list of the last search is gone.
    window.firstValue().setText("存在しない");
    window.search();
    EXPECT_EQ(messages.lastText(), kNoMatchMessage);
    // An empty item shows that the earlier hits for 備考 no longer count as the current search.
    EXPECT_TRUE(window.searchedItem().isEmpty());
}
