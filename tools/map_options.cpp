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

bool parseCentre(const QString& text, qint64& x, qint64& y, QString* error) {
    x = y = 0;
    if (text.contains(QLatin1Char(','))) {
        const QStringList xy = text.split(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        x = xy.value(0).toLongLong(&okX);
        y = xy.value(1).toLongLong(&okY);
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

} // namespace m27::tool
