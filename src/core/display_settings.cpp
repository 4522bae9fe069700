/*
 * Ties each field of the display settings record to a key in one of four settings-file sections.
 * Every section has one static table, built by a KeyTable chain the first time it is asked for and
 * handed to readKeys when loading and to writeKeys when saving. Because both directions walk the
 * same rows, a new setting needs a field in the record and one row here. The tables hold no
 * settings values: those live in the record passed in, and the defaults come from its member
 * initialisers by way of fillDisplayDefaults.
 */
#include "core/display_settings.h"

#include "core/ini_file.h"
#include "core/setting_key.h"

#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace m27 {

namespace {

using D = DisplaySettings;
using Key = SettingKey<DisplaySettings>;

// Builds a section's rows in the order they are written; a numbered key is a
// run of rows, one per array element.
class KeyTable {
    // Takes the element count from the type of the member that Array points to, so no record is
    // built to find it. Applying the member pointer to an lvalue gives a reference, which has to
    // be stripped because std::tuple_size accepts only the plain std::array type. For
    // &D::roadClassColors the result is 10.
    template <auto Array>
    static constexpr std::size_t kSize =
        std::tuple_size_v<std::remove_cvref_t<decltype(std::declval<D&>().*Array)>>;

public:
    // Appends copies of the rows, so the order of calls in a chain is the order of the table.
    // Returning the table itself is what lets single rows and numbered runs alternate in one
    // expression.
    KeyTable& add(std::initializer_list<Key> rows) {
        rows_.insert(rows_.end(), rows);
        return *this;
    }
    // Keys prefix + first, prefix + (first + 1), ... for the array's elements in order.
    template <auto Array> KeyTable& addNumbered(const char* prefix, int first) {
        // The bound follows the array's type, so enlarging an array in the record adds its keys
        // without a change here. With prefix "CHICHK", first 1 and eight elements, the rows run
        // from CHICHK1 for element 0 to CHICHK8 for element 7.
        for (std::size_t i = 0; i < kSize<Array>; ++i)
            rows_.push_back({key(prefix, first, i), settingElement<Array>(i)});
        return *this;
    }
    // Same run as addNumbered, but each element is wrapped as a colour, as Key::Color does for a
    // single field. Colour arrays go through this method; switches and fonts go through
    // addNumbered. "DR" with first 0 and ten elements gives DR0 to DR9.
    template <auto Array> KeyTable& addNumberedColors(const char* prefix, int first) {
        for (std::size_t i = 0; i < kSize<Array>; ++i)
            rows_.push_back({key(prefix, first, i), Key::ColorElement{settingElement<Array>(i)}});
        return *this;
    }
    // Hands out a copy, since the KeyTable of a chain is a temporary that is gone once the static
    // table has been initialised.
    std::vector<Key> rows() const { return rows_; }

private:
    // The number is appended without padding or separator: prefix "SST", first 1 and i 8 give
    // "SST9". The prefix is read as Latin-1, so it must not hold characters outside that set.
    static QString key(const char* prefix, int first, std::size_t i) {
        return QLatin1String(prefix) + QString::number(first + int(i));
    }
    // Nothing checks for duplicates: a key listed twice in a chain would become two rows.
    std::vector<Key> rows_;
};

const QString kColorSection = QStringLiteral("DSP_SET");
const QString kLayerSection = QStringLiteral("DSP_MOD");
// readFontEntry and writeFontEntry use a constant of their own with this same name, so a change of
// the section name has to be made in font_entry.cpp as well.
const QString kFontSection = QStringLiteral("FNT_SET");
const QString kInHouseSection = QStringLiteral("ZEV");

// DSP_SET: colours, widths and the place-name level.
const std::vector<Key>& colorKeys() {
    // Initialised once, on the first call; later calls return the same vector. The chain is split
    // after BGC so that DR0 to DR9 land between it and LINWID. The rows ending in CCHK are plain
    // switches and the ones ending in WID plain numbers, so they go without the colour wrapper
    // that the COL rows carry.
    static const std::vector<Key> keys = KeyTable()
                                             .add({{"BGC", Key::Color{&D::backgroundColor}}})
                                             .addNumberedColors<&D::roadClassColors>("DR", 0)
                                             .add({
                                                 {"LINWID", &D::roadLineWidth},
                                                 {"WAT1", Key::Color{&D::areaWaterColor}},
                                                 {"WAT2", Key::Color{&D::lineWaterColor}},
                                                 {"KBD1", Key::Color{&D::prefectureBoundaryColor}},
                                                 {"KBD2", Key::Color{&D::municipalBoundaryColor}},
                                                 {"RAIL", Key::Color{&D::railwayColor}},
                                                 {"SST", Key::Color{&D::facilityColor}},
                                                 {"MESH", Key::Color{&D::meshEdgeColor}},
                                                 {"KKNCCHK", &D::pickedInClassColor},
                                                 {"KKNCOL", Key::Color{&D::pickedColor}},
                                                 {"KKNWID", &D::pickedWidth},
                                                 {"RSNCCHK", &D::routeInClassColor},
                                                 {"RSNCOL", Key::Color{&D::routeColor}},
                                                 {"RSNWID", &D::routeWidth},
                                                 {"TRFCCHK", &D::trafficPointInClassColor},
                                                 {"TRFCOL", Key::Color{&D::trafficPointColor}},
                                                 {"TRFWID", &D::trafficPointWidth},
                                                 {"CNTCCHK", &D::connectedInClassColor},
                                                 {"CNTCOL", Key::Color{&D::connectedColor}},
                                                 {"CNTWID", &D::connectedWidth},
                                                 {"CHILVL", &D::placeNameLevel},
                                             })
                                             .rows();
    return keys;
}

// DSP_MOD: layer switches. A band value of the web tiles outside 1 to 3 is
// kept as read; the settings window shows it as 1 and the tile layer treats it
// the same way.
const std::vector<Key>& layerKeys() {
    // WAT1, WAT2, KBD1, KBD2, RAIL, SST and MESH are also keys in colorKeys, where they mean
    // colours. Only the section name keeps the two meanings apart, so this table must always be
    // passed together with kLayerSection. The one-row add between the numbered runs puts
    // SSTCHK_Base after CHICHK8 and directly ahead of its own kinds.
    static const std::vector<Key> keys = KeyTable()
                                             .add({
                                                 {"WAT_Base", &D::showWater},
                                                 {"WAT1", &D::showAreaWater},
                                                 {"WAT2", &D::showLineWater},
                                                 {"KBD_Base", &D::showBoundaries},
                                                 {"KBD1", &D::showPrefectureBoundaries},
                                                 {"KBD2", &D::showMunicipalBoundaries},
                                                 {"OTHCHK_Base", &D::showOthers},
                                                 {"KPCHK", &D::showKilometrePosts},
                                                 {"CRSCHK", &D::showIntersectionNames},
                                                 {"RAIL", &D::showRailways},
                                                 {"SST", &D::showFacilities},
                                                 {"MESH", &D::showMeshEdges},
                                                 {"MIKYO", &D::showRoadsNotInService},
                                                 {"PROTP", &D::showPositionMarkers},
                                                 {"PROTN", &D::showPositionNames},
                                                 {"POLYP", &D::showPolygons},
                                                 {"POLYN", &D::showPolygonNames},
                                                 {"RSNCHK", &D::highlightRoute},
                                                 {"TRFCHK", &D::highlightTrafficPoint},
                                                 {"CNTCHK", &D::highlightConnected},
                                                 {"CENCHK", &D::censusLabelsInClassColor},
                                                 {"CHICHK_Base", &D::showPlaceNames},
                                             })
                                             .addNumbered<&D::showPlaceNameKind>("CHICHK", 1)
                                             .add({{"SSTCHK_Base", &D::showFacilityNames}})
                                             .addNumbered<&D::showFacilityNameKind>("SSTCHK", 1)
                                             .add({
                                                 {"NDPCHK", &D::showNodePoints},
                                                 {"NDNCHK", &D::showNodeNumbers},
                                                 {"CRIN", &D::showWebTiles},
                                                 {"CRIN18", &D::tileKindZoom18},
                                                 {"CRIN15", &D::tileKindZoom15},
                                                 {"CRIN12", &D::tileKindZoom12},
                                                 {"CRIN09", &D::tileKindZoom09},
                                                 {"CRIN05", &D::tileKindZoom05},
                                             })
                                             .rows();
    return keys;
}

// FNT_SET: each row is the prefix of a font's four keys.
const std::vector<Key>& fontKeys() {
    // A numbered row yields a prefix that itself ends in a digit: element 0 of placeNameFonts has
    // the prefix CHI1, and its keys are CHI1NAME, CHI1SIZE, CHI1COLOR and CHI1STYLE.
    static const std::vector<Key> keys = KeyTable()
                                             .add({
                                                 {"KP", &D::kilometrePostFont},
                                                 {"CRS", &D::intersectionNameFont},
                                                 {"CEN", &D::censusLabelFont},
                                             })
                                             .addNumbered<&D::placeNameFonts>("CHI", 1)
                                             .addNumbered<&D::facilityNameFonts>("SST", 1)
                                             .add({{"NDN", &D::nodeNumberFont}})
                                             .rows();
    return keys;
}

// ZEV: in-house options.
const std::vector<Key>& inHouseKeys() {
    static const std::vector<Key> keys = KeyTable()
                                             .add({
                                                 {"CHKNoCEN", &D::unassignedRoutesOnly},
                                                 {"CHKLINKIns", &D::colorAddedLinks},
                                                 {"CHKRSNNo", &D::showNationalRouteNumbers},
                                                 {"CHKMESH", &D::showMeshCodes},
                                                 {"CHKCopy", &D::copySectionOnPick},
                                             })
                                             .rows();
    return keys;
}

} // namespace

void fillDisplayDefaults(DisplaySettings& defaults) {
    // Assigning a fresh record runs all member initialisers and overwrites whatever the target
    // held. To change a default, edit the initialiser in the struct; the tables here know nothing
    // of it.
    defaults = DisplaySettings{};
}

void readDisplaySettings(const IniFile& ini, DisplaySettings& display,
                         const DisplaySettings& defaults) {
    // The order of these four reads differs from the order of writing, which has no effect on the
    // result: no field appears in more than one table.
    readKeys(ini, kColorSection, colorKeys(), display, defaults);
    readKeys(ini, kFontSection, fontKeys(), display, defaults);
    readKeys(ini, kLayerSection, layerKeys(), display, defaults);
    // Read whatever the mode, unlike the write, so stored in-house options reach the record for an
    // ordinary user too.
    readKeys(ini, kInHouseSection, inHouseKeys(), display, defaults);
}

// Writing the sections one after another gives a fresh file the sections in
// this order, each holding its keys in table order.
void writeDisplaySettings(IniFile& ini, const DisplaySettings& display, bool inHouseMode) {
    // In a file that already has the section and key, IniFile::writeString replaces the value
    // where it stands. The order of these calls therefore shows only for sections that have to be
    // added at the end.
    writeKeys(ini, kColorSection, colorKeys(), display);
    writeKeys(ini, kLayerSection, layerKeys(), display);
    writeKeys(ini, kFontSection, fontKeys(), display);
    if (inHouseMode)
        writeKeys(ini, kInHouseSection, inHouseKeys(), display);
}

} // namespace m27
