#pragma once

#include "app/map_option_boxes.h"
#include "map/link_spatial_index.h"
#include "map/map_engine.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>

namespace m27 {

struct ViewerState;
struct TileSettings;
class MeshGroundSizeTable;

// Runs the drawing cycle for the main window: builds the snapshot from the
// view, the display settings and the side-panel boxes, runs the renderer on
// the user-interface thread (letting pending messages run between meshes so
// that the stop command and repainting work) and keeps the frame that the
// pointer and the highlighting read. Knows no widget: the window listens to
// its signals.
class MapController : public QObject {
    Q_OBJECT
public:
    explicit MapController(ViewerState& state, QObject* parent = nullptr);
    ~MapController() override;

    // Connects the renderer to the opened tables and the road shape folder,
    // and the web-tile background to its service. Until then a draw paints
    // only the background.
    void attachData(const QString& drmFolder, const TileSettings& tiles);

    // The tile step of the last draw (attribution, failure text).
    const TileStepResult& lastTiles() const { return engine_->tiles().lastResult(); }

    // Forgets the item values kept from earlier draws (user items changed).
    void forgetItemValues();
    // Forgets the position markers kept from earlier draws (markers changed).
    void forgetMarkers();
    // Forgets the polygons kept from earlier draws (the polygon tables changed).
    void forgetPolygons();
    // Forgets the polygon values kept for the polygon rank map (`TBPolygonDat`
    // changed).
    void forgetPolygonValues();

    MapOptionBoxes& boxes() { return boxes_; }
    // The engine of the draws; printing draws the page through it.
    MapEngine& engine() { return *engine_; }
    const RenderFrame& frame() const { return frame_; }
    // The frame a highlight draws on.
    RenderFrame& frame() { return frame_; }
    // The snapshot of the last draw: the view the frame was drawn in.
    const RenderSnapshot& lastSnapshot() const { return last_; }
    // The pick index over the last draw's link buffer.
    const LinkSpatialIndex& pickIndex() const { return pickIndex_; }

    // The drag offset [px] of the redraw that follows a drag pan.
    void setDragOffset(QPoint offset) { dragOffset_ = offset; }
    const RenderOutcome& lastOutcome() const { return outcome_; }
    bool drawing() const { return drawing_; }

    // The map image's size [px] and the screen's pixels per inch.
    void setSurface(QSize imageSize, int pixelsPerInch);

    // createBlankImage followed by drawMap. Returns false when a draw was
    // already running (draws never nest).
    bool redraw();

    // The stop command: ends a running draw after the current mesh.
    void stop();

    // Undoes every highlight: puts back the image of the last draw as it was
    // before the mesh grid and draws the grid over it again when it is shown.
    void restoreSavedImage();

    // The rank map and the data labels of the draws that follow, as the
    // windows hold them when a draw starts.
    void setRankMap(const RankSwitches& switches, const RankSet& set, LegendCorner legend) {
        rankSwitches_ = switches;
        rankSet_ = set;
        legendCorner_ = legend;
    }
    const RankSet& rankSet() const { return rankSet_; }
    void setLinkRankMap(const RankSwitches& switches, const RankSet& set) {
        linkRankSwitches_ = switches;
        linkRankSet_ = set;
    }
    const RankSet& linkRankSet() const { return linkRankSet_; }
    // The link values changed: the next link rank map reads them again.
    void forgetLinkValues() { engine_->cache().forgetLinkValues(); }
    void setDataLabels(const DataLabelSwitches& labels) { labels_ = labels; }
    // The polygon rank map of the draws that follow: whether it is on and,
    // while it is, its classes.
    void setPolygonRankMap(bool shown, const PolygonRankSet& set) {
        polygonRankShown_ = shown;
        polygonRankSet_ = set;
    }

    // The snapshot the next draw would take.
    RenderSnapshot snapshot(QSize windowSize = {}) const;
    void setWindowSize(QSize size) { windowSize_ = size; }

    // How often a draw lets pending messages run [ms]: often enough that the
    // Esc key and repainting answer at once, rarely enough not to slow it.
    static constexpr int kEventSliceMs = 30;
    // How often a long draw shows its image as drawn so far [ms].
    static constexpr int kShowDrawingMs = 100;

signals:
    void drawStarted();
    // The view of the draw is known: the mesh under the image centre and the
    // scale text, for the status bar and the move tool.
    void drawStatusKnown(const QString& centreMeshName, const QString& scaleText);
    // The image as drawn so far, during a draw: the image being painted,
    // shared, to be shown until the next one or the end of the draw.
    void drawingShown(const QImage& drawing);
    void progressChanged(int value, int maximum);
    void meshNameChanged(const QString& name);
    void logLine(const QString& line);
    // The draw ended (finished, stopped or failed); the frame holds its image.
    void drawFinished(const RenderOutcome& outcome);

private:
    ViewerState& state_;
    MapOptionBoxes boxes_;
    std::unique_ptr<MapEngine> engine_;
    std::unique_ptr<MeshGroundSizeTable> groundSize_;
    RenderFrame frame_;
    RenderOutcome outcome_;
    RenderSnapshot last_;
    LinkSpatialIndex pickIndex_;
    QPoint dragOffset_;
    bool hasLast_ = false;
    QSize windowSize_;
    bool drawing_ = false;
    RankSwitches rankSwitches_;
    RankSet rankSet_;
    LegendCorner legendCorner_ = LegendCorner::BottomLeft;
    RankSwitches linkRankSwitches_;
    RankSet linkRankSet_;
    DataLabelSwitches labels_;
    bool polygonRankShown_ = false;
    PolygonRankSet polygonRankSet_;
};

} // namespace m27
