/*
 * Runs one map draw at a time on the calling thread and keeps its result for picking and
 * highlighting. redraw() gathers the view, settings, boxes and rank maps into a snapshot, gives it
 * to the engine with callbacks that become signals, then rebuilds the pick index and keeps the
 * snapshot as last_. restoreSavedImage() works from that last_ and the frame, not from the view as
 * it may have moved since. attachData() replaces the engine, and with it whatever the old one had
 * kept.
 */
#include "app/map_controller.h"

#include "app/viewer_state.h"
#include "core/mesh_code.h"
#include "core/tile_settings.h"
#include "map/highlight.h"
#include "map/mesh_grid_layer.h"
#include "map/mesh_ground_size.h"
#include "map/rank_legend_layer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

namespace m27 {

MapController::MapController(ViewerState& state, QObject* parent) : QObject(parent), state_(state) {
    // Until the data is attached a draw paints the background and the sea;
    // nothing is kept on disk.
    TileSettings none;
    none.diskCache = false;
    // An engine exists from the start because the accessors in the header dereference engine_
    // without a check.
    engine_ = std::make_unique<MapEngine>(nullptr, QString(), none);
}

// Defined here because the header only forward-declares MeshGroundSizeTable, and unique_ptr needs
// the complete type to delete it.
MapController::~MapController() = default;

void MapController::attachData(const QString& drmFolder, const TileSettings& tiles) {
    const TableStore* store = state_.store();
    // The old engine goes before the new one is built, so the two never exist together. References
    // obtained from engine() end here.
    engine_.reset();
    engine_ = std::make_unique<MapEngine>(store, drmFolder, tiles,
                                          state_.data ? &state_.data->datum : nullptr);
    if (store) {
        groundSize_ = std::make_unique<MeshGroundSizeTable>(
            *store, [this](const QString& line) { emit logLine(line); });
        state_.viewport.setGroundSizeLookup(groundSize_->lookup());
    }
}

void MapController::setSurface(QSize imageSize, int pixelsPerInch) {
    state_.viewport.setSurface(imageSize, pixelsPerInch);
}

RenderSnapshot MapController::snapshot(QSize windowSize) const {
    const Viewport& view = state_.viewport;
    RenderSnapshot s;
    s.geometry = view.geometry();
    s.scaleDenominator = view.scaleDenominator();
    s.dpi = view.dpi();
    // A default QSize is invalid, so a plain snapshot() takes the size from setWindowSize(); a
    // valid argument overrides it.
    s.windowSize = windowSize.isValid() ? windowSize : windowSize_;
    s.display = state_.settings.display;
    s.roadGroups = boxes_.roadGroups;
    s.sectionNumbers = boxes_.sectionNumbers;
    s.trafficVolumes = boxes_.trafficVolumes;
    s.measuredOnly = boxes_.measuredOnly;
    s.sectionEndTicks = boxes_.sectionEndTicks;
    s.shownSectionKind = boxes_.shownSectionKind;
    s.routeTableOpen = state_.settings.start.openRouteTable == 1;
    s.rank = rankSwitches_;
    s.rankSet = rankSet_;
    s.legendCorner = legendCorner_;
    s.linkRank = linkRankSwitches_;
    s.linkRankSet = linkRankSet_;
    s.labels = labels_;
    s.polygonRankShown = polygonRankShown_;
    s.polygonRankSet = polygonRankSet_;
    return s;
}

void MapController::stop() {
    // This can be reached during a draw because cellDone lets events through. It only asks;
    // redraw() still finishes its own steps.
    if (drawing_)
        engine_->requestStop();
}

void MapController::restoreSavedImage() {
    // The grid of the view the frame was drawn in, in today's colours.
    RenderSnapshot view = last_;
    view.display = state_.settings.display;
    m27::restoreSavedImage(frame_, state_.settings.display, [&view](QPainter& painter) {
        MeshGridLayer::drawMeshGrid(painter, view);
    });
    // The legend, like the grid, is not part of the saved image.
    if (RankLegendLayer::shown(last_) && !frame_.image.isNull()) {
        QPainter painter(&frame_.image);
        RankLegendLayer::drawLegend(painter, last_);
    }
}

void MapController::forgetItemValues() {
    engine_->cache().forgetItemNumbers();
}

void MapController::forgetMarkers() {
    engine_->markers().forgetMarkers();
}

void MapController::forgetPolygons() {
    engine_->polygons().forgetPolygons();
}

void MapController::forgetPolygonValues() {
    engine_->polygons().forgetPolygonValues();
}

bool MapController::redraw() {
    if (drawing_)
        return false;
    // Set before the first signal, so a slot or event that calls redraw() during the draw gets
    // false.
    drawing_ = true;
    emit drawStarted();

    Viewport& view = state_.viewport;
    RenderSnapshot next = snapshot();
    // A drag pan keeps the old pixel size only while nothing else changed.
    if (!(hasLast_ && keepScaleForDraw(view.keepScale(), next, last_)))
        view.endDragRedraw();
    view.updatePixelSize();
    view.takeScaleSnapshot();
    // The first snapshot served only the comparison with the last draw. The view has changed
    // since, so it is taken again.
    next = snapshot();
    next.keepScale = view.keepScale();
    next.dragOffset = view.keepScale() ? dragOffset_ : QPoint();
    // The offset counts for one draw only.
    dragOffset_ = QPoint();

    QElapsedTimer slice;
    slice.start();
    QElapsedTimer shown; // invalid until the cleared image has been shown
    RenderControl control;
    control.started = [this](const QString& meshName, const QString& scaleText) {
        emit drawStatusKnown(meshName, scaleText);
    };
    // The first call always shows; later ones wait 100 ms. Calls at 0, 60 and 110 ms show the
    // first and third.
    control.showDrawing = [this, &shown](const QImage& drawing) {
        if (shown.isValid() && shown.elapsed() < kShowDrawingMs)
            return;
        shown.start();
        emit drawingShown(drawing);
    };
    control.meshNames = &state_.meshNames;
    control.progress = [this](int value, int maximum) { emit progressChanged(value, maximum); };
    control.log = [this](const QString& line) { emit logLine(line); };
    // With cells of 12 ms, events run after the third, at 36 ms. A negative index names no mesh
    // but still lets events run.
    control.cellDone = [this, &slice](int meshIndex) {
        if (slice.elapsed() < kEventSliceMs)
            return;
        slice.restart();
        if (meshIndex >= 0)
            emit meshNameChanged(state_.meshNames.meshName(meshCodeOfIndex(meshIndex)));
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    };

    outcome_ = engine_->draw(next, frame_, control);
    pickIndex_.build(frame_.linkBuffer);
    last_ = next;
    hasLast_ = true;
    view.endDragRedraw();
    // Cleared before drawFinished, so that a listener may start the next draw.
    drawing_ = false;
    emit drawFinished(outcome_);
    return true;
}

} // namespace m27
