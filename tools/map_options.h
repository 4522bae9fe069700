#pragma once

#include "data/startup_checks.h"
#include "map/mesh_ground_size.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// What the map commands of m27tool (render, print) share: the view's centre
// from the command line, the base layers switched on, and a saved rank map.
namespace m27 {
class MapEngine;
struct OpenedData;
struct DisplaySettings;
struct RenderSnapshot;
class TableStore;
} // namespace m27

namespace m27::tool {

// `--center`: a second-mesh code (its centre) or world "X,Y". False with
// the reason for anything else.
bool parseCentre(const QString& text, qint64& x, qint64& y, QString* error);

// Opens the tables of an installed tree (H27Data and Bin/TBData).
bool openTreeTables(const QString& root, OpenedData& opened);
// The map engine over an opened tree: its road shape files, the web tiles
// of its [TILE] settings (`tileBase`, when not empty, replaces their URL) and
// its datum table.
std::unique_ptr<MapEngine> makeTreeEngine(const QString& root, const OpenedData& opened,
                                          const QString& tileBase);

// Every base map layer on, each kind of name included.
void switchBaseLayersOn(DisplaySettings& d);

// The rank map of `item` as the viewer would draw it: the classes the user
// saved for the item in TBRank, with the mode, the outside-classes colour and
// the legend corner of the tree's settings file ([FM_RANK]). `style` is
// "color", "width" or empty (the settings' mode).
bool setRankMap(RenderSnapshot& snapshot, const TableStore& store, const QString& root,
                const QString& item, const QString& style, QString* error);

// An installed tree opened for a map command: its tables, the map engine
// over them, the ground size of its meshes and the view's centre.
struct MapTree {
    OpenedData opened;
    std::unique_ptr<MapEngine> engine;
    std::unique_ptr<MeshGroundSizeTable> groundSize;
    qint64 centreX = 0;
    qint64 centreY = 0;
};

// Reads `--center` and opens the tree at `root` with the engine of
// makeTreeEngine. False with the reason when either fails.
bool openMapTree(const QString& root, const QString& centre, const QString& tileBase, MapTree& tree,
                 QString* error);

// The switches both map commands take.
struct MapSwitches {
    QString groups;      // road groups shown, digits 1-5
    bool labels = false; // section numbers
    bool ends = false;   // section-end ticks
    bool base = false;   // every base map layer
    bool tiles = false;  // web tiles under the map
    QString rankItem;    // the rank map of this item; empty: none
    QString rankStyle;   // "color", "width" or empty (the settings' mode)
};

// Puts the switches into the view (and the base layers into the engine's
// use); false with the reason when the rank map cannot be had.
bool applyMapSwitches(const MapSwitches& switches, const QString& root, MapTree& tree,
                      RenderSnapshot& snapshot, QString* error);

} // namespace m27::tool
