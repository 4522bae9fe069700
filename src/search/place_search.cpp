/*
 * Searches the name tables, keeps the saved views and checks a typed mesh code and scale, all
 * without talking to the user: failures come back as flags, empty values or message texts. Both
 * name searches turn the typed part into a LIKE pattern, collect hits up to a limit and leave the
 * positions mesh-local; placeHitPoint() converts a single hit to world coordinates. The saved view
 * functions share one table and use the view's name as its key.
 */
#include "search/place_search.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "data/code_lookup.h"
#include "data/table_store.h"

namespace m27 {

namespace {

const QString kPositions = QStringLiteral("TBPosition");

// The municipality code arrives as text and is read as a number for the lookup. When no place name
// comes back the hit shows its own name alone, without empty brackets.
QString hitText(const TableStore& store, const QString& name, const QString& cityCode) {
    const QString place = prefectureAndMunicipalityName(store, int(readInt(cityCode)));
    return place.isEmpty() ? name : name + QStringLiteral("（%1）").arg(place);
}

} // namespace

// The order is part of the search: searchPlaces() adds 1 to the list index to get ITEM, so the
// first entry selects ITEM 1. Moving an entry would make it search another kind.
QStringList placeKindTexts() {
    return {QStringLiteral("市区町村名"),     QStringLiteral("地　名"),
            QStringLiteral("島、河川、山等"), QStringLiteral("道路、ＩＣ、ＪＣＴ等"),
            QStringLiteral("鉄道、港湾等"),   QStringLiteral("標識、目標地")};
}

// Typing 50% gives the pattern %50\%%, where only the outer percent signs are wildcards. The
// escape character itself is escaped too, or a typed backslash would change the meaning of the
// character after it. An empty part gives %%, which matches any name.
QString containsPattern(const QString& part) {
    QString escaped;
    escaped.reserve(part.size() + 2);
    for (const QChar c : part) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

PlaceSearchResult searchFacilities(const TableStore& store, const QString& part, int most) {
    PlaceSearchResult result;
    // One more row than kept tells whether the limit cut the list.
    store.queryEach(TableDatabase::DataFolder,
                    QStringLiteral("SELECT KNJ_SST, GYOUSEI, M2_CODE, XZ, YZ FROM DRM_44 "
                                   "WHERE KNJ_SST LIKE ? ESCAPE '\\' ORDER BY KNJ_SST LIMIT ?"),
                    {containsPattern(part), most + 1}, [&](const TableRow& row) {
                        // With most = 100 the query may deliver 101 rows; the 101st sets the flag
                        // and is not kept. Exactly 100 matches leave truncated false.
                        if (int(result.hits.size()) == most) {
                            result.truncated = true;
                            return false;
                        }
                        result.hits.push_back({hitText(store, row.text(0), row.text(1)),
                                               row.text(2), row.integer(3), row.integer(4)});
                        return true;
                    });
    return result;
}

// The SQL has no LIMIT because repeated places are dropped only here, in the callback; a limit in
// the query would count the repeats and could end the list too early. Comparing each row with the
// one before is enough, since ORDER BY puts equal names and municipalities next to each other. A
// kindIndex of -1 makes the "? < 0" test true and so switches off the ITEM filter, while index 2
// is bound as ITEM 3.
PlaceSearchResult searchPlaces(const TableStore& store, const QString& part, int kindIndex,
                               int most) {
    PlaceSearchResult result;
    QString lastName, lastCity;
    // Without this flag a first row with an empty name and municipality would equal the initial
    // empty strings and be skipped as a repeat.
    bool first = true;
    store.queryEach(TableDatabase::DataFolder,
                    QStringLiteral("SELECT KNJ_NAME, GYOUSEI, M2_CODE, XZ, YZ FROM DRM_46 "
                                   "WHERE KNJ_NAME LIKE ? ESCAPE '\\' AND (? < 0 OR ITEM = ?) "
                                   "ORDER BY KNJ_NAME, GYOUSEI"),
                    {containsPattern(part), kindIndex, kindIndex + 1}, [&](const TableRow& row) {
                        const QString name = row.text(0);
                        const QString city = row.text(1);
                        // The same name in the same municipality is one place.
                        if (!first && name == lastName && city == lastCity)
                            return true;
                        first = false;
                        lastName = name;
                        lastCity = city;
                        // Tested after the repeat check, so further rows of the last place kept do
                        // not mark the list as cut; only a new place beyond the limit does.
                        if (int(result.hits.size()) == most) {
                            result.truncated = true;
                            return false;
                        }
                        result.hits.push_back({hitText(store, name, city), row.text(2),
                                               row.integer(3), row.integer(4)});
                        return true;
                    });
    return result;
}

// Each axis is converted separately and can fail separately. A point is returned only when both
// worked, so a caller does not get half a position.
std::optional<WorldPointHit> placeHitPoint(const PlaceHit& hit) {
    if (!isValidMeshCode(hit.meshCode))
        return std::nullopt;
    const std::optional<qint64> x = worldXOfMeshPosition(hit.meshCode, hit.localX);
    const std::optional<qint64> y = worldYOfMeshPosition(hit.meshCode, hit.localY);
    if (!x || !y)
        return std::nullopt;
    return WorldPointHit{hit.meshCode, *x, *y};
}

QString truncatedHitsMessage(bool places) {
    return places
               ? QStringLiteral("類似名称が５００件以上あります。\r\n５０１件以降は無視しました。")
               : QStringLiteral("類似名が１００件以上あります。\r\n１０１件以降は無視しました。");
}

// The scale is checked before the mesh and the first failure ends the check, so one message is
// shown at a time. The scale read is filled in even on refusal, but meshCode is set only together
// with ok. Both scale limits are inclusive.
MeshSearchCheck checkMeshSearch(const QString& meshText, const QString& scaleText, qint64 minScale,
                                qint64 maxScale) {
    MeshSearchCheck check;
    check.scale = readInt(scaleText);
    if (check.scale < minScale) {
        check.message = QStringLiteral("縮尺は 1/%1 以上で指定してください。").arg(minScale);
        return check;
    }
    if (check.scale > maxScale) {
        check.message = QStringLiteral("縮尺は 1/%1 以下で指定してください。").arg(maxScale);
        return check;
    }
    const qint64 mesh = readInt(meshText);
    // Being between the two bounds does not make a number a mesh code, so the code must also pass
    // isValidMeshCode(). The bounds themselves are within the range.
    if (mesh < 303600 || mesh > 684677 || !isValidMeshCode(meshText.trimmed().left(6))) {
        check.message =
            QStringLiteral("正しい２次メッシュコードを指定してください。\r\n（303600～684677）");
        return check;
    }
    check.meshCode = meshText.trimmed().left(6);
    check.ok = true;
    return check;
}

QStringList meshSearchScaleTexts() {
    QStringList texts;
    // Padding to nine characters lines the numbers up on the right: 1000000 gets two fill
    // characters in front, 3500 gets five.
    for (int scale : {1000000, 500000, 200000, 100000, 50000, 30000, 15000, 7500, 3500})
        texts << padLeft(QString::number(scale), 9);
    return texts;
}

QStringList savedViewNames(const TableStore& store) {
    QStringList names;
    store.walkFrom(kPositions, {}, {}, [&](const TableRow& row) {
        names << row.text(QStringLiteral("POS_NAME"));
        return true;
    });
    return names;
}

std::optional<SavedView> savedView(const TableStore& store, const QString& name) {
    const std::optional<TableRow> row = store.find(kPositions, {name});
    if (!row)
        return std::nullopt;
    return SavedView{name, row->integer(QStringLiteral("POS_ORG_X")),
                     row->integer(QStringLiteral("POS_ORG_Y")),
                     row->integer(QStringLiteral("POS_SCALE"))};
}

// Replaces a view by removing the row of that name and appending a new one. Both steps belong to
// one transaction, because a failed append after a separate removal would lose the old view. The
// append is skipped when the removal reports failure.
bool saveView(TableStore& store, const SavedView& view) {
    return store
        .transaction(
            TableDatabase::UserFolder,
            [&] {
                return bool(store.removeEqual(kPositions, {view.name})) &&
                       bool(store.append(kPositions, {{QStringLiteral("POS_NAME"), view.name},
                                                      {QStringLiteral("POS_ORG_X"), view.originX},
                                                      {QStringLiteral("POS_ORG_Y"), view.originY},
                                                      {QStringLiteral("POS_SCALE"), view.scale}}));
            })
        .ok;
}

bool deleteSavedView(TableStore& store, const QString& name) {
    return store.removeEqual(kPositions, {name}).ok;
}

// An empty new name is refused before the table is read. The lookup of newName keeps names from
// being doubled by a rename; savedView() and deleteSavedView() identify a view by its name alone.
bool renameSavedView(TableStore& store, const QString& oldName, const QString& newName) {
    if (newName.isEmpty() || store.find(kPositions, {newName}))
        return false;
    return store.editEqual(kPositions, {oldName}, {{QStringLiteral("POS_NAME"), newName}}).ok;
}

} // namespace m27
