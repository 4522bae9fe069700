/*
 * Converts stored values on reading and never changes them. Lookup by name goes through the shared
 * layout to a position, and each accessor fetches that position with value() and converts by the
 * type found there, not by a declared field type. Position -1, given for an unknown name, reads as
 * an empty field. The two date functions at the end define the text form that dateTime() reads
 * back.
 */
#include "data/table_row.h"

#include <cmath>

namespace m27 {

RowLayout::RowLayout(QStringList names) : names_(std::move(names)) {
    for (int i = 0; i < names_.size(); ++i) {
        // The first of two equal names wins, as in a lookup by name in SQL.
        const QString key = names_[i].toUpper();
        if (!byUpperName_.contains(key))
            byUpperName_.insert(key, i);
    }
}

int RowLayout::indexOf(const QString& name) const {
    // Field names are ASCII; most callers already write them in upper case.
    auto it = byUpperName_.constFind(name);
    if (it != byUpperName_.constEnd())
        return it.value();
    it = byUpperName_.constFind(name.toUpper());
    return it == byUpperName_.constEnd() ? -1 : it.value();
}

TableRow::TableRow(std::shared_ptr<const RowLayout> layout, QVector<QVariant> values, qint64 rowId)
    : layout_(std::move(layout)), values_(std::move(values)), rowId_(rowId) {}

const QStringList& TableRow::fieldNames() const {
    static const QStringList none;
    return layout_ ? layout_->names() : none;
}

QVariant TableRow::value(int position) const {
    if (position < 0 || position >= values_.size())
        return {};
    return values_[position];
}

QString TableRow::text(int position) const {
    const QVariant v = value(position);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: a stored 0.30000000000000004 reads as
        // "0.3".
        return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

qint64 TableRow::integer(int position) const {
    const QVariant v = value(position);
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return qRound64(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        // Whole numbers are tried first because a double holds only about 15 to 17 digits exactly.
        // "12.5" fails here and is rounded below to 13.
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return n;
        const double d = s.toDouble(&ok);
        // Qt also parses "inf" and "nan", which cannot be rounded to an integer, so they count as
        // 0.
        return ok && std::isfinite(d) ? qRound64(d) : 0;
    }
    default:
        return 0;
    }
}

double TableRow::real(int position) const {
    const QVariant v = value(position);
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return double(v.toLongLong());
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

bool TableRow::boolean(int position) const {
    const QVariant v = value(position);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // The word is tested first because integer() gives 0 for it. Otherwise any number that
        // does not round to 0 is true: "-1" is true, "0.4" is false.
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || integer(position) != 0;
    }
    return integer(position) != 0;
}

QDateTime TableRow::dateTime(int position) const {
    const QVariant v = value(position);
    if (v.typeId() != QMetaType::QString)
        return {};
    return parseStoredDateTime(v.toString());
}

QByteArray TableRow::blob(int position) const {
    const QVariant v = value(position);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return {};
}

QString storedDateTimeText(const QDateTime& value) {
    if (!value.isValid())
        return {};
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QDateTime parseStoredDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    QDateTime result = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The exact forms go first, with and without milliseconds; the ISO form then takes a text such
    // as "2020-01-31T08:30:00". If none fits, the result is invalid.
    if (!result.isValid())
        result = QDateTime::fromString(trimmed, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!result.isValid())
        result = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    return result;
}

} // namespace m27
