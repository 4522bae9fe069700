#pragma once

#include "core/mesh_tables.h"
#include "map/link_buffer.h"
#include "map/map_data_cache.h"
#include "map/map_layer.h"
#include "map/marker_buffer.h"
#include "map/render_snapshot.h"

#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

namespace m27 {

// What one draw leaves for the next and for the pointer: the image, its copy
// without the mesh grid, the link buffer and the per-mesh view flags. The
// caller keeps it between draws; a drag pan starts from it.
struct RenderFrame {
    QImage image;      // the map image as shown
    QImage savedImage; // the image before the mesh grid; highlights are undone from it
    LinkBuffer linkBuffer;
    MarkerBuffer markerBuffer; // the position markers on the image
    MeshViewFlags meshFlags;
};

// How the caller follows and steers a draw. Every member may be empty.
struct RenderControl {
    // Set by the stop commands; checked after every mesh and every stopCheckInterval
    // links.
    const std::atomic<bool>* stopRequested = nullptr;
    // Progress bar: value and maximum (rows x columns x 4).
    std::function<void(int value, int maximum)> progress;
    // After each mesh cell: the place to let pending window messages run and
    // to show the mesh being drawn. The cell's index in the mesh tables
    // (meshCodeOfIndex gives its code), or -1 for a cell outside the grid.
    std::function<void(int meshIndex)> cellDone;
    // The image as drawn so far: once when it has been cleared, then after
    // each mesh cell and each web tile drawn, so that a long draw can be
    // watched as it goes. Called often; the caller decides how often to show
    // it. The image is the one being painted: look, do not keep.
    std::function<void(const QImage& drawing)> showDrawing;
    // At the start of the draw, once the view is known: the name of the mesh
    // under the image centre and the scale text, for the status bar.
    std::function<void(const QString& centreMeshName, const QString& scaleText)> started;
    // Time-stamped lines for the debug memo.
    std::function<void(const QString& line)> log;
    // Names for the status texts; none gives empty names.
    const MeshNameTable* meshNames = nullptr;
};

struct RenderOutcome {
    bool stopped = false;   // stopRequested ended the walk
    QString error;          // a road shape file could not be read; the draw ended
    QString statusText;     // status bar panel 3 after the draw
    QString scaleText;      // "縮尺 1/" + Scale, for panel 3 during the draw and the move tool
    QString centreMeshName; // panel 1: the mesh under the image centre
    bool dragRedraw = false;
    int meshRows = 0;
    int meshColumns = 0;
    int progressMaximum = 0;
};

// The drawing cycle: builds the whole map image from a snapshot. It knows no
// window; the caller clears nothing itself, locks its controls, and shows the
// result.
//
// The renderer draws what its layers draw: the web tiles, then four passes
// over the meshes of the view (background shapes, names, roads, overlays),
// each walking the meshes only while one of its layers is enabled, with the
// whole-image polygons after the first, and the mesh grid over the finished
// image. Of its own it fills the open sea (meshes without base-map data) and,
// after a drag pan, starts from the shifted previous image.
class MapRenderer {
public:
    explicit MapRenderer(MapDataCache& data);

    // Adds a layer after those of its place added before; the layer must
    // outlive its use here.
    void addLayer(MapLayer& layer) { layers_.push_back(&layer); }
    void clearLayers() { layers_.clear(); }
    const std::vector<MapLayer*>& layers() const { return layers_; }

    // createBlankImage followed by drawMap. A drag redraw (keepScale set
    // in the snapshot, polygons off) starts from the frame's savedImage shifted
    // by the drag offset and reuses its link records; otherwise the frame's
    // link buffer is reset.
    RenderOutcome drawMap(const RenderSnapshot& snapshot, RenderFrame& frame,
                          const RenderControl& control = {});

    // The map on a printed page, through the same layers in their print
    // forms: `snapshot` has `printing` set and its geometry is the page (the
    // view's lower-left corner at the page's, the print mapping's pixel
    // sizes, the page size). Three passes walk the meshes: background shapes
    // with the names, the roads (only with a road group shown), the overlays
    // (only with position data or mesh codes shown); then the mesh grid and
    // the legend. The page is already filled and holds the web tiles; no
    // polygons are drawn and no segments recorded. Progress counts three
    // steps per mesh cell.
    RenderOutcome drawPage(const RenderSnapshot& snapshot, QPainter& painter,
                           const RenderControl& control = {});

    // The image of the snapshot's size filled with the background colour
    // BGC, at the snapshot's pixels per inch.
    static QImage createBlankImage(const RenderSnapshot& snapshot);

    // The cells of second meshes that the view touches, in mesh units
    // (row = latitude code * 8 + row, column = longitude code * 8 + column).
    struct MeshRange {
        qint64 row0 = 0, row1 = -1, col0 = 0, col1 = -1;
        int rows() const { return int(row1 - row0 + 1); }
        int columns() const { return int(col1 - col0 + 1); }
    };
    static MeshRange meshRange(const ViewGeometry& g);
    // The code of a cell: the four numbers written one after another.
    static QString meshCodeOfCell(qint64 row, qint64 column);

    // The most mesh cells a view may touch: all Japan on a large screen at
    // the smallest scale touches some 100,000.
    static constexpr qint64 kMostCellsInView = 1'000'000;
    // A printed page's mesh passes: background shapes and names, roads,
    // overlays.
    static constexpr std::size_t kPagePasses = 3;

    static QString scaleText(qint64 scaleDenominator);
    static const QString kBufferFullMessage;

    // Whether the open sea gets its water fill: the area water switches on
    // the screen, any water switch on paper.
    static bool seaFillWanted(const DisplaySettings& display, bool printing = false);

private:
    // Mesh codes by mesh-table cell, made once: a view of all Japan walks
    // eighty thousand cells per pass.
    const QString& codeOf(int index);
    // createBlankImage, after letting go of the frame's last image (and of the
    // saved image sharing it, unless `drag`: the draw starts from the saved
    // image, which must stay as it is) so that its pixels can serve again.
    static QImage takeBlankImage(const RenderSnapshot& snapshot, RenderFrame& frame, bool drag);
    // The drag pan's start: the previous savedImage shifted by the drag
    // offset and the previous records of the meshes still wholly in view,
    // shifted alike. Walks the meshes as a pass does; false when stopped.
    bool reusePreviousFrame(const RenderSnapshot& snapshot, const MeshRange& range,
                            QPainter& painter, RenderFrame& frame, const RenderControl& control,
                            const std::function<void()>& step,
                            const std::function<void()>& showDrawing);
    // Starts reading the road shape files of the view's land meshes ahead of
    // the roads pass.
    void readRoadFilesAhead(const RenderSnapshot& snapshot, const MeshRange& range);
    // The whole-image layers of a place.
    void drawImageLayers(LayerPass pass, QPainter& painter, const ImageLayerContext& image);

    MapDataCache& data_;
    // The view whose road files were last read ahead, and the files read
    // by the end of the draw before.
    struct ReadAheadView {
        MeshRange range;
        std::array<bool, 5> groups{};
        qint64 filesRead = -1;
    };
    ReadAheadView lastRead_;
    std::vector<QString> codes_;
    std::vector<MapLayer*> layers_;
};

} // namespace m27
