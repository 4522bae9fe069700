/*
 * Gives the value text of an item for one section, along with its style. The constructor of the
 * reader does the work that depends only on item and kind: it finds the catalogue entry, checks
 * its field against the census table and builds the statement. Each value() call then binds just a
 * section number, and names without a catalogue entry go to the user values instead.
 */
#include "data/value_lookup.h"

#include "data/lookup_query.h"
#include "data/section_kind.h"
#include "data/table_schema.h"
#include "data/table_store.h"

namespace m27 {

namespace {

// Used for the field check only; the statements below spell the table name out themselves.
const QString kCensusTable = QStringLiteral("CMH27KAS");

// The item's field and the fields of the estimate rules, of one section.
QString censusValueSql(const QString& field) {
    // The item's field must stay first, since value() reads the text from column 0; the rule
    // fields follow so that the same row can be judged as an estimate.
    QStringList columns{quotedIdentifier(field)};
    for (const QString& ruleField : estimateRuleFields())
        columns << quotedIdentifier(ruleField);
    return QStringLiteral("SELECT %1 FROM \"CMH27KAS\" WHERE \"A01\" = ? LIMIT 1")
        .arg(columns.join(QStringLiteral(", ")));
}

void setStyle(ValueStyle* style, ValueStyle value) {
    if (style)
        *style = value;
}

} // namespace

QString userItemValue(const TableStore& store, const QString& sectionNumber,
                      const QString& itemName) {
    static const QString sql =
        QStringLiteral("SELECT \"ITEM_Dat\" FROM \"TBKKNDat\" WHERE \"SCT_NO\" = ? AND "
                       "\"ITEM_Name\" = ? LIMIT 1");
    const std::optional<TableRow> row =
        queryFirstRow(store, TableDatabase::UserFolder, sql, {sectionNumber, itemName});
    return row ? row->text(0) : QString();
}

std::optional<TableRow> censusSectionRow(const TableStore& store, const QString& sectionNumber) {
    static const QString sql =
        QStringLiteral("SELECT * FROM \"CMH27KAS\" WHERE \"A01\" = ? LIMIT 1");
    return queryFirstRow(store, TableDatabase::DataFolder, sql, {sectionNumber});
}

ItemValueReader::ItemValueReader(const TableStore& store, const QString& itemName, int kind)
    : store_(store), itemName_(itemName), item_(findCatalogueItem(store, itemName)) {
    if (item_) {
        // The catalogue is a user table: its field name goes into the
        // statement only as the census table itself spells one of its fields
        // (SQLite would even read a quoted name that is no field as a text).
        const QString field = store.storedFieldName(kCensusTable, item_->field);
        shown_ = itemShownForKind(item_->kind, kind) && !field.isEmpty();
        if (shown_)
            censusSql_ = censusValueSql(field);
    }
}

// The style is set to normal before anything else, so every early return leaves it defined. An
// italic "12" comes back as "12 ", while an empty text gets no blank but still passes on the
// judged style.
QString ItemValueReader::value(const QString& sectionNumber, ValueStyle* style) const {
    setStyle(style, ValueStyle::Normal);
    if (!item_)
        return userItemValue(store_, sectionNumber, itemName_);
    if (!shown_)
        return {};
    const std::optional<TableRow> row =
        queryFirstRow(store_, TableDatabase::DataFolder, censusSql_, {sectionNumber});
    if (!row)
        return {};
    QString text = row->text(0);
    const ValueStyle judged = estimateStyle(item_->estimateRule, *row);
    setStyle(style, judged);
    if (!text.isEmpty() && judged == ValueStyle::Italic)
        text += QLatin1Char(' ');
    return text;
}

// Builds a reader for this one call, so the catalogue search and the field check run each time.
QString itemValue(const TableStore& store, const QString& sectionNumber, const QString& itemName,
                  int kind, ValueStyle* style) {
    return ItemValueReader(store, itemName, kind).value(sectionNumber, style);
}

} // namespace m27
