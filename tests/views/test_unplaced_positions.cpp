// The unplaced-section table: registering, deleting and emptying ask and
// report as the user expects, and the output file is written as laid out;
// the window forwards its buttons and grid clicks.
#include "core/user_message.h"
#include "data/table_store.h"
#include "test_databases.h"
#include "test_support.h"
#include "views/unplaced_positions.h"
#include "views/unplaced_positions_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <utility>

using namespace m27;
using namespace m27::test;

namespace {

// Both numbers are in the stored, eleven-digit form: "123" typed by a user must end up as this
// one. It also sorts before kOther, which the file and grid order checks rely on.
const QString kKnown = QStringLiteral("00000000123");
const QString kOther = QStringLiteral("13100010010");
// What "999" becomes once padded; SetUp writes no section row for it, so it stands for a number
// the census does not have.
const QString kNotASection = QStringLiteral("00000000999");

// Records every message and answers the questions in turn from a script;
// a question beyond the script is answered No.
class ScriptedAnswers {
public:
    // The installed handler captures this object's address, so the object must stay where it was
    // built; that is why copying is deleted. The handler it replaces is kept for the destructor.
    explicit ScriptedAnswers(std::deque<bool> answers = {}) : answers_(std::move(answers)) {
        previous_ = setUserMessageHandler([this](MessageKind kind, const QString& text) {
            messages.push_back({kind, text});
            // Messages other than questions take nothing from the script, so a warning or a notice
            // between two questions cannot shift the answers.
            if (kind != MessageKind::Question)
                return true;
            if (answers_.empty())
                return false;
            const bool answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    // Puts back the handler found at construction. Instances must therefore end in the reverse
    // order of their creation, or an outdated handler would stay installed; the tests use inner
    // blocks for this.
    ~ScriptedAnswers() { setUserMessageHandler(std::move(previous_)); }
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // Keeps the order of arrival, so comparing the whole list checks the wording, the number and
    // the sequence of one kind of message at once.
    QStringList texts(MessageKind kind) const {
        QStringList list;
        for (const auto& [k, text] : messages)
            if (k == kind)
                list << text;
        return list;
    }

    // All kinds together in order of arrival, for tests that must show that nothing else was said.
    std::vector<std::pair<MessageKind, QString>> messages;

private:
    std::deque<bool> answers_;
    UserMessageHandler previous_;
};

// Two census sections, the first of them with an approximate point, and a
// store open on them as the viewer opens it (the table writable).
class UnplacedPositionsTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running on databases that were not made. The
    // rows are written before the store is opened on them.
    void SetUp() override {
        ASSERT_TRUE(databases.ok());
        databases.fill([](TableStore& w) {
            for (const QString& s : {kKnown, kOther})
                appendRow(w, "CMH27SERCH", {{"SCT_NO", s}});
            // Only kOther gets a point. kKnown stays a valid section without one, which serves
            // both as a new registration and as a deletion that must be refused. Every test starts
            // from one row in this table.
            appendRow(w, "SCTUNPOS",
                      {{"SCT_NO", kOther}, {"M2_CODE", "533946"}, {"SV_X", 100}, {"SV_Y", 200}});
        });
        ASSERT_TRUE(databases.open(store).ok);
    }

    // The record of a section as stored, "" when there is none.
    QString stored(const QString& sectionNo) const {
        // The lookup takes the key as it is stored, so callers pass the padded number. The columns
        // are joined with slashes: the row from SetUp reads "533946/100/200", and one comparison
        // covers the whole record.
        const std::optional<TableRow> row = store.find("SCTUNPOS", {sectionNo});
        if (!row)
            return {};
        return row->text("M2_CODE") + u'/' + row->text("SV_X") + u'/' + row->text("SV_Y");
    }

    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the store is open on these databases.
    TestDatabases databases;
    TableStore store;
};

TEST_F(UnplacedPositionsTest, RegisteringPadsTheNumberAndReadsTheCoordinatesAsNumbers) {
    ScriptedAnswers answers;
    // The section number is typed without its zeros. "1234" is stored as it stands, while "12x" is
    // no number and becomes 0 without the registration being refused.
    EXPECT_TRUE(registerUnplacedPosition(store, "123", "533945", "1234", "12x"));
    EXPECT_EQ(stored(kKnown), QStringLiteral("533945/1234/0"));
    // No question is expected because this section had no point yet; only an existing record leads
    // to the overwrite question.
    EXPECT_TRUE(answers.texts(MessageKind::Question).isEmpty());
    EXPECT_EQ(answers.texts(MessageKind::Information), QStringList{kKnown + " を登録しました。"});
    EXPECT_EQ(store.rowCount("SCTUNPOS"), 2);
}

TEST_F(UnplacedPositionsTest, AnUnknownSectionIsRefusedWithAWarning) {
    ScriptedAnswers answers;
    EXPECT_FALSE(registerUnplacedPosition(store, "999", "533945", "1", "2"));
    // Fatal, because the next lines index the first message. A size of one also shows that no
    // question and no success notice came with the warning.
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].first, MessageKind::Warning);
    EXPECT_EQ(
        answers.messages[0].second,
        QStringLiteral("以下のエラーがあるため、登録できません。\r\n\r\n存在しない基本区間番号"));
    EXPECT_EQ(stored(kNotASection), QString());
    EXPECT_EQ(store.rowCount("SCTUNPOS"), 1);
}

TEST_F(UnplacedPositionsTest, RegisteringAgainOverwritesOnlyWhenTheUserAgrees) {
    const QString question = QStringLiteral("登録済みの基本区間です。\r\n上書きしますか？");
    {
        // The block ends this script, and restores the handler, before the next one is installed.
        // Its No must leave the row from SetUp untouched and give no success notice.
        ScriptedAnswers answers({false});
        EXPECT_FALSE(registerUnplacedPosition(store, kOther, "533947", "5", "6"));
        EXPECT_EQ(answers.texts(MessageKind::Question), QStringList{question});
        EXPECT_TRUE(answers.texts(MessageKind::Information).isEmpty());
        EXPECT_EQ(stored(kOther), QStringLiteral("533946/100/200"));
    }
    ScriptedAnswers answers({true});
    EXPECT_TRUE(registerUnplacedPosition(store, kOther, "533947", "5", "6"));
    EXPECT_EQ(answers.texts(MessageKind::Question), QStringList{question});
    EXPECT_EQ(stored(kOther), QStringLiteral("533947/5/6"));
    // Still one row: agreeing replaces the record under its key and does not add a second one.
    EXPECT_EQ(store.rowCount("SCTUNPOS"), 1);
}

TEST_F(UnplacedPositionsTest, DeletingAsksFirstAndRefusesAnUnregisteredSection) {
    const QString question = QStringLiteral("基本区間番号：") + kOther +
                             QStringLiteral(" を削除します。\r\n\r\nよろしいですか？");
    {
        ScriptedAnswers answers({false});
        EXPECT_FALSE(deleteUnplacedPosition(store, kOther));
        EXPECT_EQ(answers.texts(MessageKind::Question), QStringList{question});
        EXPECT_EQ(stored(kOther), QStringLiteral("533946/100/200"));
    }
    {
        // Known as a section, but without a point.
        ScriptedAnswers answers({true});
        // The script holds a Yes that must stay unused: the check for an existing point comes
        // before the question. The warning quotes the padded number although "123" was passed.
        EXPECT_FALSE(deleteUnplacedPosition(store, "123"));
        EXPECT_TRUE(answers.texts(MessageKind::Question).isEmpty());
        EXPECT_EQ(answers.texts(MessageKind::Warning),
                  QStringList{QStringLiteral("未登録の基本区間番号です。削除できません。\r\n\r\n"
                                             "基本区間番号：") +
                              kKnown});
    }
    ScriptedAnswers answers({true});
    EXPECT_TRUE(deleteUnplacedPosition(store, kOther));
    EXPECT_EQ(answers.texts(MessageKind::Information), QStringList{kOther + " を削除しました。"});
    EXPECT_EQ(store.rowCount("SCTUNPOS"), 0);
}

TEST_F(UnplacedPositionsTest, DeletingAllNeedsTwoYesAnswers) {
    {
        // Adds a second row, so that a refusal leaves two and the last case has more than one
        // record to remove.
        ScriptedAnswers answers;
        ASSERT_TRUE(registerUnplacedPosition(store, "123", "533945", "1", "2"));
    }
    // The cases share one store, so their order matters: both refusals expect two rows left, and
    // the case that empties the table must come last. A No to the first question ends the matter
    // after one question; a Yes leads to the second.
    const struct {
        std::deque<bool> answers;
        int questions;
        qint64 rowsLeft;
    } cases[] = {{{false}, 1, 2}, {{true, false}, 2, 2}, {{true, true}, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers.size());
        ScriptedAnswers answers(c.answers);
        // The result is true only in the case that empties the table; a refusal at either question
        // gives false.
        EXPECT_EQ(deleteAllUnplacedPositions(store), c.rowsLeft == 0);
        EXPECT_EQ(answers.texts(MessageKind::Question).size(), c.questions);
        EXPECT_EQ(store.rowCount("SCTUNPOS"), c.rowsLeft);
        if (c.rowsLeft == 0) {
            EXPECT_EQ(
                answers.texts(MessageKind::Question),
                QStringList({QStringLiteral("全てのデータを削除します。\r\n\r\nよろしいですか？"),
                             QStringLiteral("本当に削除してよろしいですか？")}));
            EXPECT_EQ(answers.texts(MessageKind::Information),
                      QStringList{QStringLiteral("全てのデータをを削除しました。")});
        }
    }
}

TEST_F(UnplacedPositionsTest, OutputListsTheRecordsInKeyOrderInCodePage932) {
    ScriptedAnswers answers({true});
    // Appended after the other, listed before it.
    ASSERT_TRUE(registerUnplacedPosition(store, "123", "533945", "7", "-8"));
    const std::optional<QString> text = unplacedPositionsCsv(store);
    ASSERT_TRUE(text);
    // Each record ends in a comma before its line break, the heading does not. The -8 shows that a
    // negative coordinate keeps its sign.
    EXPECT_EQ(*text, QStringLiteral("基本区間番号,メッシュ,Ｘ座標,Ｙ座標\r\n"
                                    "00000000123,533945,7,-8,\r\n"
                                    "13100010010,533946,100,200,\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    ASSERT_TRUE(writeUnplacedPositionsFile(store, path));
    QFile file(path);
    // Opened without the Text flag, so that the CR LF line ends are compared as they were written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Compared as raw bytes, because a comparison of decoded text would not show which encoding
    // the file was written in.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("8aee967b8be68ad494d48d862c")));
    EXPECT_TRUE(bytes.endsWith("533946,100,200,\r\n"));
}

TEST_F(UnplacedPositionsTest, AFileThatCannotBeWrittenIsReported) {
    ScriptedAnswers answers;
    QTemporaryDir dir;
    // The folder "missing" does not exist and is not created by the writer, so the file cannot be
    // opened; one error message and a false result are expected.
    const QString path = dir.filePath("missing/out.csv");
    EXPECT_FALSE(writeUnplacedPositionsFile(store, path));
    EXPECT_EQ(answers.texts(MessageKind::Error).size(), 1);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(UnplacedPositions, CountTextAndSectionNumber) {
    EXPECT_EQ(unplacedCountText(0), QStringLiteral("登録数： 0 区間"));
    EXPECT_EQ(unplacedCountText(12), QStringLiteral("登録数： 12 区間"));
    // Shorter numbers are filled with zeros on the left to eleven digits; one that already has
    // eleven comes back unchanged.
    EXPECT_EQ(unplacedSectionNumber("123"), QStringLiteral("00000000123"));
    EXPECT_EQ(unplacedSectionNumber("13100010010"), QStringLiteral("13100010010"));
}

TEST_F(UnplacedPositionsTest, WindowForwardsButtonsAndGridClicks) {
    UnplacedPositionsWindow window;
    // Setting the store is enough to fill the grid and the count; the checks that follow need no
    // show().
    window.setStore(&store);
    EXPECT_EQ(window.grid().rowCount(), 1);
    EXPECT_EQ(window.countLabel().text(), QStringLiteral("登録数： 1 区間"));

    // The point picked on the map goes into the mesh and coordinate fields.
    window.setPoint("533945", 4321, 56);
    window.sectionField().setText("123");
    {
        ScriptedAnswers answers;
        window.registerButton().click();
        EXPECT_EQ(answers.texts(MessageKind::Information),
                  QStringList{kKnown + " を登録しました。"});
    }
    EXPECT_EQ(stored(kKnown), QStringLiteral("533945/4321/56"));
    ASSERT_EQ(window.grid().rowCount(), 2);
    // The new record is in the first row although it was added last: the refreshed grid is in key
    // order, which puts kOther in row 1 for the clicks below.
    EXPECT_EQ(window.grid().item(0, 0)->text(), kKnown);
    EXPECT_EQ(window.countLabel().text(), QStringLiteral("登録数： 2 区間"));

    // A click copies the row into the fields; a double-click asks for the map
    // to be centred on its world point.
    window.sectionField().clear();
    // Emptied first, so that the values checked next can only have come from the click.
    window.meshField().clear();
    // The signal is emitted directly, without a pointer event. The column is 2, yet the whole row
    // must reach the fields.
    emit window.grid().cellClicked(1, 2);
    EXPECT_EQ(window.sectionField().text(), kOther);
    EXPECT_EQ(window.meshField().text(), QStringLiteral("533946"));
    EXPECT_EQ(window.xField().text(), QStringLiteral("100"));
    EXPECT_EQ(window.yField().text(), QStringLiteral("200"));
    QStringList located;
    QObject::connect(&window, &UnplacedPositionsWindow::locateRequested,
                     [&](const QString& mesh, qint64 x, qint64 y) {
                         located << QStringLiteral("%1 %2 %3").arg(mesh).arg(x).arg(y);
                     });
    emit window.grid().cellDoubleClicked(1, 0);
    // Mesh 533946: X = 39 * 80000 + 6 * 10000 + 100, Y = 53 * 80000 + 4 * 10000 + 200.
    EXPECT_EQ(located, QStringList{QStringLiteral("533946 3180100 4280200")});

    // Output: the file chosen, then opened only when the user asks for it.
    QTemporaryDir dir;
    QString proposed;
    QStringList opened;
    // Replacing this function and the next keeps the test from waiting on a file dialog or
    // starting another program, and records what the window passes to them.
    window.chooseOutputFile = [&](const QString& name) {
        proposed = name;
        return dir.filePath("positions.csv");
    };
    window.openOutputFile = [&](const QString& path) { opened << path; };
    // Both rounds write the same path, the second over the first. Only the Yes of the second may
    // open the file, so a single entry is expected in the list afterwards.
    for (bool show : {false, true}) {
        ScriptedAnswers answers({show});
        window.outputButton().click();
        EXPECT_EQ(answers.texts(MessageKind::Question),
                  QStringList{QStringLiteral("出力したデータを表示しますか？")});
    }
    EXPECT_EQ(proposed, QStringLiteral("未設定区間の位置.csv"));
    EXPECT_EQ(opened, QStringList{dir.filePath("positions.csv")});
    EXPECT_TRUE(QFile::exists(dir.filePath("positions.csv")));

    {
        // One Yes is enough for a single record, while the button for all records needs the two
        // scripted below. The grid and the count must follow each deletion.
        ScriptedAnswers answers({true});
        window.deleteButton().click();
    }
    EXPECT_EQ(window.grid().rowCount(), 1);
    {
        ScriptedAnswers answers({true, true});
        window.deleteAllButton().click();
    }
    EXPECT_EQ(window.grid().rowCount(), 0);
    EXPECT_EQ(window.countLabel().text(), QStringLiteral("登録数： 0 区間"));
}

} // namespace

TEST_F(UnplacedPositionsTest, ATableThatCannotBeReadIsSaidInPlaceOfTheCount) {
    TableStore writer;
    // A second, writable store drops the table underneath the fixture's store, which stays open;
    // the failure then shows when the window reads its rows.
    ASSERT_TRUE(databases.openWritable(writer).ok);
    ASSERT_TRUE(writer.execute(TableDatabase::DataFolder, "DROP TABLE SCTUNPOS").ok);
    UnplacedPositionsWindow window;
    window.setStore(&store);
    EXPECT_EQ(window.grid().rowCount(), 0);
    // An empty grid alone would look like a table without records, so the label must show the
    // failure and not a count of 0.
    EXPECT_EQ(window.countLabel().text(), kUnplacedReadFailure);
}
