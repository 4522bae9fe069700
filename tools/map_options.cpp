/*
 * Turns the options shared by the map commands into an opened tree and a filled view. openMapTree
 * comes first: it reads the centre, opens the tables and builds the engine over them.
 * applyMapSwitches then needs that engine and store to set up the drawing. Functions with an
 * `error` parameter write through it unchecked, so callers must pass a valid pointer.
 */
#include "map_options.h"

#include "core/mesh_code.h"
#include "core/program_paths.h"
#include "core/settings_io.h"
#include "core/tile_settings.h"
#include "data/item_catalogue.h"
#include "data/startup_checks.h"
#include "map/map_engine.h"
#include "map/render_snapshot.h"
#include "rank/rank_grid.h"
#include "rank/rank_table.h"

#include <QDir>
#include <QSize>
#include <QStringList>

namespace m27::tool {

// A comma selects the world form; without one the text must be a mesh code. After a failure x and
// y may still hold refused numbers, so use them only when the result is true.
bool parseCentre(const QString& text, qint64& x, qint64& y, QString* error) {
    x = y = 0;
    if (text.contains(QLatin1Char(','))) {
        const QStringList xy = text.split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        x = xy.value(0).toLongLong(&okX);
        y = xy.value(1).toLongLong(&okY);
        // `5,` fails because its empty second part does not convert, while `1,2,3` gives two good
        // numbers and is stopped by the size test alone.
        if (xy.size() != 2 || !okX || !okY) {
            *error = QStringLiteral("--center takes a mesh code or world X,Y");
            return false;
        }
        // The mesh grid spans some eight million units each way.
        constexpr qint64 kFarOff = 100'000'000;
        if (x < -kFarOff || x > kFarOff || y < -kFarOff || y > kFarOff) {
            *error = QStringLiteral("--center lies far outside the mesh grid");
            return false;
        }
    } else {
        if (!isValidMeshCode(text) || text.size() != 6) {
            *error = QStringLiteral("not a mesh code: ") + text;
            return false;
        }
        // Half a mesh on each axis moves the point from the mesh's origin to its centre.
        meshOrigin(text, x, y);
        x += kMeshUnits / 2;
        y += kMeshUnits / 2;
    }
    return true;
}

bool openTreeTables(const QString& root, OpenedData& opened) {
    const QDir rootDir(root);
    return openTables(rootDir.filePath(QStringLiteral("H27Data")), false, opened,
                      rootDir.filePath(QStringLiteral("Bin/TBData")));
}

// The engine is handed pointers into `opened`, which must stay in place and alive as long as the
// engine does. MapTree keeps to this by declaring `opened` before `engine`: members are destroyed
// in reverse order.
std::unique_ptr<MapEngine> makeTreeEngine(const QString& root, const OpenedData& opened,
                                          const QString& tileBase) {
    TileSettings tileSettings = MapEngine::treeTileSettings(root);
    if (!tileBase.isEmpty())
        tileSettings.baseUrl = tileBase;
    return std::make_unique<MapEngine>(
        &opened.store, QDir(root).filePath(QStringLiteral("DRMData")), tileSettings, &opened.datum);
}

void switchBaseLayersOn(DisplaySettings& d) {
    d.showWater = d.showAreaWater = d.showLineWater = true;
    d.showBoundaries = d.showPrefectureBoundaries = d.showMunicipalBoundaries = true;
    d.showOthers = d.showIntersectionNames = d.showRailways = d.showFacilities = d.showMeshEdges =
        true;
    d.showPlaceNames = true;
    d.showPlaceNameKind.fill(true);
    d.showFacilityNames = true;
    d.showFacilityNameKind.fill(true);
    d.showMeshCodes = true;
}

// On a bad style the item and style are already written to the snapshot, so do not draw it after a
// false result. showMap is set only once nothing can fail any more.
bool setRankMap(RenderSnapshot& snapshot, const TableStore& store, const QString& root,
                const QString& item, const QString& style, QString* error) {
    const std::vector<StoredRankClass> stored = loadRankClasses(store, item, RankClassOrigin::User);
    if (stored.empty()) {
        *error = QStringLiteral("no rank classes are saved for the item ") + item;
        return false;
    }
    AppSettings settings;
    settings.path = QDir(root).filePath(QStringLiteral("Bin/") +
                                        settingsFileName(QLatin1String(kDefaultProgramName)));
    loadSettings(settings, QSize(1920, 1080));
    const RankSettings& r = settings.rank;
    RankSet& set = snapshot.rankSet;
    set.item = item;
    // The settings give the mode first, 0 for width and anything else for colour; a style argument
    // then overrides it. With 0 saved and "color" passed, the map is drawn in colour.
    set.style = r.widthOrColor == 0 ? RankStyle::Width : RankStyle::Color;
    if (style == QLatin1String("color"))
        set.style = RankStyle::Color;
    else if (style == QLatin1String("width"))
        set.style = RankStyle::Width;
    else if (!style.isEmpty()) {
        *error = QStringLiteral("--rank-style is color or width");
        return false;
    }
    const std::vector<RankGridRow> rows = gridRowsOf(stored);
    set.classes = rankClassesOf(rows, int(rows.size()), {});
    set.showOthers = r.colorOthers;
    set.othersColor = r.othersColor;
    set.field = catalogueItemField(store, item);
    snapshot.rank.showMap = true;
    snapshot.legendCorner = LegendCorner(r.legendCorner);
    return true;
}

// The centre is checked first because that needs no file. Engine and ground sizes come last, as
// both are built on the opened store.
bool openMapTree(const QString& root, const QString& centre, const QString& tileBase, MapTree& tree,
                 QString* error) {
    if (!parseCentre(centre, tree.centreX, tree.centreY, error))
        return false;
    if (!openTreeTables(root, tree.opened)) {
        *error = QStringLiteral("cannot open the tables of ") + root;
        return false;
    }
    tree.engine = makeTreeEngine(root, tree.opened, tileBase);
    tree.groundSize = std::make_unique<MeshGroundSizeTable>(tree.opened.store);
    return true;
}

bool applyMapSwitches(const MapSwitches& switches, const QString& root, MapTree& tree,
                      RenderSnapshot& snapshot, QString* error) {
    // Digit g controls entry g - 1: "13" turns entries 0 and 2 on and the other three off. Other
    // characters have no effect.
    for (int g = 1; g <= 5; ++g)
        snapshot.roadGroups[std::size_t(g - 1)] = switches.groups.contains(QChar(u'0' + g));
    snapshot.sectionNumbers = switches.labels;
    snapshot.sectionEndTicks = switches.ends;
    // Without --base the map keeps to the roads and the open sea; the base
    // layers draw only when asked for, all of them.
    tree.engine->setBaseLayersUsed(switches.base);
    if (switches.base)
        switchBaseLayersOn(snapshot.display);
    snapshot.display.showWebTiles = switches.tiles;
    // An empty item succeeds at once and leaves the snapshot's rank fields as they were.
    return switches.rankItem.isEmpty() || setRankMap(snapshot, tree.opened.store, root,
                                                     switches.rankItem, switches.rankStyle, error);
}

} // namespace m27::tool
