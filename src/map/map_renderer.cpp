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

bool stopRequested(const RenderControl& control) {
    return control.Draw_Can && control.Draw_Can->load(std::memory_order_relaxed);
}

// Drawing intervals of the road groups [links between stop checks] before
// the scale factor.
constexpr int kGroupInterval[6] = {0, 40, 40, 60, 60, 400};

// The mesh-table cell of a mesh-grid cell, or -1 outside the grid (the
// mesh code then fails FUNC_M2_CHECK).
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

// FUNC_M2_INVIEW of the cell's mesh, without reading its code again.
bool cellInView(const ViewGeometry& g, qint64 row, qint64 column) {
    const qint64 x = column * kMeshUnits;
    const qint64 y = row * kMeshUnits;
    return g.worldToScreenX(x) >= 0 && g.worldToScreenX(x + kMeshUnits) <= g.CRT_W &&
           g.worldToScreenY(y + kMeshUnits) >= 0 && g.worldToScreenY(y) <= g.CRT_H;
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

QString MapRenderer::scaleText(qint64 Scale) {
    return QStringLiteral("縮尺 1/") + QString::number(Scale);
}

QImage MapRenderer::ClearCanvas(const RenderSnapshot& snapshot) {
    QImage image(qMax(1, int(snapshot.geometry.CRT_W)), qMax(1, int(snapshot.geometry.CRT_H)),
                 QImage::Format_RGB32);
    const int dotsPerMeter = qRound(double(snapshot.CRT_P) / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(colorOf(snapshot.display.BGC));
    return image;
}

MapRenderer::MeshRange MapRenderer::meshRange(const ViewGeometry& g) {
    MeshRange r;
    if (!(g.X_SET > 0) || !(g.Y_SET > 0))
        return r;
    // Floor division: a view reaching west or south of the world origin (all
    // Japan at the smallest scales) still covers its first column and row.
    auto cellOf = [](qint64 world) {
        return world >= 0 ? world / kMeshUnits : -((-world + kMeshUnits - 1) / kMeshUnits);
    };
    r.row0 = cellOf(g.Origin_Y);
    r.row1 = cellOf(FUNC_ROUND(double(g.Origin_Y) + double(g.CRT_H) / g.Y_SET - 1));
    r.col0 = cellOf(g.Origin_X);
    r.col1 = cellOf(FUNC_ROUND(double(g.Origin_X) + double(g.CRT_W) / g.X_SET - 1));
    return r;
}

QString MapRenderer::meshCodeOfCell(qint64 row, qint64 column) {
    return QString::number(row / 8) + QString::number(column / 8) + QString::number(row % 8) +
           QString::number(column % 8);
}

RenderOutcome MapRenderer::DrawCanvasCtrl1(const RenderSnapshot& snapshot, RenderFrame& frame,
                                           const RenderControl& control) {
    RenderOutcome outcome;
    auto log = [&](const QString& line) {
        if (control.log)
            control.log(line);
    };
    const DisplaySettings& display = snapshot.display;
    const ViewGeometry& g = snapshot.geometry;

    // ClearCanvas, then the draw.
    log(QStringLiteral("S:") + timeText());
    // ClearCanvas into the last image's memory when it fits: fresh pages of
    // a large image cost more than drawing the roads of a cached view.
    QImage image = std::move(frame.image);
    frame.image = QImage();
    const QSize imageSize(qMax(1, int(g.CRT_W)), qMax(1, int(g.CRT_H)));
    if (image.size() == imageSize && image.format() == QImage::Format_RGB32) {
        const int dotsPerMeter = qRound(double(snapshot.CRT_P) / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(colorOf(display.BGC));
    } else {
        image = ClearCanvas(snapshot);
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

    outcome.scaleText = scaleText(snapshot.Scale);
    if (control.meshNames)
        outcome.centreMeshName =
            control.meshNames->FUNC_M2_NAME(g.CrtToDRM2M(g.CRT_W / 2, g.CRT_H / 2));

    QPainter painter(&image);
    if (display.CRIN && layers_.tiles)
        layers_.tiles(painter, snapshot);

    LinkBuffer& buffer = frame.Dsp_DRM;
    MeshViewFlags& flags = frame.meshFlags;
    const int oldCount = buffer.Dsp_CNT();
    const bool drag = snapshot.keepScale && !display.POLYP;
    outcome.dragRedraw = drag;
    bool stopped = false;

    if (drag) {
        // Records of the last draw by mesh; the array is refilled in place.
        std::vector<D_DR> old(buffer.begin(), buffer.begin() + oldCount);
        std::unordered_map<FixedText<6>, std::pair<int, int>, FixedTextHash> byMesh;
        for (int i = 0; i < int(old.size()); ++i) {
            auto [it, added] = byMesh.try_emplace(old[std::size_t(i)].M2, i, i + 1);
            if (!added) {
                if (it->second.second == i)
                    it->second.second = i + 1;
                else
                    it->second = {qMin(it->second.first, i), i + 1}; // unsorted: widen
            }
        }
        // Dsp_CNT = 0 keeps the array's length and its full flag.
        buffer.restart();
        flags.keepAsOld();
        flags.MESH_IN_VIEW.clear();
        painter.drawImage(snapshot.dragOffset, frame.SV_Bitmap);
        const int dx = snapshot.dragOffset.x();
        const int dy = snapshot.dragOffset.y();
        for (qint64 row = range.row0; row <= range.row1 && !stopped; ++row) {
            for (qint64 col = range.col0; col <= range.col1; ++col) {
                if (stopRequested(control)) {
                    stopped = true;
                    break;
                }
                const int index = cellIndex(row, col);
                const bool land = index >= 0 && data_.hasLandData(index);
                if (land && flags.MESH_IN_VIEW_OLD.getAt(index) && cellInView(g, row, col)) {
                    FixedText<6> m2;
                    m2.set(codeOf(index));
                    auto it = byMesh.find(m2);
                    if (it != byMesh.end()) {
                        for (int i = it->second.first; i < it->second.second; ++i) {
                            D_DR r = old[std::size_t(i)];
                            if (r.M2 != m2)
                                continue;
                            r.XS += dx, r.XE += dx, r.YS += dy, r.YE += dy;
                            buffer.PROC_DSP_ADD(r);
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
        flags.MESH_IN_VIEW.clear();
    }

    const bool facilityNames =
        display.SSTCHK_Base &&
        std::any_of(display.SSTCHK.begin() + 1, display.SSTCHK.end(), [](bool on) { return on; });
    const bool placeNames =
        display.CHICHK_Base &&
        std::any_of(display.CHICHK.begin() + 1, display.CHICHK.end(), [](bool on) { return on; });
    const bool passRuns[4] = {
        (display.WAT_Base && (display.WAT1_SW || display.WAT2_SW)) ||
            (display.KBD_Base && (display.KBD1_SW || display.KBD2_SW)) ||
            (display.OTHCHK_Base && (display.RAIL_SW || display.SST_SW)),
        facilityNames || placeNames,
        snapshot.anyRoadGroup(),
        display.PROTP || display.PROTN || display.CHKMESH || display.POLYN,
    };
    const int b = snapshot.Scale <= 20000 ? 1 : 100;
    // The run of sea meshes waiting for their water fill, by column.
    bool waterRun = false;
    qint64 waterFrom = 0;
    qint64 waterTo = 0;
    const QColor water = colorOf(display.WAT1);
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
                        if (pass == 0 && display.WAT_Base && display.WAT1_SW) {
                            if (!waterRun)
                                waterFrom = col;
                            waterRun = true;
                            waterTo = col;
                        }
                    } else {
                        flushWater(row);
                        const bool keep = drag && index >= 0 &&
                                          flags.MESH_IN_VIEW_OLD.getAt(index) &&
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
                                if (display.WAT_Base && (display.WAT1_SW || display.WAT2_SW))
                                    call(layers_.DrawWater);
                                if (display.KBD_Base && (display.KBD1_SW || display.KBD2_SW))
                                    call(layers_.DrawBound);
                                if (display.OTHCHK_Base && display.RAIL_SW)
                                    call(layers_.DrawRAIL);
                                if (display.OTHCHK_Base && display.SST_SW)
                                    call(layers_.Draw_SST);
                                break;
                            case 1:
                                if (facilityNames)
                                    call(layers_.Draw_SSTNAME);
                                if (placeNames)
                                    call(layers_.DrawOther);
                                break;
                            case 2:
                                for (int group = 5; group >= 1; --group) {
                                    if (!snapshot.CB_DR[std::size_t(group)])
                                        continue;
                                    RoadDrawContext context{code, index, &buffer,
                                                            kGroupInterval[group] * b,
                                                            control.Draw_Can};
                                    QString error;
                                    if (!road_.DrawRoad_TextFile(painter, context, group, &error)) {
                                        outcome.error = error;
                                        break;
                                    }
                                }
                                if (display.OTHCHK_Base && display.CRSCHK)
                                    call(layers_.Draw_KOUSATEN);
                                break;
                            case 3:
                                if (display.PROTP || display.PROTN)
                                    call(layers_.DRAW_PROT_CONTROL);
                                if (display.POLYN)
                                    call(layers_.DrawPolyLabel);
                                if (display.CHKMESH)
                                    call(layers_.DrawMeshCode);
                                break;
                            }
                        }
                    }
                    if (!outcome.error.isEmpty())
                        break;
                    if (control.cellDone)
                        control.cellDone(index);
                    if (stopRequested(control)) {
                        stopped = true;
                        break;
                    }
                    if (pass == 3 && index >= 0)
                        flags.MESH_IN_VIEW.setAt(index, cellInView(g, row, col));
                    step();
                }
                flushWater(row);
                if (!outcome.error.isEmpty())
                    break;
            }
        }
        if (pass == 0 && !stopped && outcome.error.isEmpty() && display.POLYP &&
            layers_.DrawPolygon)
            layers_.DrawPolygon(painter, snapshot);
    }

    // The guarded end: runs after a stop or an error as well.
    log(QStringLiteral("DRM_CNT：%1 %2").arg(timeText()).arg(buffer.Dsp_CNT()));
    if (drag)
        buffer.sortByMesh();
    painter.end();
    if (frame.SV_Bitmap.size() == image.size() && frame.SV_Bitmap.format() == image.format() &&
        frame.SV_Bitmap.isDetached() && frame.SV_Bitmap.bytesPerLine() == image.bytesPerLine()) {
        std::memcpy(frame.SV_Bitmap.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
        frame.SV_Bitmap.setDotsPerMeterX(image.dotsPerMeterX());
        frame.SV_Bitmap.setDotsPerMeterY(image.dotsPerMeterY());
    } else {
        frame.SV_Bitmap = image.copy();
    }
    if (display.OTHCHK_Base && display.MESH_SW && layers_.meshGrid) {
        QPainter grid(&image);
        layers_.meshGrid(grid, snapshot);
    }
    frame.image = image;
    if (control.progress)
        control.progress(0, outcome.progressMaximum);
    outcome.stopped = stopped;
    outcome.statusText = buffer.DSP_MEM_FULL() ? kBufferFullMessage : outcome.scaleText;
    log(QStringLiteral("E:") + timeText());
    log(QString());
    return outcome;
}

} // namespace m27
