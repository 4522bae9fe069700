/*
 * Turns census codes into display names by querying tables of the data folder. Prefecture,
 * municipality and unit-area lookups first turn the number into a zero-padded text key, while
 * coded values are matched by their plain numbers. A name that is not found comes back as an empty
 * string rather than an error. Single lookups take the first row of a query; the two list
 * functions walk the rows and keep the query's order.
 */
#include "data/code_lookup.h"

#include "data/lookup_query.h"
#include "data/table_store.h"

namespace m27 {

namespace {

QString prefectureNameOfKey(const TableStore& store, const QString& key) {
    static const QString sql =
        QStringLiteral("SELECT \"NAME\" FROM \"CDPREF\" WHERE \"PREF\" = ? LIMIT 1");
    const std::optional<TableRow> row = queryFirstRow(store, TableDatabase::DataFolder, sql, {key});
    return row ? row->text(0) : QString();
}

QString municipalityNameOfKey(const TableStore& store, const QString& key) {
    static const QString sql =
        QStringLiteral("SELECT \"SKTSNAME\" FROM \"CDSKTS\" WHERE \"SKTS_CD\" = ? LIMIT 1");
    const std::optional<TableRow> row = queryFirstRow(store, TableDatabase::DataFolder, sql, {key});
    return row ? row->text(0) : QString();
}

// Negative codes have no zero-padded key; they name nothing.
QString paddedCode(int code, int width) {
    // The width is a minimum: code 1 with width 2 gives "01", while a code with more digits is
    // left at full length and not cut.
    return code < 0 ? QString() : QStringLiteral("%1").arg(code, width, 10, QLatin1Char('0'));
}

} // namespace

QString codeName(const TableStore& store, int itemId, int code, bool textOnly) {
    static const QString sql = QStringLiteral(
        "SELECT \"IT_CONT\" FROM \"CDITEM\" WHERE \"IT_ID\" = ? AND \"IT_CODE\" = ? LIMIT 1");
    const std::optional<TableRow> row =
        queryFirstRow(store, TableDatabase::DataFolder, sql, {itemId, code});
    if (!row)
        return {};
    const QString text = row->text(0);
    if (text.isEmpty())
        return {};
    if (textOnly)
        return text;
    // Only code 0 of these two items gets the word in place of its number; the check has to come
    // before the general "code:text" form below.
    if (code == 0 && (itemId == kItemTrafficObserved || itemId == kItemSpeedMeasured))
        return QStringLiteral("空白:") + text;
    // The number is filled in first because digits hold no place marker; a "%1" inside the text is
    // then left as it stands.
    return QStringLiteral("%1:%2").arg(code).arg(text);
}

std::vector<CodeText> codeTexts(const TableStore& store, int itemId) {
    static const QString sql = QStringLiteral(
        "SELECT \"IT_CODE\", \"IT_CONT\" FROM \"CDITEM\" WHERE \"IT_ID\" = ? ORDER BY \"IT_CODE\"");
    std::vector<CodeText> list;
    store.queryEach(TableDatabase::DataFolder, sql, {itemId}, [&](const TableRow& row) {
        list.push_back({int(row.integer(0)), row.text(1)});
        return true;
    });
    return list;
}

QString prefectureName(const TableStore& store, int prefectureCode, int mode) {
    const QString key = paddedCode(prefectureCode, 2);
    if (key.isEmpty())
        return {};
    const QString name = prefectureNameOfKey(store, key);
    if (name.isEmpty())
        return {};
    // Any mode other than 1 gives the combined form, with the padded key and not the bare number:
    // code 1 is shown with "01:" in front.
    return mode == 1 ? name : key + QLatin1Char(':') + name;
}

QString municipalityName(const TableStore& store, int cityCode, int mode) {
    const QString key = paddedCode(cityCode, 5);
    if (key.isEmpty())
        return {};
    const QString name = municipalityNameOfKey(store, key);
    if (name.isEmpty())
        return {};
    return mode == 1 ? name : key + QLatin1Char(':') + name;
}

QString prefectureAndMunicipalityName(const TableStore& store, int cityCode) {
    const QString key = paddedCode(cityCode, 5);
    if (key.isEmpty())
        return {};
    // The padding makes the first two characters the prefecture key: city code 1100 becomes
    // "01100" and gives "01". Without it the cut would give "11", another prefecture.
    const QString prefecture = prefectureNameOfKey(store, key.left(2));
    if (prefecture.isEmpty())
        return {};
    return prefecture + municipalityNameOfKey(store, key);
}

QString unitAreaName(const TableStore& store, int code) {
    static const QString sql =
        QStringLiteral("SELECT \"H22NAME10\" FROM \"CDTHKSS\" WHERE \"NO\" = ? LIMIT 1");
    const QString key = paddedCode(code, 5);
    if (key.isEmpty())
        return {};
    const std::optional<TableRow> row = queryFirstRow(store, TableDatabase::DataFolder, sql, {key});
    return row ? row->text(0) : QString();
}

std::vector<CodeText> unitAreaNames(const TableStore& store) {
    static const QString sql =
        QStringLiteral("SELECT \"NO\", \"H22NAME10\" FROM \"CDTHKSS\" ORDER BY \"NO\"");
    std::vector<CodeText> list;
    store.queryEach(TableDatabase::DataFolder, sql, {}, [&](const TableRow& row) {
        const QString name = row.text(1);
        // Rows without a name are left out. The code is kept as an integer, which drops leading
        // zeros; unitAreaName pads it to five digits again before its lookup.
        if (!name.isEmpty())
            list.push_back({int(row.integer(0)), name});
        return true;
    });
    return list;
}

} // namespace m27
