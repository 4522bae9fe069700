#include "data/table_import.h"

#include "core/cp932_codec.h"
#include "core/text_number.h"
#include "data/schema_creation.h"
#include "data/table_row.h"
#include "data/table_schema.h"
#include "data/table_store.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>

namespace m27 {

namespace {

constexpr qint64 kProgressLines = 100000;
constexpr qint64 kReadChunk = 1 << 20; // [bytes]

// Hands out the lines of a file one by one without holding more than one
// chunk of it. LF ends a line (a CR before it is dropped): in code page 932
// the byte 0x0A is never part of a two-byte character, so the bytes can be
// split before they are decoded.
class LineReader {
public:
    explicit LineReader(QFile& file) : file_(file) {}

    // The next line and its number (from 1); false at the end of the file or
    // when reading failed (see failed()).
    bool next(QByteArray* line, qint64* number) {
        for (;;) {
            const qsizetype end = buffer_.indexOf('\n', pos_);
            if (end >= 0) {
                take(end, end + 1, line);
                break;
            }
            if (atEnd_) {
                if (pos_ >= buffer_.size())
                    return false;
                take(buffer_.size(), buffer_.size(), line);
                break;
            }
            buffer_.remove(0, pos_);
            pos_ = 0;
            // Asking for a whole chunk of a small file would allocate the
            // whole chunk for every file read.
            const qint64 left = file_.size() - file_.pos();
            const QByteArray chunk = file_.read(std::clamp<qint64>(left + 1, 1, kReadChunk));
            if (file_.error() != QFileDevice::NoError) {
                failed_ = true;
                return false;
            }
            if (chunk.isEmpty())
                atEnd_ = true;
            buffer_ += chunk;
        }
        *number = ++lineNumber_;
        return true;
    }

    bool failed() const { return failed_; }

private:
    void take(qsizetype end, qsizetype next, QByteArray* line) {
        qsizetype length = end - pos_;
        if (length > 0 && buffer_.at(pos_ + length - 1) == '\r')
            --length;
        *line = buffer_.mid(pos_, length);
        pos_ = next;
    }

    QFile& file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    qint64 lineNumber_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
};

// Decodes one line; false when it holds bytes that are no code page 932
// text (the decoder puts U+FFFD in their place, a character code page 932
// itself cannot hold).
bool decodeLine(const QByteArray& bytes, QString* text) {
    bool ascii = true;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        *text = QString::fromLatin1(bytes);
        return true;
    }
    *text = cp932::decode(bytes);
    return !text->contains(QChar(0xFFFD));
}

// Splits a line into its fields; quotes enclose a field, "" inside them is
// one quote. False, with the problem in Japanese, for a quote left open or
// text after a closing quote.
bool splitFields(const QString& line, QStringList* fields, QString* problem) {
    fields->clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        QString field;
        if (i < n && line.at(i) == u'"') {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = line.at(i++);
                if (c != u'"') {
                    field += c;
                } else if (i < n && line.at(i) == u'"') {
                    field += c;
                    ++i;
                } else {
                    closed = true;
                    break;
                }
            }
            if (!closed) {
                *problem = QStringLiteral("引用符が閉じていません");
                return false;
            }
            if (i < n && line.at(i) != u',') {
                *problem = QStringLiteral("%1 番目の項目で閉じた引用符の後に文字があります")
                               .arg(fields->size() + 1);
                return false;
            }
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i);
            i = end;
        }
        fields->append(field);
        if (i >= n)
            return true;
        ++i; // the comma
    }
}

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The stored value of one field, or nothing with the problem in Japanese.
std::optional<QVariant> storedFieldValue(const FieldDef& field, const QString& text,
                                         QString* problem) {
    if (field.type != FieldType::Text && text.trimmed().isEmpty())
        return QVariant();
    const QString trimmed = text.trimmed();
    switch (field.type) {
    case FieldType::Text:
        if (text.isEmpty())
            return QVariant();
        if (field.length > 0 && text.size() > field.length) {
            *problem =
                QStringLiteral("%1 が %2 文字を超えています").arg(field.name).arg(field.length);
            return std::nullopt;
        }
        return QVariant(text);
    case FieldType::Integer:
        if (const std::optional<qint64> n = readStrictInt(trimmed))
            return QVariant(*n);
        *problem = QStringLiteral("%1 が数値ではありません").arg(field.name);
        return std::nullopt;
    case FieldType::Real: {
        bool ok = false;
        const double d = trimmed.toDouble(&ok);
        if (ok && std::isfinite(d))
            return QVariant(d);
        *problem = QStringLiteral("%1 が数値ではありません").arg(field.name);
        return std::nullopt;
    }
    case FieldType::Boolean:
        if (trimmed == QLatin1String("1") ||
            trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return QVariant(qint64(1));
        if (trimmed == QLatin1String("0") ||
            trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return QVariant(qint64(0));
        *problem = QStringLiteral("%1 が真偽値（0、1、true、false）ではありません").arg(field.name);
        return std::nullopt;
    case FieldType::DateTime: {
        QDateTime moment = parseStoredDateTime(trimmed);
        for (const char* format : {"yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd H:mm:ss", "yyyy/MM/dd"}) {
            if (moment.isValid())
                break;
            moment = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        }
        if (moment.isValid())
            return QVariant(storedDateTimeText(moment));
        *problem = QStringLiteral("%1 が日時ではありません").arg(field.name);
        return std::nullopt;
    }
    case FieldType::Blob: {
        const bool even = trimmed.size() % 2 == 0;
        if (!even || !std::all_of(trimmed.begin(), trimmed.end(), isHexDigit)) {
            *problem = QStringLiteral("%1 が16進数のバイト列ではありません").arg(field.name);
            return std::nullopt;
        }
        return QVariant(QByteArray::fromHex(trimmed.toLatin1()));
    }
    }
    *problem = QStringLiteral("%1 の型が不明です").arg(field.name);
    return std::nullopt;
}

// One column of the file: a field of the table's definition, or a further
// field of a table that accepts them, stored as delivered.
struct ImportColumn {
    FieldDef field;
    bool further = false;
};

// A further field keeps what was delivered: a whole number or a decimal
// number written in its plain form is stored as a number, anything else as
// the text itself (so "007" and "1.50" stay as written).
QVariant deliveredValue(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return text.isEmpty() ? QVariant() : QVariant(text);
    bool ok = false;
    const qint64 whole = trimmed.toLongLong(&ok);
    if (ok && QString::number(whole) == trimmed)
        return QVariant(whole);
    const double number = trimmed.toDouble(&ok);
    if (ok && std::isfinite(number) && QString::number(number, 'g', 15) == trimmed)
        return QVariant(number);
    return QVariant(text);
}

// Whether a header name can stand as a further field: not empty, no control
// characters. Names are always written quoted, so any other character is safe.
bool usableFurtherName(const QString& name) {
    return !name.isEmpty() && std::none_of(name.begin(), name.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

QString lineError(qint64 line, const QString& problem) {
    return QStringLiteral("%1行目: %2").arg(line).arg(problem);
}

const QString kNotCp932 =
    QStringLiteral("コードページ932（シフトJIS）の文字として読めないバイトがあります");

// The data-folder table of that name, or nothing with the reason.
const TableDef* importableTable(const QString& tableName, QString* error) {
    const TableDef* def = findTable(tableName);
    if (!def) {
        *error = QStringLiteral("テーブル「%1」はありません").arg(tableName);
        return nullptr;
    }
    if (def->database != TableDatabase::DataFolder) {
        *error = QStringLiteral(
                     "「%1」は利用者テーブルです。取り込めるのはデータフォルダのテーブルだけです")
                     .arg(def->name);
        return nullptr;
    }
    return def;
}

TableImportResult failure(const QString& error) {
    TableImportResult result;
    result.errors << error;
    return result;
}

} // namespace

TableImportResult importTableCsv(TableStore& store, const QString& tableName,
                                 const QString& csvPath, const TableImportOptions& options) {
    QString error;
    const TableDef* def = importableTable(tableName, &error);
    if (!def)
        return failure(error);
    QFile file(csvPath);
    if (!file.exists())
        return failure(QStringLiteral("ファイル「%1」がありません").arg(csvPath));
    // A pipe or a device would be read without end.
    if (!QFileInfo(csvPath).isFile())
        return failure(QStringLiteral("「%1」は通常のファイルではありません").arg(csvPath));
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("ファイル「%1」を開けません").arg(csvPath));

    TableImportResult result;
    auto addError = [&](qint64 line, const QString& problem) {
        if (result.errors.size() < kImportListedErrors)
            result.errors << lineError(line, problem);
        else
            ++result.unlistedErrors;
    };
    const QString readFailure = QStringLiteral("ファイル「%1」を読み込めません").arg(csvPath);

    // The header: which field each column fills.
    LineReader reader(file);
    QByteArray bytes;
    qint64 lineNumber = 0;
    do {
        if (!reader.next(&bytes, &lineNumber))
            return failure(reader.failed() ? readFailure
                                           : QStringLiteral("見出し行（項目名の行）がありません"));
    } while (bytes.isEmpty());
    QString text;
    QStringList cells;
    QString problem;
    if (!decodeLine(bytes, &text))
        return failure(lineError(lineNumber, kNotCp932));
    if (!splitFields(text, &cells, &problem))
        return failure(lineError(lineNumber, problem));
    std::vector<ImportColumn> columns;
    const auto alreadyNamed = [&](const QString& name) {
        return std::any_of(columns.begin(), columns.end(), [&](const ImportColumn& c) {
            return c.field.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    for (const QString& cell : cells) {
        const QString name = cell.trimmed();
        const FieldDef* field = def->field(name);
        const bool further = !field && def->acceptsFurtherFields && usableFurtherName(name);
        if (!field && !further) {
            addError(lineNumber,
                     QStringLiteral("項目名「%1」は %2 の項目ではありません").arg(name, def->name));
        } else if (alreadyNamed(name)) {
            addError(lineNumber, QStringLiteral("項目名「%1」が二度あります").arg(name));
        }
        columns.push_back(field ? ImportColumn{*field, false}
                                : ImportColumn{FieldDef{name, FieldType::Text, 0}, true});
    }
    // Every key field must be in the file: a row without its key would stand
    // in the table as a row no lookup ever finds.
    std::vector<qsizetype> keyColumns;
    for (const QString& key : def->keyFields) {
        const auto at = std::find_if(columns.begin(), columns.end(), [&](const ImportColumn& c) {
            return !c.further && c.field.name.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (at == columns.end())
            addError(lineNumber, QStringLiteral("キー項目「%1」がありません").arg(key));
        else
            keyColumns.push_back(at - columns.begin());
    }
    if (!result.errors.isEmpty())
        return result;

    const QueryResult present = store.query(
        TableDatabase::DataFolder,
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND upper(name) = ?"),
        {def->name.toUpper()});
    if (!present.ok || present.rows.empty())
        return failure(QStringLiteral("テーブル「%1」がデータフォルダのデータベースにありません")
                           .arg(def->name));

    // Further fields that the stored table lacks are added with the rows, in
    // the same transaction; one that it has keeps its stored spelling.
    QStringList fieldsToAdd;
    for (ImportColumn& column : columns) {
        if (!column.further)
            continue;
        const QString stored = store.storedFieldName(def->name, column.field.name);
        if (stored.isEmpty())
            fieldsToAdd << column.field.name;
        else
            column.field.name = stored;
    }

    QStringList quoted;
    QStringList marks;
    for (const ImportColumn& column : columns) {
        quoted << quotedIdentifier(column.field.name);
        marks << QStringLiteral("?");
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quotedIdentifier(def->name), quoted.join(QStringLiteral(", ")),
                                    marks.join(QStringLiteral(", ")));
    QStringList keyNames;
    for (const QString& key : def->keyFields)
        keyNames << key;
    const QString duplicateKey = QStringLiteral("キー（%1）が他の行と重複しています")
                                     .arg(keyNames.join(QStringLiteral(", ")));

    QString fatal;
    qint64 written = 0;
    const qsizetype fieldCount = columns.size();
    const WriteResult w = store.transaction(TableDatabase::DataFolder, [&] {
        if (!options.append && !store.empty(def->name).ok) {
            fatal = QStringLiteral("テーブル「%1」を空にできません").arg(def->name);
            return false;
        }
        for (const QString& name : fieldsToAdd) {
            const QString alter = QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                                      .arg(quotedIdentifier(def->name), quotedIdentifier(name));
            if (!store.execute(TableDatabase::DataFolder, alter).ok) {
                fatal = QStringLiteral("テーブル「%1」に項目「%2」を加えられません")
                            .arg(def->name, name);
                return false;
            }
        }
        QVariantList values;
        while (reader.next(&bytes, &lineNumber)) {
            if (options.progress && lineNumber % kProgressLines == 0)
                options.progress(lineNumber);
            if (bytes.isEmpty())
                continue;
            if (!decodeLine(bytes, &text)) {
                addError(lineNumber, kNotCp932);
                continue;
            }
            if (!splitFields(text, &cells, &problem)) {
                addError(lineNumber, problem);
                continue;
            }
            if (cells.size() != fieldCount) {
                addError(lineNumber, QStringLiteral("項目数が %1 ではなく %2 です")
                                         .arg(fieldCount)
                                         .arg(cells.size()));
                continue;
            }
            values.clear();
            QStringList problems;
            for (qsizetype i = 0; i < fieldCount; ++i) {
                const ImportColumn& column = columns[std::size_t(i)];
                const std::optional<QVariant> v =
                    column.further ? std::optional<QVariant>(deliveredValue(cells[i]))
                                   : storedFieldValue(column.field, cells[i], &problem);
                if (v)
                    values << *v;
                else
                    problems << problem;
            }
            for (const qsizetype k : keyColumns) {
                if (cells[k].trimmed().isEmpty())
                    problems << QStringLiteral("キー項目「%1」が空です")
                                    .arg(columns[std::size_t(k)].field.name);
            }
            if (!problems.isEmpty()) {
                addError(lineNumber, problems.join(QStringLiteral("、")));
                continue;
            }
            // Rows after a bad line are still written, inside the transaction
            // that will be undone, so that repeated keys further on are found
            // too.
            const WriteResult one = store.execute(TableDatabase::DataFolder, insert, values);
            if (!one.ok) {
                addError(lineNumber,
                         one.error.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive)
                             ? duplicateKey
                             : QStringLiteral("この行を書き込めません"));
                continue;
            }
            ++written;
        }
        if (reader.failed()) {
            fatal = readFailure;
            return false;
        }
        return result.errors.isEmpty();
    });
    if (!fatal.isEmpty())
        result.errors.prepend(fatal);
    else if (!w.ok && result.errors.isEmpty())
        result.errors << QStringLiteral("テーブル「%1」を書き込めません").arg(def->name);
    result.ok = w.ok;
    result.rows = w.ok ? written : 0;
    return result;
}

TableImportResult importTableIntoDataFolder(const QString& dataFolder, const QString& tableName,
                                            const QString& csvPath,
                                            const TableImportOptions& options) {
    QString error;
    if (!importableTable(tableName, &error))
        return failure(error);
    if (!QFileInfo(dataFolder).isDir())
        return failure(QStringLiteral("データフォルダ「%1」がありません").arg(dataFolder));
    if (!QFileInfo::exists(csvPath))
        return failure(QStringLiteral("ファイル「%1」がありません").arg(csvPath));
    if (!QFileInfo(csvPath).isFile())
        return failure(QStringLiteral("「%1」は通常のファイルではありません").arg(csvPath));

    const QString dataPath = TableStore::dataDatabasePath(dataFolder);
    const bool created = !QFileInfo::exists(dataPath);
    if (created && !createTableDatabase(dataPath, TableDatabase::DataFolder, &error))
        return failure(QStringLiteral("データベース「%1」を作れません").arg(dataPath));
    // The store opens a user database beside the data folder's; the import
    // touches no user table, so an empty one in a scratch folder serves.
    QTemporaryDir userFolder;
    if (!userFolder.isValid() ||
        !createTableDatabase(TableStore::userDatabasePath(userFolder.path()),
                             TableDatabase::UserFolder, &error))
        return failure(QStringLiteral("作業用のフォルダを作れません"));

    TableImportResult result;
    {
        TableStore store;
        StoreOpenOptions open;
        open.writableDataFolder = true;
        const StoreOpenResult opened = store.open(dataFolder, userFolder.path(), open);
        if (!opened.ok) {
            result =
                failure(opened.missingTables.isEmpty()
                            ? QStringLiteral("データベース「%1」を開けません").arg(dataPath)
                            : QStringLiteral("データベース「%1」にテーブルが足りません: %2")
                                  .arg(dataPath, opened.missingTables.join(QStringLiteral(", "))));
        } else {
            result = importTableCsv(store, tableName, csvPath, options);
        }
    }
    if (!result.ok && created)
        QFile::remove(dataPath);
    return result;
}

} // namespace m27
