/*
 * Keeps the recent entries of each search field as numbered rows of one user table, told apart by
 * the field's key. Rows are stored oldest first and turned round when they are read for display.
 * Adding an entry rewrites all rows of its field inside one transaction, so the positions stay
 * without gaps.
 */
#include "search/search_history.h"

#include "data/table_store.h"

#include <QDateTime>

namespace m27 {

namespace {

const QString kTable = QStringLiteral("TBSeekHis");

} // namespace

// The empty key for an unknown number is accepted by the two functions below: reading then gives
// no entries and adding writes nothing.
QString searchHistoryKey(int fieldNumber) {
    switch (fieldNumber) {
    case 11:
        return QStringLiteral("KKN_SCT");
    case 12:
        return QStringLiteral("KKN_DOR");
    case 13:
        return QStringLiteral("KKN_TRF");
    case 14:
        return QStringLiteral("KKN_SPD");
    case 21:
        return QStringLiteral("SST_MEI");
    case 31:
        return QStringLiteral("CHI_SKT");
    case 32:
        return QStringLiteral("CHI_CHI");
    case 33:
        return QStringLiteral("CHI_SMA");
    case 34:
        return QStringLiteral("CHI_DOR");
    case 35:
        return QStringLiteral("CHI_TES");
    case 36:
        return QStringLiteral("CHI_HYO");
    case 41:
        return QStringLiteral("M2_CODE");
    case 81:
        return QStringLiteral("H22_SCT");
    case 82:
        return QStringLiteral("H22_DOR");
    case 83:
        return QStringLiteral("H22_TRF");
    case 84:
        return QStringLiteral("H22_SPD");
    default:
        return {};
    }
}

QStringList searchHistory(const TableStore& store, const QString& key) {
    QStringList entries;
    if (key.isEmpty())
        return entries;
    // Putting each row in front of the former ones turns the stored order, oldest first, into
    // newest first. This relies on the rows arriving in the order of their positions.
    for (const TableRow& row : store.rowsEqual(kTable, {key}))
        entries.prepend(row.text(QStringLiteral("SK_Data")));
    return entries;
}

bool addToSearchHistory(TableStore& store, const QString& key, const QString& text) {
    if (key.isEmpty() || text.isEmpty())
        return false;
    // The positions are renumbered 1 … n, oldest first, in one transaction,
    // so that a failure leaves the history as it was.
    const WriteResult written = store.transaction(TableDatabase::UserFolder, [&] {
        QStringList entries; // oldest first
        for (const TableRow& row : store.rowsEqual(kTable, {key}))
            entries << row.text(QStringLiteral("SK_Data"));
        // Removed before the length is checked, so using one of ten kept entries again leaves nine
        // and pushes no other entry out.
        entries.removeAll(text);
        // Stops one below the limit to leave room for the new entry: ten entries become nine, and
        // the append makes ten again.
        while (entries.size() >= kSearchHistoryLength)
            entries.removeFirst();
        entries << text;
        // The old rows go first because the new ones use the same key and positions from 1 on.
        if (!store.removeEqual(kTable, {key}))
            return false;
        // Every row gets the time of this write, so the date does not tell when an older entry was
        // used; the order rests on `SK_IDX` alone.
        const QDateTime now = QDateTime::currentDateTime();
        std::vector<FieldValues> rows;
        for (int i = 0; i < entries.size(); ++i)
            rows.push_back({{QStringLiteral("SK_ID"), key},
                            {QStringLiteral("SK_IDX"), i + 1},
                            {QStringLiteral("SK_Data"), entries[i]},
                            {QStringLiteral("SK_Date"), now}});
        return bool(store.appendRows(kTable, rows));
    });
    return written.ok;
}

} // namespace m27
