#include "core/cp932_codec.h"
#include "data/table_import.h"
#include "data/table_store.h"
#include "data/value_lookup.h"
#include "test_databases.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace m27;

namespace {

// Turns the UTF-8 literals of this source into QString; used for the Japanese texts.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// A data folder holding one row in the mesh-name table, and a user folder
// for the store that reads the result back.
class TableImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.ok());
        writeFile("old.csv", {"M2_CODE,MAP_NAME,LEN_BOTTOM,LEN_RIGHT", "533946,旧,100,200"});
        // The starting row goes in through the import itself, so if a plain import breaks, every
        // test of this fixture fails here.
        ASSERT_TRUE(import("DRM_11", "old.csv").ok);
    }

    // Writes the lines in code page 932, each ended by `lineEnd`.
    QString writeFile(const QString& name, const QStringList& lines,
                      const QByteArray& lineEnd = "\r\n") {
        QByteArray bytes;
        for (const QString& line : lines) {
            // A character that code page 932 lacks is reported as a test failure and its line is
            // written empty. EXPECT is used because ASSERT cannot stand in a function that returns
            // a value.
            const std::optional<QByteArray> encoded = cp932::encode(line);
            EXPECT_TRUE(encoded.has_value()) << line.toStdString();
            bytes += encoded.value_or(QByteArray()) + lineEnd;
        }
        return writeBytes(name, bytes);
    }
    QString writeBytes(const QString& name, const QByteArray& bytes) {
        const QString path = tree_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is closed when the function returns, so an import that follows sees all the
        // bytes.
        file.write(bytes);
        return path;
    }

    // The file is given by its name inside the temporary tree. Without `append` the import
    // replaces the rows of the table.
    TableImportResult import(const QString& table, const QString& file, bool append = false) {
        TableImportOptions options;
        options.append = append;
        return importTableIntoDataFolder(tree_.dataFolder(), table, tree_.filePath(file), options);
    }

    // Opens a new store on each call, so the rows come from the database as the import left it.
    // Returning true from the callback keeps the walk going to the end.
    std::vector<TableRow> rows(const QString& table) {
        TableStore store;
        const StoreOpenResult opened = tree_.open(store);
        EXPECT_TRUE(opened.ok) << opened.error.toStdString();
        std::vector<TableRow> all;
        store.walkFrom(table, {}, {}, [&](const TableRow& row) {
            all.push_back(row);
            return true;
        });
        return all;
    }

    void expectOnlyTheOldRow() {
        const auto now = rows("DRM_11");
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now[0].text("MAP_NAME"), s("旧"));
        EXPECT_EQ(now[0].integer("LEN_RIGHT"), 200);
    }

    test::TestDatabases tree_;
};

TEST_F(TableImportTest, ReplacesTheTableWithTheFileInAnyFieldOrder) {
    // Fields in another order, one left out, names in other case, a quoted
    // field with a comma and a doubled quote, LF line ends, a blank line.
    writeFile("drm11.csv",
              {"len_right, M2_CODE ,MAP_NAME", "", "9200,523900,\"丸①,ｶﾅ \"\"ﾃｽﾄ\"\"\"",
               " 8100 ,523901,髙橋～㈱", "7000,523902,"},
              "\n");
    // The header is matched by trimmed name without regard to case, so 9200 goes to LEN_RIGHT
    // although it stands first. LEN_BOTTOM is not in the file and becomes null. The blank line is
    // skipped and leaves three rows.
    const TableImportResult r = import("DRM_11", "drm11.csv");
    ASSERT_TRUE(r.ok) << r.errors.join("\n").toStdString();
    EXPECT_EQ(r.rows, 3);

    const auto now = rows("DRM_11");
    ASSERT_EQ(now.size(), 3u); // the old row is gone
    EXPECT_EQ(now[0].text("M2_CODE"), "523900");
    EXPECT_EQ(now[0].text("MAP_NAME"), s("丸①,ｶﾅ \"ﾃｽﾄ\""));
    // The number must be stored as an integer, not as text that merely looks like one.
    EXPECT_EQ(now[0].value("LEN_RIGHT").typeId(), QMetaType::LongLong);
    EXPECT_EQ(now[0].integer("LEN_RIGHT"), 9200);
    EXPECT_TRUE(now[0].isNull("LEN_BOTTOM"));
    EXPECT_EQ(now[1].text("MAP_NAME"), s("髙橋～㈱"));
    EXPECT_EQ(now[1].integer("LEN_RIGHT"), 8100);
    // Nothing after the last comma gives null, not an empty text.
    EXPECT_TRUE(now[2].isNull("MAP_NAME"));
}

TEST_F(TableImportTest, AppendKeepsTheRowsAndReadsEveryFieldType) {
    writeFile("more.csv", {"M2_CODE,MAP_NAME", "533947,新"});
    ASSERT_TRUE(import("DRM_11", "more.csv", true).ok);
    EXPECT_EQ(rows("DRM_11").size(), 2u);

    writeFile("area.csv", {"AREA_NO,BMP,SV_X,SV_Y,Scale,X_HI,Y_HI",
                           "3,424d00ff,-12,$10,1000000,1.1349,9.243e-1"});
    // One row covers the field types: 424d00ff is hexadecimal for four bytes, including a zero
    // byte that must not end the value; $10 is hexadecimal for 16; and 9.243e-1 is 0.9243.
    const TableImportResult r = import("TBAREA", "area.csv");
    ASSERT_TRUE(r.ok) << r.errors.join("\n").toStdString();
    const auto area = rows("TBAREA");
    ASSERT_EQ(area.size(), 1u);
    EXPECT_EQ(area[0].blob("BMP"), QByteArray::fromHex("424d00ff"));
    EXPECT_EQ(area[0].integer("SV_X"), -12);
    EXPECT_EQ(area[0].integer("SV_Y"), 16);
    EXPECT_DOUBLE_EQ(area[0].real("X_HI"), 1.1349);
    EXPECT_DOUBLE_EQ(area[0].real("Y_HI"), 0.9243);
}

TEST_F(TableImportTest, EveryBadLineIsReportedAndTheTableStaysAsItWas) {
    writeFile("bad.csv", {
                             "M2_CODE,MAP_NAME,LEN_BOTTOM,LEN_RIGHT",
                             "523900,良,1,2",
                             "523901,項目不足,3",
                             "523902,良,4,5",
                             "523903,数でない,12a,6",
                             "5239040,長すぎる,1.5,7",
                             "523905,\"閉じない,8,9",
                             "523900,キー重複,10,11",
                             "523906,良,12,13",
                         });
    const TableImportResult r = import("DRM_11", "bad.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(r.errors,
              QStringList({
                  s("3行目: 項目数が 4 ではなく 3 です"),
                  s("5行目: LEN_BOTTOM が数値ではありません"),
                  s("6行目: M2_CODE が 6 文字を超えています、LEN_BOTTOM が数値ではありません"),
                  s("7行目: 引用符が閉じていません"),
                  s("8行目: キー（M2_CODE）が他の行と重複しています"),
              }));
    expectOnlyTheOldRow();
}

TEST_F(TableImportTest, RefusesWhatItCannotReadWithoutChangingTheTable) {
    writeFile("good.csv", {"M2_CODE,MAP_NAME", "533947,新"});
    writeFile("header.csv", {"M2_CODE,NAME,M2_CODE", "533947,新,533947"});
    writeBytes("empty.csv", QByteArray());
    ASSERT_EQ(::mkfifo(QFile::encodeName(tree_.filePath("pipe.csv")).constData(), 0600), 0);
    // The error is only a fragment to look for in the joined messages. The header file appears
    // twice because one run reports both of its faults, the unknown name and the repeated one.
    struct Case {
        const char* table;
        const char* file;
        const char* error;
    } cases[] = {
        {"DRM_99", "good.csv", "テーブル「DRM_99」はありません"},
        {"TBProt", "good.csv",
         "「TBProt」は利用者テーブルです。取り込めるのはデータフォルダのテーブルだけです"},
        {"DRM_11", "missing.csv", "がありません"},
        {"DRM_11", "empty.csv", "見出し行（項目名の行）がありません"},
        {"DRM_11", "header.csv", "1行目: 項目名「NAME」は DRM_11 の項目ではありません"},
        {"DRM_11", "header.csv", "1行目: 項目名「M2_CODE」が二度あります"},
        {"DRM_11", "pipe.csv", "は通常のファイルではありません"}, // would wait on it for ever
    };
    for (const Case& c : cases) {
        const TableImportResult r = import(s(c.table), s(c.file));
        EXPECT_FALSE(r.ok) << c.table << " " << c.file;
        EXPECT_TRUE(r.errors.join("\n").contains(s(c.error)))
            << c.file << ": " << r.errors.join("\n").toStdString();
    }
    expectOnlyTheOldRow();
}

TEST_F(TableImportTest, CensusTableKeepsTheDeliveredFieldsBeyondTheNamedOnes) {
    // Named fields keep their types; the others are stored as delivered and
    // read by name through the item catalogue.
    writeFile("kas.csv", {"A01,C_A3_11,G01_1,G01_2,G01_3,追加_4",
                          "10100100010,1200,007,1234,12.5,ＡＢ", "10100100020,,, -3 ,1.50,"});
    // Fields the schema does not name are added to this table, whereas DRM_11 refuses an unknown
    // field.
    TableImportResult r = import("CMH27KAS", "kas.csv");
    ASSERT_TRUE(r.ok) << r.errors.join("\n").toStdString();
    EXPECT_EQ(r.rows, 2);
    // A later delivery may spell a field in another case; it fills the same field.
    writeFile("more.csv", {"a01,g01_2", "10100100030,99"});
    r = import("CMH27KAS", "more.csv", true);
    ASSERT_TRUE(r.ok) << r.errors.join("\n").toStdString();

    auto kas = rows("CMH27KAS");
    ASSERT_EQ(kas.size(), 3u);
    EXPECT_EQ(kas[0].text("C_A3_11"), "1200");
    // In the added fields a text becomes a number only where no digit is lost: 1234 and 12.5 do,
    // but 007 and 1.50 stay text. Blanks around -3 are dropped first.
    EXPECT_EQ(kas[0].value("G01_1"), QVariant(s("007")));
    EXPECT_EQ(kas[0].value("G01_2"), QVariant(qint64(1234)));
    EXPECT_EQ(kas[0].value("G01_3"), QVariant(12.5));
    EXPECT_EQ(kas[0].text(s("追加_4")), s("ＡＢ"));
    EXPECT_EQ(kas[1].value("G01_2"), QVariant(qint64(-3)));
    EXPECT_EQ(kas[1].value("G01_3"), QVariant(s("1.50")));
    EXPECT_TRUE(kas[1].isNull("G01_1"));
    EXPECT_EQ(kas[2].integer("G01_2"), 99);
    // The append spelled the field g01_2, and a second column under that name would make this
    // count 2.
    EXPECT_EQ(kas[2].fieldNames().filter("G01_2", Qt::CaseInsensitive).size(), 1);

    {
        // The catalogue rows are written in a block of their own, so the writer is gone before the
        // reading store opens.
        TableStore writer;
        ASSERT_TRUE(tree_.openWritable(writer).ok);
        for (const auto& [name, field] :
             {std::pair{"外部値", "G01_2"}, std::pair{"無い項目", "G09"},
              std::pair{"引用", "\"G01_2\""}})
            ASSERT_TRUE(writer
                            .append(QStringLiteral("TBFormat"),
                                    {{"Name", s(name)}, {"FLD", s(field)}, {"KKN_ID", 1}})
                            .ok);
    }
    TableStore store;
    ASSERT_TRUE(tree_.open(store).ok);
    EXPECT_EQ(itemValue(store, "10100100010", s("外部値"), 1), "1234");
    EXPECT_EQ(itemValue(store, "10100100030", s("外部値"), 1), "99");
    // A field the table lacks, or a name that is no plain field name, reads empty.
    EXPECT_EQ(itemValue(store, "10100100010", s("無い項目"), 1), QString());
    EXPECT_EQ(itemValue(store, "10100100010", s("引用"), 1), QString());
}

TEST_F(TableImportTest, FurtherFieldsNeedAUsableNameAndTheImportStaysAllOrNothing) {
    writeFile("base.csv", {"A01,C_A3_11", "10100100010,1200"});
    ASSERT_TRUE(import("CMH27KAS", "base.csv").ok);
    writeFile("twice.csv", {"A01,G01,g01", "10100100020,1,2"});
    writeFile("blank.csv", {"A01, ,G02", "10100100020,1,2"});
    // A bad line undoes the field added for the file as well as its rows.
    writeFile("badline.csv", {"A01,G03", "10100100020,1", "10100100020,2"});
    // The files fail for different reasons: G01 and g01 count as the same field, a blank header is
    // no name, and the last file repeats the key 10100100020.
    for (const char* file : {"twice.csv", "blank.csv", "badline.csv"}) {
        const TableImportResult r = import("CMH27KAS", s(file));
        EXPECT_FALSE(r.ok) << file;
    }
    const auto kas = rows("CMH27KAS");
    ASSERT_EQ(kas.size(), 1u);
    EXPECT_EQ(kas[0].text("C_A3_11"), "1200");
    // For G03 this shows that even the new column was taken back, since that file had a good
    // header and failed only on a later line.
    for (const char* field : {"G01", "G02", "G03"})
        EXPECT_FALSE(kas[0].hasField(s(field))) << field;
}

TEST_F(TableImportTest, KeysMustBeThereAndFilledAndAreNotRepeatedByAnAppend) {
    writeFile("nokey.csv", {"MAP_NAME,LEN_RIGHT", "名無し,1"});
    writeFile("blank.csv",
              {"M2_CODE,MAP_NAME,LEN_RIGHT", "533947,良,1", ",空,2", "  ,空白,3", ",,"});
    writeFile("more.csv", {"M2_CODE,MAP_NAME", "533947,新"});
    TableImportResult r = import("DRM_11", "nokey.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, QStringList({s("1行目: キー項目「M2_CODE」がありません")}));
    // A key of blanks counts as empty. The line with only two commas is not skipped like a wholly
    // blank one: it has three fields, and its key is missing.
    r = import("DRM_11", "blank.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, QStringList({s("3行目: キー項目「M2_CODE」が空です"),
                                     s("4行目: キー項目「M2_CODE」が空です"),
                                     s("5行目: キー項目「M2_CODE」が空です")}));
    expectOnlyTheOldRow();

    // Appending the same rows again repeats their keys: every line is bad.
    ASSERT_TRUE(import("DRM_11", "more.csv", true).ok);
    // The key is compared with the rows already in the table too, not just with other lines of the
    // file.
    r = import("DRM_11", "more.csv", true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errors, QStringList({s("2行目: キー（M2_CODE）が他の行と重複しています")}));
    // The starting row and the one from the first append remain.
    EXPECT_EQ(rows("DRM_11").size(), 2u);
}

TEST_F(TableImportTest, RandomBytesGiveAClearErrorPerLine) {
    QByteArray noise;
    // The fixed seed repeats the same noise in every run.
    QRandomGenerator random(27);
    for (int i = 0; i < 64 * 1024; ++i)
        noise += char(random.bounded(256));
    writeBytes("noise.csv", noise);
    TableImportResult r = import("DRM_11", "noise.csv");
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.errors.isEmpty());
    EXPECT_TRUE(r.errors.front().startsWith(s("1行目: ")));

    // A good header over a body of noise: each unreadable line is named.
    writeBytes("body.csv", "M2_CODE,MAP_NAME\r\n533947,\x82\xa0\r\n" + noise);
    r = import("DRM_11", "body.csv");
    EXPECT_FALSE(r.ok);
    ASSERT_GE(r.errors.size(), 2);
    EXPECT_TRUE(r.errors.join("\n").contains(
        s("コードページ932（シフトJIS）の文字として読めないバイトがあります")));
    for (const QString& e : r.errors)
        EXPECT_FALSE(e.startsWith(s("2行目"))) << e.toStdString(); // the good line
    expectOnlyTheOldRow();
}

TEST_F(TableImportTest, ADatabaseMadeForTheImportIsRemovedWhenItFails) {
    // This folder exists but holds no database, so the import has to create one.
    const QString fresh = tree_.filePath(QStringLiteral("fresh"));
    QDir().mkpath(fresh);
    writeFile("bad.csv", {"M2_CODE,LEN_BOTTOM", "533947,x"});
    // The value x is no number for LEN_BOTTOM. After the failure the folder must look as it did
    // before, without an empty database that could pass for a data folder.
    EXPECT_FALSE(importTableIntoDataFolder(fresh, "DRM_11", tree_.filePath("bad.csv")).ok);
    EXPECT_FALSE(QFile::exists(TableStore::dataDatabasePath(fresh)));

    writeFile("good.csv", {"M2_CODE,LEN_BOTTOM", "533947,5"});
    EXPECT_TRUE(importTableIntoDataFolder(fresh, "DRM_11", tree_.filePath("good.csv")).ok);
    EXPECT_TRUE(QFile::exists(TableStore::dataDatabasePath(fresh)));
}

} // namespace
