#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace m27 {

// Names of the fields of a row, shared by every row that one query returns.
// Field names are compared without regard to case, as in the program's SQL.
class RowLayout {
public:
    explicit RowLayout(QStringList names);

    const QStringList& names() const { return names_; }
    int size() const { return int(names_.size()); }
    // Position of a field, or -1.
    int indexOf(const QString& name) const;

private:
    QStringList names_;
    QHash<QString, int> byUpperName_;
};

// One row read from a table or a query, held as values: reading it never
// touches the database again. Each field holds what the database stored
// (integer, real, text, binary or nothing); the accessors convert the way the
// program reads fields: a number as text, a text holding a number as a number.
class TableRow {
public:
    TableRow() = default;
    TableRow(std::shared_ptr<const RowLayout> layout, QVector<QVariant> values, qint64 rowId);

    bool isValid() const { return layout_ != nullptr; }
    int fieldCount() const { return int(values_.size()); }
    const QStringList& fieldNames() const;
    int fieldIndex(const QString& name) const { return layout_ ? layout_->indexOf(name) : -1; }
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // The stored row's identity, with which it can be edited or deleted as
    // read; -1 for rows of a query.
    qint64 rowId() const { return rowId_; }

    // The stored value: an invalid QVariant for an empty field or a field the
    // row lacks.
    QVariant value(int position) const;
    QVariant value(const QString& name) const { return value(fieldIndex(name)); }

    bool isNull(int position) const { return value(position).isNull(); }
    bool isNull(const QString& name) const { return isNull(fieldIndex(name)); }

    // Empty text for an empty field; numbers in their plain decimal form.
    QString text(int position) const;
    QString text(const QString& name) const { return text(fieldIndex(name)); }
    // 0 for an empty field or a text that is no number.
    qint64 integer(int position) const;
    qint64 integer(const QString& name) const { return integer(fieldIndex(name)); }
    double real(int position) const;
    double real(const QString& name) const { return real(fieldIndex(name)); }
    bool boolean(int position) const;
    bool boolean(const QString& name) const { return boolean(fieldIndex(name)); }
    // Invalid for an empty field or a text that is no date and time.
    QDateTime dateTime(int position) const;
    QDateTime dateTime(const QString& name) const { return dateTime(fieldIndex(name)); }
    QByteArray blob(int position) const;
    QByteArray blob(const QString& name) const { return blob(fieldIndex(name)); }

private:
    std::shared_ptr<const RowLayout> layout_;
    QVector<QVariant> values_;
    qint64 rowId_ = -1;
};

// The text form in which date-and-time fields are stored: it sorts in time
// order and keeps milliseconds.
QString storedDateTimeText(const QDateTime& value);
QDateTime parseStoredDateTime(const QString& text);

} // namespace m27
