#include "map/map_renderer.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "map/draw_style.h"
#include "map/huge_pages.h"

#include <QPainter>
#include <QTime>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace m27 {

const QString MapRenderer::kBufferFullMessage =
    QStringLiteral("表示範囲が広すぎます。正しい区間の選択ができません。");

namespace {

QString timeText() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

bool shouldStop(const RenderControl& control) {
    return control.stopRequested && control.stopRequested->load(std::memory_order_relaxed);
}

// The mesh-table cell of a mesh-grid cell, or -1 outside the grid (the
// mesh code then fails isValidMeshCode).
int cellIndex(qint64 row, qint64 column) {
    if (row < 0 || column < 0)
        return -1;
    const qint64 latCode = row / 8;
    const qint64 lonCode = column / 8;
    if (latCode < kLatCodeMin || latCode > kLatCodeMax || lonCode < kLonCodeMin ||
        lonCode > kLonCodeMax)
        return -1;
    const int lonCount = kLonCodeMax - kLonCodeMin + 1;
    return int(((latCode - kLatCodeMin) * lonCount + (lonCode - kLonCodeMin)) * 64 + (row % 8) * 8 +
               column % 8);
}

// containsMesh of the cell's mesh, without reading its code again.
bool cellInView(const ViewGeometry& g, qint64 row, qint64 column) {
    const qint64 x = column * kMeshUnits;
    const qint64 y = row * kMeshUnits;
    return g.worldToScreenX(x) >= 0 && g.worldToScreenX(x + kMeshUnits) <= g.imageWidth &&
           g.worldToScreenY(y + kMeshUnits) >= 0 && g.worldToScreenY(y) <= g.imageHeight;
}

// The water fill of the open sea: the run of sea meshes of one row waiting
// for their fill, by column, filled as one rectangle when the run ends.
class SeaFill {
public:
    SeaFill(QPainter& painter, const ViewGeometry& g, QColor color)
        : painter_(painter), g_(g), color_(color) {}

    void add(qint64 column) {
        if (!open_)
            from_ = column;
        open_ = true;
        to_ = column;
    }

    void flush(qint64 row) {
        if (!open_)
            return;
        const QPoint sw = g_.worldToScreen(from_ * kMeshUnits, row * kMeshUnits);
        const QPoint ne = g_.worldToScreen((to_ + 1) * kMeshUnits, (row + 1) * kMeshUnits);
        painter_.fillRect(QRect(QPoint(sw.x(), ne.y()), QPoint(ne.x(), sw.y())), color_);
        open_ = false;
    }

private:
    QPainter& painter_;
    const ViewGeometry& g_;
    QColor color_;
    bool open_ = false;
    qint64 from_ = 0;
    qint64 to_ = 0;
};

// Draws one mesh with the layers of a pass, keeping the first error.
void drawMeshLayers(QPainter& painter, const MeshLayerContext& mesh,
                    const std::vector<MapLayer*>& layers, QString& error) {
    for (MapLayer* layer : layers) {
        QString layerError;
        if (!layer->drawMesh(painter, mesh, &layerError) && error.isEmpty())
            error = layerError;
    }
}

// The view's mesh range, or none with the reason when the view is wider
// than the mesh grid many times over: nothing to see, and hundreds of
// millions of cells to walk.
MapRenderer::MeshRange walkableRange(const ViewGeometry& g, QString& error) {
    const MapRenderer::MeshRange range = MapRenderer::meshRange(g);
    const qint64 cells = (range.row1 - range.row0 + 1) * (range.col1 - range.col0 + 1);
    if (cells <= MapRenderer::kMostCellsInView)
        return range;
    error = QStringLiteral("表示範囲が広すぎます（%1 × %2 メッシュ）。拡大して表示してください。")
                .arg(range.row1 - range.row0 + 1)
                .arg(range.col1 - range.col0 + 1);
    return MapRenderer::MeshRange{};
}

} // namespace

const QString& MapRenderer::codeOf(int index) {
    if (codes_.empty())
        codes_.resize(std::size_t(kMeshCellCount));
    QString& code = codes_[std::size_t(index)];
    if (code.isEmpty())
        code = meshCodeOfIndex(index);
    return code;
}

MapRenderer::MapRenderer(MapDataCache& data) : data_(data) {}

QString MapRenderer::scaleText(qint64 scaleDenominator) {
    return QStringLiteral("縮尺 1/") + QString::number(scaleDenominator);
}

QImage MapRenderer::createBlankImage(const RenderSnapshot& snapshot) {
    // On huge pages: a new window's first draw would otherwise fault in its
    // 8 MB four kilobytes at a time.
    QImage image = newImageOnHugePages(qMax(1, int(snapshot.geometry.imageWidth)),
                                       qMax(1, int(snapshot.geometry.imageHeight)));
    const int dotsPerMeter = qRound(double(snapshot.dpi) / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(colorOf(snapshot.display.backgroundColor));
    return image;
}

MapRenderer::MeshRange MapRenderer::meshRange(const ViewGeometry& g) {
    MeshRange r;
    if (!(g.pixelsPerUnitX > 0) || !(g.pixelsPerUnitY > 0))
        return r;
    // Floor division: a view reaching west or south of the world origin (all
    // Japan at the smallest scales) still covers its first column and row.
    auto cellOf = [](qint64 world) {
        return world >= 0 ? world / kMeshUnits : -((-world + kMeshUnits - 1) / kMeshUnits);
    };
    const double top = double(g.originY) + double(g.imageHeight) / g.pixelsPerUnitY - 1;
    const double right = double(g.originX) + double(g.imageWidth) / g.pixelsPerUnitX - 1;
    // A view that far off the grid (a damaged origin or scale) has no cells:
    // its corners would not even fit the walk's integers.
    constexpr double kFarOff = 1e12;
    for (const double v : {double(g.originX), double(g.originY), top, right}) {
        if (!(std::abs(v) < kFarOff))
            return r;
    }
    r.row0 = cellOf(g.originY);
    r.row1 = cellOf(roundHalfAway(top));
    r.col0 = cellOf(g.originX);
    r.col1 = cellOf(roundHalfAway(right));
    return r;
}

QString MapRenderer::meshCodeOfCell(qint64 row, qint64 column) {
    return QString::number(row / 8) + QString::number(column / 8) + QString::number(row % 8) +
           QString::number(column % 8);
}

bool MapRenderer::seaFillWanted(const DisplaySettings& display, bool printing) {
    // A printout with only the rivers shown still shows where the sea is.
    return display.showWater && (display.showAreaWater || (printing && display.showLineWater));
}

QImage MapRenderer::takeBlankImage(const RenderSnapshot& snapshot, RenderFrame& frame, bool drag) {
    // The last image is let go of first, so that its pixels serve the new
    // one (an image let go of keeps them for the next of its size) unless
    // someone still holds it, as the viewer's map widget holds the shown
    // image: then the new image has its own and neither is copied. Without a
    // drag the saved image is not read again in this draw and goes too when
    // it shares the pixels.
    if (!drag && frame.savedImage.constBits() == frame.image.constBits())
        frame.savedImage = QImage();
    frame.image = QImage();
    return createBlankImage(snapshot);
}

bool MapRenderer::reusePreviousFrame(const RenderSnapshot& snapshot, const MeshRange& range,
                                     QPainter& painter, RenderFrame& frame,
                                     const RenderControl& control,
                                     const std::function<void()>& step,
                                     const std::function<void()>& showDrawing) {
    const ViewGeometry& g = snapshot.geometry;
    LinkBuffer& buffer = frame.linkBuffer;
    MeshViewFlags& flags = frame.meshFlags;
    // Records of the last draw by mesh; the array is refilled in place.
    std::vector<LinkRecord> old(buffer.begin(), buffer.end());
    std::unordered_map<FixedText<6>, std::pair<int, int>, FixedTextHash> byMesh;
    for (int i = 0; i < int(old.size()); ++i) {
        auto [it, added] = byMesh.try_emplace(old[std::size_t(i)].meshCode, i, i + 1);
        if (!added) {
            if (it->second.second == i)
                it->second.second = i + 1;
            else
                it->second = {qMin(it->second.first, i), i + 1}; // unsorted: widen
        }
    }
    // count = 0 keeps the array's length and its full flag.
    buffer.restart();
    flags.keepAsOld();
    flags.inView.clear();
    painter.drawImage(snapshot.dragOffset, frame.savedImage);
    showDrawing();
    const int dx = snapshot.dragOffset.x();
    const int dy = snapshot.dragOffset.y();
    for (qint64 row = range.row0; row <= range.row1; ++row) {
        for (qint64 col = range.col0; col <= range.col1; ++col) {
            if (shouldStop(control))
                return false;
            const int index = cellIndex(row, col);
            const bool land = index >= 0 && data_.hasLandData(index);
            if (land && flags.inPreviousView.getAt(index) && cellInView(g, row, col)) {
                FixedText<6> meshKey;
                meshKey.set(codeOf(index));
                auto it = byMesh.find(meshKey);
                if (it != byMesh.end()) {
                    for (int i = it->second.first; i < it->second.second; ++i) {
                        LinkRecord r = old[std::size_t(i)];
                        if (r.meshCode != meshKey)
                            continue;
                        r.startX += dx, r.endX += dx, r.startY += dy, r.endY += dy;
                        buffer.append(r);
                    }
                }
            }
            if (land && control.cellDone)
                control.cellDone(index);
            step();
        }
    }
    return true;
}

void MapRenderer::readRoadFilesAhead(const RenderSnapshot& snapshot, const MeshRange& range) {
    // A redraw of the view before, after a draw that read no file, finds
    // every file in the cache: nothing to look for.
    const bool sameView =
        range.row0 == lastRead_.range.row0 && range.row1 == lastRead_.range.row1 &&
        range.col0 == lastRead_.range.col0 && range.col1 == lastRead_.range.col1 &&
        snapshot.roadGroups == lastRead_.groups;
    const bool nothingRead = data_.filesRead() == lastRead_.filesRead;
    lastRead_.range = range;
    lastRead_.groups = snapshot.roadGroups;
    if (sameView && nothingRead)
        return;
    // In the order of the roads pass: meshes south to north, west to east,
    // the groups of a mesh from 5 down to 1.
    std::vector<RoadMeshRequest> requests;
    for (qint64 row = range.row0; row <= range.row1; ++row) {
        for (qint64 col = range.col0; col <= range.col1; ++col) {
            const int index = cellIndex(row, col);
            if (index < 0 || !data_.hasLandData(index))
                continue;
            for (int group = 5; group >= 1; --group)
                if (snapshot.roadGroups[std::size_t(group - 1)])
                    requests.push_back(RoadMeshRequest{index, codeOf(index), group});
        }
    }
    data_.readAhead(requests);
}

void MapRenderer::drawImageLayers(LayerPass pass, QPainter& painter,
                                  const ImageLayerContext& image) {
    for (MapLayer* layer : layers_)
        if (layer->pass() == pass && layer->enabled(image.snapshot))
            layer->drawImage(painter, image);
}

RenderOutcome MapRenderer::drawMap(const RenderSnapshot& snapshot, RenderFrame& frame,
                                   const RenderControl& control) {
    RenderOutcome outcome;
    auto log = [&](const QString& line) {
        if (control.log)
            control.log(line);
    };
    const DisplaySettings& display = snapshot.display;
    const ViewGeometry& g = snapshot.geometry;

    // createBlankImage, then the draw.
    log(QStringLiteral("S:") + timeText());
    // A drag redraw starts from the shifted saved image.
    const bool drag = snapshot.keepScale && !display.showPolygons;
    QImage image = takeBlankImage(snapshot, frame, drag);
    for (MapLayer* layer : layers_)
        layer->beginDraw(snapshot);

    const MeshRange range = walkableRange(g, outcome.error);
    outcome.meshRows = qMax(0, range.rows());
    outcome.meshColumns = qMax(0, range.columns());
    outcome.progressMaximum = outcome.meshRows * outcome.meshColumns * 4;
    int progressValue = 0;
    const std::function<void()> step = [&] {
        if (progressValue < outcome.progressMaximum)
            ++progressValue;
        if (control.progress)
            control.progress(progressValue, outcome.progressMaximum);
    };
    if (control.progress)
        control.progress(0, outcome.progressMaximum);

    outcome.scaleText = scaleText(snapshot.scaleDenominator);
    if (control.meshNames)
        outcome.centreMeshName =
            control.meshNames->meshName(g.meshCodeAtScreen(g.imageWidth / 2, g.imageHeight / 2));

    if (control.started)
        control.started(outcome.centreMeshName, outcome.scaleText);
    // A drag redraw is shown from the moment the shifted old image is in
    // place, never as the cleared image in between.
    bool showable = !drag;
    const std::function<void()> showDrawing = [&] {
        if (showable && control.showDrawing)
            control.showDrawing(image);
    };
    // The painter takes the image before anyone is shown it: beginning on an
    // image shared with a widget would copy it, and the draw would go into
    // the copy while the widget kept the cleared one.
    QPainter painter(&image);
    showDrawing();

    // The road shape files of the view are read on the second core while the
    // tiles and the passes before the roads are drawn.
    bool roadsDrawn = false;
    for (MapLayer* layer : layers_)
        roadsDrawn = roadsDrawn || (layer->pass() == LayerPass::Roads && layer->enabled(snapshot));
    if (roadsDrawn && outcome.error.isEmpty())
        readRoadFilesAhead(snapshot, range);

    const ImageLayerContext whole{snapshot, control.stopRequested, control.log, showDrawing};
    if (outcome.error.isEmpty())
        drawImageLayers(LayerPass::Tiles, painter, whole);

    LinkBuffer& buffer = frame.linkBuffer;
    MeshViewFlags& flags = frame.meshFlags;
    outcome.dragRedraw = drag;
    bool stopped = false;
    // Markers are drawn anew in every draw, a drag's included.
    frame.markerBuffer.clear();
    if (drag) {
        stopped = !reusePreviousFrame(snapshot, range, painter, frame, control, step, [&] {
            showable = true;
            showDrawing();
        });
    } else {
        buffer.reset();
        flags.inView.clear();
    }

    // The enabled layers of each mesh pass, in their order.
    std::array<std::vector<MapLayer*>, 4> passLayers;
    for (MapLayer* layer : layers_) {
        const int pass = meshPassOf(layer->pass());
        if (pass >= 0 && layer->enabled(snapshot))
            passLayers[std::size_t(pass)].push_back(layer);
    }
    const bool seaFill = seaFillWanted(display);
    SeaFill sea(painter, g, colorOf(display.areaWaterColor));

    for (int pass = 0; pass < 4 && !stopped && outcome.error.isEmpty(); ++pass) {
        log(QStringLiteral("ＩＤ：%1 ").arg(pass) + QStringLiteral("E:") + timeText());
        const std::vector<MapLayer*>& meshLayers = passLayers[std::size_t(pass)];
        if (!meshLayers.empty() || (pass == 0 && seaFill)) {
            for (qint64 row = range.row0; row <= range.row1 && !stopped; ++row) {
                for (qint64 col = range.col0; col <= range.col1; ++col) {
                    const int index = cellIndex(row, col);
                    const bool land = index >= 0 && data_.hasLandData(index);
                    if (!land && pass != 3) {
                        // Meshes without base-map data are sea: neighbours
                        // in a row share one fill.
                        if (pass == 0 && seaFill)
                            sea.add(col);
                    } else {
                        sea.flush(row);
                        const bool keep = drag && index >= 0 && flags.inPreviousView.getAt(index) &&
                                          cellInView(g, row, col);
                        if (!(keep && pass < 3)) {
                            // The code text is made only for meshes that something draws.
                            const MeshLayerContext mesh{snapshot,
                                                        index >= 0 ? codeOf(index)
                                                                   : meshCodeOfCell(row, col),
                                                        index,
                                                        col * kMeshUnits,
                                                        row * kMeshUnits,
                                                        &buffer,
                                                        control.stopRequested,
                                                        &frame.markerBuffer};
                            drawMeshLayers(painter, mesh, meshLayers, outcome.error);
                        }
                    }
                    if (!outcome.error.isEmpty())
                        break;
                    showDrawing();
                    if (control.cellDone)
                        control.cellDone(index);
                    if (shouldStop(control)) {
                        stopped = true;
                        break;
                    }
                    if (pass == 3 && index >= 0)
                        flags.inView.setAt(index, cellInView(g, row, col));
                    step();
                }
                sea.flush(row);
                if (!outcome.error.isEmpty())
                    break;
            }
        }
        if (pass == 0 && !stopped && outcome.error.isEmpty())
            drawImageLayers(LayerPass::Polygons, painter, whole);
    }

    // The guarded end: runs after a stop or an error as well.
    data_.stopReadingAhead();
    lastRead_.filesRead = data_.filesRead();
    log(QStringLiteral("DRM_CNT：%1 %2").arg(timeText()).arg(buffer.count()));
    if (drag)
        buffer.sortByMesh();
    painter.end();
    // The mesh grid and the rank legend go over the finished map, not into
    // the saved image that highlights are undone from.
    std::vector<MapLayer*> overlays;
    for (MapLayer* layer : layers_)
        if ((layer->pass() == LayerPass::MeshGrid || layer->pass() == LayerPass::Legend) &&
            layer->enabled(snapshot))
            overlays.push_back(layer);
    // Nothing goes over the finished map: the saved image shares its memory
    // (a highlight copies it when it first draws).
    if (overlays.empty())
        frame.savedImage = image;
    else if (frame.savedImage.size() == image.size() &&
             frame.savedImage.format() == image.format() && frame.savedImage.isDetached() &&
             frame.savedImage.bytesPerLine() == image.bytesPerLine()) {
        std::memcpy(frame.savedImage.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
        frame.savedImage.setDotsPerMeterX(image.dotsPerMeterX());
        frame.savedImage.setDotsPerMeterY(image.dotsPerMeterY());
    } else {
        frame.savedImage = image.copy();
    }
    if (!overlays.empty()) {
        QPainter overlay(&image);
        for (MapLayer* layer : overlays)
            layer->drawImage(overlay, whole);
    }
    frame.image = image;
    if (control.progress)
        control.progress(0, outcome.progressMaximum);
    outcome.stopped = stopped;
    outcome.statusText = buffer.isFull() ? kBufferFullMessage : outcome.scaleText;
    log(QStringLiteral("E:") + timeText());
    log(QString());
    return outcome;
}

RenderOutcome MapRenderer::drawPage(const RenderSnapshot& snapshot, QPainter& painter,
                                    const RenderControl& control) {
    RenderOutcome outcome;
    const ViewGeometry& g = snapshot.geometry;
    for (MapLayer* layer : layers_)
        layer->beginDraw(snapshot);
    const MeshRange range = walkableRange(g, outcome.error);
    outcome.meshRows = qMax(0, range.rows());
    outcome.meshColumns = qMax(0, range.columns());
    outcome.progressMaximum = outcome.meshRows * outcome.meshColumns * int(kPagePasses);
    outcome.scaleText = scaleText(snapshot.scaleDenominator);
    int progressValue = 0;
    auto step = [&] {
        ++progressValue;
        if (control.progress)
            control.progress(progressValue, outcome.progressMaximum);
    };
    if (control.progress)
        control.progress(0, outcome.progressMaximum);

    // The page's passes and the screen places each one draws: the names go
    // with the background, under the roads.
    constexpr std::size_t kBackgroundPass = 0;
    constexpr std::size_t kRoadsPass = 1;
    constexpr std::size_t kOverlayPass = 2;
    const std::array<std::vector<LayerPass>, kPagePasses> pagePasses = {{
        {LayerPass::BackgroundShapes, LayerPass::Names},
        {LayerPass::Roads},
        {LayerPass::Overlays},
    }};
    std::array<std::vector<MapLayer*>, kPagePasses> passLayers;
    for (std::size_t pass = 0; pass < pagePasses.size(); ++pass) {
        // The roads pass, intersection names included, needs a road group.
        if (pass == kRoadsPass && !snapshot.anyRoadGroup())
            continue;
        for (const LayerPass place : pagePasses[pass]) {
            std::vector<MapLayer*> placeLayers;
            for (MapLayer* layer : layers_)
                if (layer->pass() == place && layer->enabled(snapshot))
                    placeLayers.push_back(layer);
            std::stable_sort(placeLayers.begin(), placeLayers.end(),
                             [](const MapLayer* a, const MapLayer* b) {
                                 return a->pageOrder() < b->pageOrder();
                             });
            passLayers[pass].insert(passLayers[pass].end(), placeLayers.begin(), placeLayers.end());
        }
    }
    if (!passLayers[kRoadsPass].empty())
        readRoadFilesAhead(snapshot, range);
    const bool seaFill = seaFillWanted(snapshot.display, true);
    SeaFill sea(painter, g, colorOf(snapshot.display.areaWaterColor));
    for (std::size_t pass = 0; pass < passLayers.size() && outcome.error.isEmpty(); ++pass) {
        const std::vector<MapLayer*>& meshLayers = passLayers[pass];
        const bool walksMeshes = !meshLayers.empty() || (pass == kBackgroundPass && seaFill);
        for (qint64 row = range.row0; row <= range.row1 && walksMeshes; ++row) {
            for (qint64 col = range.col0; col <= range.col1; ++col) {
                const int index = cellIndex(row, col);
                const bool land = index >= 0 && data_.hasLandData(index);
                if (!land && pass != kOverlayPass) {
                    if (pass == kBackgroundPass && seaFill)
                        sea.add(col);
                } else {
                    sea.flush(row);
                    const MeshLayerContext mesh{
                        snapshot, index >= 0 ? codeOf(index) : meshCodeOfCell(row, col), index,
                        col * kMeshUnits, row * kMeshUnits};
                    drawMeshLayers(painter, mesh, meshLayers, outcome.error);
                }
                if (control.cellDone)
                    control.cellDone(index);
                step();
                if (!outcome.error.isEmpty())
                    break;
            }
            sea.flush(row);
            if (!outcome.error.isEmpty())
                break;
        }
    }
    data_.stopReadingAhead();
    lastRead_.filesRead = data_.filesRead();
    const ImageLayerContext whole{snapshot, control.stopRequested, control.log, {}};
    if (outcome.error.isEmpty()) {
        drawImageLayers(LayerPass::MeshGrid, painter, whole);
        drawImageLayers(LayerPass::Legend, painter, whole);
    }
    if (control.progress)
        control.progress(outcome.progressMaximum, outcome.progressMaximum);
    outcome.statusText = outcome.scaleText;
    return outcome;
}

} // namespace m27
