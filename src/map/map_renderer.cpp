#include "map/map_renderer.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "map/draw_style.h"

#include <QPainter>
#include <QTime>
#include <algorithm>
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

// Drawing intervals of the road groups [links between stop checks] before
// the scale factor.
constexpr int kGroupInterval[6] = {0, 40, 40, 60, 60, 400};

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

} // namespace

const QString& MapRenderer::codeOf(int index) {
    if (codes_.empty())
        codes_.resize(std::size_t(kMeshCellCount));
    QString& code = codes_[std::size_t(index)];
    if (code.isEmpty())
        code = meshCodeOfIndex(index);
    return code;
}

MapRenderer::MapRenderer(MapDataCache& data) : data_(data), road_(data) {}

QString MapRenderer::scaleText(qint64 scaleDenominator) {
    return QStringLiteral("縮尺 1/") + QString::number(scaleDenominator);
}

QImage MapRenderer::createBlankImage(const RenderSnapshot& snapshot) {
    QImage image(qMax(1, int(snapshot.geometry.imageWidth)),
                 qMax(1, int(snapshot.geometry.imageHeight)), QImage::Format_RGB32);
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
    r.row0 = cellOf(g.originY);
    r.row1 =
        cellOf(roundHalfAway(double(g.originY) + double(g.imageHeight) / g.pixelsPerUnitY - 1));
    r.col0 = cellOf(g.originX);
    r.col1 = cellOf(roundHalfAway(double(g.originX) + double(g.imageWidth) / g.pixelsPerUnitX - 1));
    return r;
}

QString MapRenderer::meshCodeOfCell(qint64 row, qint64 column) {
    return QString::number(row / 8) + QString::number(column / 8) + QString::number(row % 8) +
           QString::number(column % 8);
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
    // createBlankImage into the last image's memory when it fits: fresh pages of
    // a large image cost more than drawing the roads of a cached view.
    QImage image = std::move(frame.image);
    frame.image = QImage();
    const QSize imageSize(qMax(1, int(g.imageWidth)), qMax(1, int(g.imageHeight)));
    if (image.size() == imageSize && image.format() == QImage::Format_RGB32) {
        const int dotsPerMeter = qRound(double(snapshot.dpi) / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(colorOf(display.backgroundColor));
    } else {
        image = createBlankImage(snapshot);
    }
    if (layers_.drawStarted)
        layers_.drawStarted(snapshot);
    road_.beginDraw(snapshot, roadHooks_);

    const MeshRange range = meshRange(g);
    outcome.meshRows = qMax(0, range.rows());
    outcome.meshColumns = qMax(0, range.columns());
    outcome.progressMaximum = outcome.meshRows * outcome.meshColumns * 4;
    int progressValue = 0;
    auto step = [&] {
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

    QPainter painter(&image);
    if (display.showWebTiles && layers_.tiles)
        layers_.tiles(painter, snapshot);

    LinkBuffer& buffer = frame.linkBuffer;
    MeshViewFlags& flags = frame.meshFlags;
    const int oldCount = buffer.count();
    const bool drag = snapshot.keepScale && !display.showPolygons;
    outcome.dragRedraw = drag;
    bool stopped = false;

    if (drag) {
        // Records of the last draw by mesh; the array is refilled in place.
        std::vector<LinkRecord> old(buffer.begin(), buffer.begin() + oldCount);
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
        const int dx = snapshot.dragOffset.x();
        const int dy = snapshot.dragOffset.y();
        for (qint64 row = range.row0; row <= range.row1 && !stopped; ++row) {
            for (qint64 col = range.col0; col <= range.col1; ++col) {
                if (shouldStop(control)) {
                    stopped = true;
                    break;
                }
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
    } else {
        buffer.reset();
        flags.inView.clear();
    }

    const bool facilityNames =
        display.showFacilityNames &&
        std::any_of(display.showFacilityNameKind.begin() + 1, display.showFacilityNameKind.end(),
                    [](bool on) { return on; });
    const bool placeNames =
        display.showPlaceNames &&
        std::any_of(display.showPlaceNameKind.begin() + 1, display.showPlaceNameKind.end(),
                    [](bool on) { return on; });
    const bool passRuns[4] = {
        (display.showWater && (display.showAreaWater || display.showLineWater)) ||
            (display.showBoundaries &&
             (display.showPrefectureBoundaries || display.showMunicipalBoundaries)) ||
            (display.showOthers && (display.showRailways || display.showFacilities)),
        facilityNames || placeNames,
        snapshot.anyRoadGroup(),
        display.showPositionMarkers || display.showPositionNames || display.showMeshCodes ||
            display.showPolygonNames,
    };
    const int intervalFactor = snapshot.scaleDenominator <= 20000 ? 1 : 100;
    // The run of sea meshes waiting for their water fill, by column.
    bool waterRun = false;
    qint64 waterFrom = 0;
    qint64 waterTo = 0;
    const QColor water = colorOf(display.areaWaterColor);
    auto flushWater = [&](qint64 row) {
        if (!waterRun)
            return;
        const QPoint sw = g.worldToScreen(waterFrom * kMeshUnits, row * kMeshUnits);
        const QPoint ne = g.worldToScreen((waterTo + 1) * kMeshUnits, (row + 1) * kMeshUnits);
        painter.fillRect(QRect(QPoint(sw.x(), ne.y()), QPoint(ne.x(), sw.y())), water);
        waterRun = false;
    };

    for (int pass = 0; pass < 4 && !stopped && outcome.error.isEmpty(); ++pass) {
        log(QStringLiteral("ＩＤ：%1 ").arg(pass) + QStringLiteral("E:") + timeText());
        if (passRuns[pass]) {
            for (qint64 row = range.row0; row <= range.row1 && !stopped; ++row) {
                for (qint64 col = range.col0; col <= range.col1; ++col) {
                    const int index = cellIndex(row, col);
                    const bool land = index >= 0 && data_.hasLandData(index);
                    // The code text is made only for meshes that something draws.
                    MeshLayerContext mesh{snapshot, QString(), index, col * kMeshUnits,
                                          row * kMeshUnits};
                    if (!land && pass != 3) {
                        // Meshes without base-map data are sea: neighbours
                        // in a row share one fill.
                        if (pass == 0 && display.showWater && display.showAreaWater) {
                            if (!waterRun)
                                waterFrom = col;
                            waterRun = true;
                            waterTo = col;
                        }
                    } else {
                        flushWater(row);
                        const bool keep = drag && index >= 0 && flags.inPreviousView.getAt(index) &&
                                          cellInView(g, row, col);
                        if (!(keep && pass < 3)) {
                            mesh.meshCode = index >= 0 ? codeOf(index) : meshCodeOfCell(row, col);
                            const QString& code = mesh.meshCode;
                            // DrawCanvasCtrl2
                            auto call = [&](const MapLayerHooks::MeshLayer& layer) {
                                if (layer)
                                    layer(painter, mesh);
                            };
                            switch (pass) {
                            case 0:
                                if (display.showWater &&
                                    (display.showAreaWater || display.showLineWater))
                                    call(layers_.drawWater);
                                if (display.showBoundaries && (display.showPrefectureBoundaries ||
                                                               display.showMunicipalBoundaries))
                                    call(layers_.drawBoundaries);
                                if (display.showOthers && display.showRailways)
                                    call(layers_.drawRailways);
                                if (display.showOthers && display.showFacilities)
                                    call(layers_.drawFacilityShapes);
                                break;
                            case 1:
                                if (facilityNames)
                                    call(layers_.drawFacilityNames);
                                if (placeNames)
                                    call(layers_.drawPlaceNames);
                                break;
                            case 2:
                                for (int group = 5; group >= 1; --group) {
                                    if (!snapshot.roadGroups[std::size_t(group - 1)])
                                        continue;
                                    RoadDrawContext context{code, index, &buffer,
                                                            kGroupInterval[group] * intervalFactor,
                                                            control.stopRequested};
                                    QString error;
                                    if (!road_.drawRoads(painter, context, group, &error)) {
                                        outcome.error = error;
                                        break;
                                    }
                                }
                                if (display.showOthers && display.showIntersectionNames)
                                    call(layers_.drawIntersectionNames);
                                break;
                            case 3:
                                if (display.showPositionMarkers || display.showPositionNames)
                                    call(layers_.drawPositionPoints);
                                if (display.showPolygonNames)
                                    call(layers_.drawPolygonLabels);
                                if (display.showMeshCodes)
                                    call(layers_.drawMeshCodes);
                                break;
                            }
                        }
                    }
                    if (!outcome.error.isEmpty())
                        break;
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
                flushWater(row);
                if (!outcome.error.isEmpty())
                    break;
            }
        }
        if (pass == 0 && !stopped && outcome.error.isEmpty() && display.showPolygons &&
            layers_.drawPolygons)
            layers_.drawPolygons(painter, snapshot);
    }

    // The guarded end: runs after a stop or an error as well.
    log(QStringLiteral("DRM_CNT：%1 %2").arg(timeText()).arg(buffer.count()));
    if (drag)
        buffer.sortByMesh();
    painter.end();
    if (frame.savedImage.size() == image.size() && frame.savedImage.format() == image.format() &&
        frame.savedImage.isDetached() && frame.savedImage.bytesPerLine() == image.bytesPerLine()) {
        std::memcpy(frame.savedImage.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
        frame.savedImage.setDotsPerMeterX(image.dotsPerMeterX());
        frame.savedImage.setDotsPerMeterY(image.dotsPerMeterY());
    } else {
        frame.savedImage = image.copy();
    }
    if (display.showOthers && display.showMeshEdges && layers_.meshGrid) {
        QPainter grid(&image);
        layers_.meshGrid(grid, snapshot);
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

} // namespace m27
