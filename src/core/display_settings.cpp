#include "core/display_settings.h"

#include "core/ini_file.h"

namespace m27 {

namespace {

const QString kColorSection = QStringLiteral("DSP_SET");
const QString kLayerSection = QStringLiteral("DSP_MOD");
const QString kInHouseSection = QStringLiteral("ZEV");

QString numbered(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

// Reading and writing go through one small adaptor per direction so that the
// key lists below read like the file.
class Reader {
public:
    Reader(const IniFile& ini) : ini_(ini) {}
    void color(const QString& section, const QString& key, StoredColor& field,
               StoredColor fallback) const {
        field = ini_.readColor(section, key, fallback);
    }
    void integer(const QString& section, const QString& key, int& field, int fallback) const {
        field = ini_.readInteger(section, key, fallback);
    }
    void flag(const QString& section, const QString& key, bool& field, bool fallback) const {
        field = ini_.readBool(section, key, fallback);
    }

private:
    const IniFile& ini_;
};

} // namespace

void fillDisplayDefaults(DisplaySettings& defaults) {
    defaults = DisplaySettings{};
}

void readDisplaySettings(const IniFile& ini, DisplaySettings& d, const DisplaySettings& def) {
    const Reader r(ini);

    r.color(kColorSection, QStringLiteral("BGC"), d.backgroundColor, def.backgroundColor);
    for (int n = 0; n < int(d.roadClassColors.size()); ++n)
        r.color(kColorSection, numbered("DR", n), d.roadClassColors[n], def.roadClassColors[n]);
    r.integer(kColorSection, QStringLiteral("LINWID"), d.roadLineWidth, def.roadLineWidth);
    r.color(kColorSection, QStringLiteral("WAT1"), d.areaWaterColor, def.areaWaterColor);
    r.color(kColorSection, QStringLiteral("WAT2"), d.lineWaterColor, def.lineWaterColor);
    r.color(kColorSection, QStringLiteral("KBD1"), d.prefectureBoundaryColor,
            def.prefectureBoundaryColor);
    r.color(kColorSection, QStringLiteral("KBD2"), d.municipalBoundaryColor,
            def.municipalBoundaryColor);
    r.color(kColorSection, QStringLiteral("RAIL"), d.railwayColor, def.railwayColor);
    r.color(kColorSection, QStringLiteral("SST"), d.facilityColor, def.facilityColor);
    r.color(kColorSection, QStringLiteral("MESH"), d.meshEdgeColor, def.meshEdgeColor);
    r.flag(kColorSection, QStringLiteral("KKNCCHK"), d.pickedInClassColor, def.pickedInClassColor);
    r.color(kColorSection, QStringLiteral("KKNCOL"), d.pickedColor, def.pickedColor);
    r.integer(kColorSection, QStringLiteral("KKNWID"), d.pickedWidth, def.pickedWidth);
    r.flag(kColorSection, QStringLiteral("RSNCCHK"), d.routeInClassColor, def.routeInClassColor);
    r.color(kColorSection, QStringLiteral("RSNCOL"), d.routeColor, def.routeColor);
    r.integer(kColorSection, QStringLiteral("RSNWID"), d.routeWidth, def.routeWidth);
    r.flag(kColorSection, QStringLiteral("TRFCCHK"), d.trafficPointInClassColor,
           def.trafficPointInClassColor);
    r.color(kColorSection, QStringLiteral("TRFCOL"), d.trafficPointColor, def.trafficPointColor);
    r.integer(kColorSection, QStringLiteral("TRFWID"), d.trafficPointWidth, def.trafficPointWidth);
    r.flag(kColorSection, QStringLiteral("CNTCCHK"), d.connectedInClassColor,
           def.connectedInClassColor);
    r.color(kColorSection, QStringLiteral("CNTCOL"), d.connectedColor, def.connectedColor);
    r.integer(kColorSection, QStringLiteral("CNTWID"), d.connectedWidth, def.connectedWidth);
    r.integer(kColorSection, QStringLiteral("CHILVL"), d.placeNameLevel, def.placeNameLevel);

    readFontEntry(ini, QStringLiteral("KP"), d.kilometrePostFont, def.kilometrePostFont);
    readFontEntry(ini, QStringLiteral("CRS"), d.intersectionNameFont, def.intersectionNameFont);
    readFontEntry(ini, QStringLiteral("CEN"), d.censusLabelFont, def.censusLabelFont);
    for (int n = 1; n <= kPlaceNameKinds; ++n)
        readFontEntry(ini, numbered("CHI", n), d.placeNameFonts[n], def.placeNameFonts[n]);
    for (int n = 1; n <= kFacilityKinds; ++n)
        readFontEntry(ini, numbered("SST", n), d.facilityNameFonts[n], def.facilityNameFonts[n]);
    readFontEntry(ini, QStringLiteral("NDN"), d.nodeNumberFont, def.nodeNumberFont);

    r.flag(kLayerSection, QStringLiteral("WAT_Base"), d.showWater, def.showWater);
    r.flag(kLayerSection, QStringLiteral("WAT1"), d.showAreaWater, def.showAreaWater);
    r.flag(kLayerSection, QStringLiteral("WAT2"), d.showLineWater, def.showLineWater);
    r.flag(kLayerSection, QStringLiteral("KBD_Base"), d.showBoundaries, def.showBoundaries);
    r.flag(kLayerSection, QStringLiteral("KBD1"), d.showPrefectureBoundaries,
           def.showPrefectureBoundaries);
    r.flag(kLayerSection, QStringLiteral("KBD2"), d.showMunicipalBoundaries,
           def.showMunicipalBoundaries);
    r.flag(kLayerSection, QStringLiteral("OTHCHK_Base"), d.showOthers, def.showOthers);
    r.flag(kLayerSection, QStringLiteral("KPCHK"), d.showKilometrePosts, def.showKilometrePosts);
    r.flag(kLayerSection, QStringLiteral("CRSCHK"), d.showIntersectionNames,
           def.showIntersectionNames);
    r.flag(kLayerSection, QStringLiteral("RAIL"), d.showRailways, def.showRailways);
    r.flag(kLayerSection, QStringLiteral("SST"), d.showFacilities, def.showFacilities);
    r.flag(kLayerSection, QStringLiteral("MESH"), d.showMeshEdges, def.showMeshEdges);
    r.flag(kLayerSection, QStringLiteral("MIKYO"), d.showRoadsNotInService,
           def.showRoadsNotInService);
    r.flag(kLayerSection, QStringLiteral("PROTP"), d.showPositionMarkers, def.showPositionMarkers);
    r.flag(kLayerSection, QStringLiteral("PROTN"), d.showPositionNames, def.showPositionNames);
    r.flag(kLayerSection, QStringLiteral("POLYP"), d.showPolygons, def.showPolygons);
    r.flag(kLayerSection, QStringLiteral("POLYN"), d.showPolygonNames, def.showPolygonNames);
    r.flag(kLayerSection, QStringLiteral("RSNCHK"), d.highlightRoute, def.highlightRoute);
    r.flag(kLayerSection, QStringLiteral("TRFCHK"), d.highlightTrafficPoint,
           def.highlightTrafficPoint);
    r.flag(kLayerSection, QStringLiteral("CNTCHK"), d.highlightConnected, def.highlightConnected);
    r.flag(kLayerSection, QStringLiteral("CENCHK"), d.censusLabelsInClassColor,
           def.censusLabelsInClassColor);
    r.flag(kLayerSection, QStringLiteral("CHICHK_Base"), d.showPlaceNames, def.showPlaceNames);
    for (int n = 1; n <= kPlaceNameKinds; ++n)
        r.flag(kLayerSection, numbered("CHICHK", n), d.showPlaceNameKind[n],
               def.showPlaceNameKind[n]);
    r.flag(kLayerSection, QStringLiteral("SSTCHK_Base"), d.showFacilityNames,
           def.showFacilityNames);
    for (int n = 1; n <= kFacilityKinds; ++n)
        r.flag(kLayerSection, numbered("SSTCHK", n), d.showFacilityNameKind[n],
               def.showFacilityNameKind[n]);
    r.flag(kLayerSection, QStringLiteral("NDPCHK"), d.showNodePoints, def.showNodePoints);
    r.flag(kLayerSection, QStringLiteral("NDNCHK"), d.showNodeNumbers, def.showNodeNumbers);

    r.flag(kInHouseSection, QStringLiteral("CHKNoCEN"), d.unassignedRoutesOnly,
           def.unassignedRoutesOnly);
    r.flag(kInHouseSection, QStringLiteral("CHKLINKIns"), d.colorAddedLinks, def.colorAddedLinks);
    r.flag(kInHouseSection, QStringLiteral("CHKRSNNo"), d.showNationalRouteNumbers,
           def.showNationalRouteNumbers);
    r.flag(kInHouseSection, QStringLiteral("CHKMESH"), d.showMeshCodes, def.showMeshCodes);
    r.flag(kInHouseSection, QStringLiteral("CHKCopy"), d.copySectionOnPick, def.copySectionOnPick);

    // A band value outside 1 to 3 is kept as read; the settings window shows it
    // as 1 and the tile layer treats it the same way.
    r.flag(kLayerSection, QStringLiteral("CRIN"), d.showWebTiles, def.showWebTiles);
    r.integer(kLayerSection, QStringLiteral("CRIN18"), d.tileKindZoom18, def.tileKindZoom18);
    r.integer(kLayerSection, QStringLiteral("CRIN15"), d.tileKindZoom15, def.tileKindZoom15);
    r.integer(kLayerSection, QStringLiteral("CRIN12"), d.tileKindZoom12, def.tileKindZoom12);
    r.integer(kLayerSection, QStringLiteral("CRIN09"), d.tileKindZoom09, def.tileKindZoom09);
    r.integer(kLayerSection, QStringLiteral("CRIN05"), d.tileKindZoom05, def.tileKindZoom05);
}

void writeDisplaySettings(IniFile& ini, const DisplaySettings& d, bool inHouseMode) {
    auto color = [&ini](const QString& section, const char* key, StoredColor value) {
        ini.writeColor(section, QLatin1String(key), value);
    };
    auto integer = [&ini](const QString& section, const char* key, int value) {
        ini.writeInteger(section, QLatin1String(key), value);
    };
    auto flag = [&ini](const QString& section, const char* key, bool value) {
        ini.writeBool(section, QLatin1String(key), value);
    };

    color(kColorSection, "BGC", d.backgroundColor);
    for (int n = 0; n < int(d.roadClassColors.size()); ++n)
        ini.writeColor(kColorSection, numbered("DR", n), d.roadClassColors[n]);
    integer(kColorSection, "LINWID", d.roadLineWidth);
    color(kColorSection, "WAT1", d.areaWaterColor);
    color(kColorSection, "WAT2", d.lineWaterColor);
    flag(kLayerSection, "WAT_Base", d.showWater);
    flag(kLayerSection, "WAT1", d.showAreaWater);
    flag(kLayerSection, "WAT2", d.showLineWater);
    color(kColorSection, "KBD1", d.prefectureBoundaryColor);
    color(kColorSection, "KBD2", d.municipalBoundaryColor);
    flag(kLayerSection, "KBD_Base", d.showBoundaries);
    flag(kLayerSection, "KBD1", d.showPrefectureBoundaries);
    flag(kLayerSection, "KBD2", d.showMunicipalBoundaries);
    flag(kLayerSection, "OTHCHK_Base", d.showOthers);
    flag(kLayerSection, "KPCHK", d.showKilometrePosts);
    writeFontEntry(ini, QStringLiteral("KP"), d.kilometrePostFont);
    flag(kLayerSection, "CRSCHK", d.showIntersectionNames);
    writeFontEntry(ini, QStringLiteral("CRS"), d.intersectionNameFont);
    color(kColorSection, "RAIL", d.railwayColor);
    color(kColorSection, "SST", d.facilityColor);
    color(kColorSection, "MESH", d.meshEdgeColor);
    flag(kLayerSection, "RAIL", d.showRailways);
    flag(kLayerSection, "SST", d.showFacilities);
    flag(kLayerSection, "MESH", d.showMeshEdges);
    flag(kLayerSection, "MIKYO", d.showRoadsNotInService);
    flag(kLayerSection, "PROTP", d.showPositionMarkers);
    flag(kLayerSection, "PROTN", d.showPositionNames);
    flag(kLayerSection, "POLYP", d.showPolygons);
    flag(kLayerSection, "POLYN", d.showPolygonNames);
    flag(kColorSection, "KKNCCHK", d.pickedInClassColor);
    color(kColorSection, "KKNCOL", d.pickedColor);
    integer(kColorSection, "KKNWID", d.pickedWidth);
    flag(kColorSection, "RSNCCHK", d.routeInClassColor);
    color(kColorSection, "RSNCOL", d.routeColor);
    integer(kColorSection, "RSNWID", d.routeWidth);
    flag(kColorSection, "TRFCCHK", d.trafficPointInClassColor);
    color(kColorSection, "TRFCOL", d.trafficPointColor);
    integer(kColorSection, "TRFWID", d.trafficPointWidth);
    flag(kColorSection, "CNTCCHK", d.connectedInClassColor);
    color(kColorSection, "CNTCOL", d.connectedColor);
    integer(kColorSection, "CNTWID", d.connectedWidth);
    flag(kLayerSection, "RSNCHK", d.highlightRoute);
    flag(kLayerSection, "TRFCHK", d.highlightTrafficPoint);
    flag(kLayerSection, "CNTCHK", d.highlightConnected);
    flag(kLayerSection, "CENCHK", d.censusLabelsInClassColor);
    writeFontEntry(ini, QStringLiteral("CEN"), d.censusLabelFont);
    flag(kLayerSection, "CHICHK_Base", d.showPlaceNames);
    for (int n = 1; n <= kPlaceNameKinds; ++n) {
        ini.writeBool(kLayerSection, numbered("CHICHK", n), d.showPlaceNameKind[n]);
        writeFontEntry(ini, numbered("CHI", n), d.placeNameFonts[n]);
    }
    integer(kColorSection, "CHILVL", d.placeNameLevel);
    flag(kLayerSection, "SSTCHK_Base", d.showFacilityNames);
    for (int n = 1; n <= kFacilityKinds; ++n) {
        ini.writeBool(kLayerSection, numbered("SSTCHK", n), d.showFacilityNameKind[n]);
        writeFontEntry(ini, numbered("SST", n), d.facilityNameFonts[n]);
    }
    flag(kLayerSection, "NDPCHK", d.showNodePoints);
    flag(kLayerSection, "NDNCHK", d.showNodeNumbers);
    writeFontEntry(ini, QStringLiteral("NDN"), d.nodeNumberFont);
    if (inHouseMode) {
        flag(kInHouseSection, "CHKNoCEN", d.unassignedRoutesOnly);
        flag(kInHouseSection, "CHKLINKIns", d.colorAddedLinks);
        flag(kInHouseSection, "CHKRSNNo", d.showNationalRouteNumbers);
        flag(kInHouseSection, "CHKMESH", d.showMeshCodes);
        flag(kInHouseSection, "CHKCopy", d.copySectionOnPick);
    }
    flag(kLayerSection, "CRIN", d.showWebTiles);
    integer(kLayerSection, "CRIN18", d.tileKindZoom18);
    integer(kLayerSection, "CRIN15", d.tileKindZoom15);
    integer(kLayerSection, "CRIN12", d.tileKindZoom12);
    integer(kLayerSection, "CRIN09", d.tileKindZoom09);
    integer(kLayerSection, "CRIN05", d.tileKindZoom05);
}

} // namespace m27
