/*
 * Builds one SQL statement from one or two conditions on a single census item, runs it and
 * collects the matching sections as rows of text. The item's row in the parameter table gives the
 * field and, through `textKind`, the way values are compared: as part of a text, as numbers or as
 * whole texts. Typed values are bound, while field names and operators come from the tables and
 * the fixed list. The same rows can then be written out as CSV.
 */
#include "search/survey_data_search.h"

#include "core/parameter_file.h"
#include "core/text_number.h"
#include "data/table_store.h"
#include "search/place_search.h"

namespace m27 {

namespace {

// The position is the `comparison` of a condition, so this list and `comparisonTexts()` must keep
// the same order.
const QString kOperators[] = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                              QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};

// One condition on the quoted field, its values appended to `bound`. False
// when it cannot be searched.
bool conditionSql(const QString& field, int textKind, const DataCondition& condition, QString* sql,
                  QVariantList* bound) {
    // Tested before the kind of item and the operator, so searching for empty fields works with
    // any item and needs no operator. Both NULL and an empty text count as empty.
    if (condition.value.isEmpty()) {
        *sql = QStringLiteral("( %1 IS NULL OR %1 = '' )").arg(field);
        return true;
    }
    if (textKind == 1) {
        *sql = QStringLiteral("( %1 LIKE ? ESCAPE '\\' )").arg(field);
        *bound << containsPattern(condition.value);
        return true;
    }
    if (condition.comparison < 0 || condition.comparison >= 6)
        return false;
    // An empty field holds no value: it is neither below nor above any value
    // (read as a number it would be 0 and match every "below").
    const QString& op = kOperators[condition.comparison];
    // Numbers are compared as numbers because as text "9" would come after "10". The test for an
    // empty field also applies to "≠", so fields without a value are not among its matches.
    if (textKind == 0) {
        const std::optional<double> number = readReal(condition.value);
        if (!number)
            return false;
        *sql = QStringLiteral("( %1 <> '' AND CAST( %1 AS FLOAT ) %2 ? )").arg(field, op);
        *bound << *number;
        return true;
    }
    *sql = QStringLiteral("( %1 <> '' AND %1 %2 ? )").arg(field, op);
    *bound << condition.value;
    return true;
}

} // namespace

QStringList comparisonTexts() {
    return {QStringLiteral("＝"), QStringLiteral("≠"), QStringLiteral("＜"),
            QStringLiteral("＞"), QStringLiteral("≦"), QStringLiteral("≧")};
}

// A row outside the table, such as 0 for no item chosen, counts as using an operator. The range is
// tested first because `row()` is only asked for rows from 1 to the count.
bool itemUsesComparison(const ParameterTable& parameters, int parameterRow) {
    return parameterRow < 1 || parameterRow > parameters.count() ||
           parameters.row(parameterRow).textKind != 1;
}

DataSearchResult searchSurveyData(const TableStore& store, const ParameterTable& parameters,
                                  const DataSearchRequest& request) {
    DataSearchResult result;
    // The result starts out as not ok, so each early return below reports conditions that could
    // not be searched.
    if (request.parameterRow < 1 || request.parameterRow > parameters.count())
        return result;
    const ParameterRow& item = parameters.row(request.parameterRow);
    // Only a field the census table has goes into the statement, spelled as
    // the table spells it.
    const QString stored = store.storedFieldName(QStringLiteral("CMH27KAS"), item.fieldName);
    if (stored.isEmpty())
        return result;
    // A quotation mark inside the name is doubled, so the name stays one quoted identifier in the
    // statement.
    const QString field = u'"' + QString(stored).replace(u'"', QStringLiteral("\"\"")) + u'"';

    // Both conditions append to this one list, first condition first, which matches the order of
    // the "?" marks in the statement.
    QVariantList bound;
    QString first;
    if (!conditionSql(field, item.textKind, request.first, &first, &bound))
        return result;
    QString where = first;
    // Each condition comes in its own parentheses, so an AND inside one does not mix with the OR
    // between the two. Without a join the second condition is not looked at, even when it is
    // filled in.
    if (request.join != ConditionJoin::None) {
        QString second;
        if (!conditionSql(field, item.textKind, request.second, &second, &bound))
            return result;
        where += (request.join == ConditionJoin::And ? QStringLiteral(" AND ")
                                                     : QStringLiteral(" OR ")) +
                 second;
    }
    const QString sql =
        QStringLiteral("SELECT A01, A06, A07, %1 FROM CMH27KAS WHERE %2 ORDER BY A01")
            .arg(field, where);
    // Ok with no rows means that the search ran and nothing matched, which differs from conditions
    // that could not be searched.
    result.ok = store.queryEach(TableDatabase::DataFolder, sql, bound, [&](const TableRow& row) {
        result.rows.push_back({row.text(0), row.text(1), row.text(2), row.text(3)});
        return true;
    });
    // A query may fail after some rows have arrived; those are dropped so that a partial list is
    // not taken for the result.
    if (!result.ok)
        result.rows.clear();
    result.itemName = item.itemName;
    return result;
}

QString surveyDataCsv(const QString& itemName, const std::vector<QStringList>& rows) {
    // The comma follows each value, the last one too: the values "a" and "b" give "a,b," and then
    // the line end.
    const auto line = [](const QStringList& values) {
        QString text;
        for (const QString& value : values)
            text += value + u',';
        return text + QStringLiteral("\r\n");
    };
    QString csv = line(
        {QStringLiteral("基本区間番号"), QStringLiteral("道種"), QStringLiteral("路線"), itemName});
    for (const QStringList& row : rows)
        csv += line(row);
    return csv;
}

} // namespace m27
