#include "map/map_renderer.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "map/draw_style.h"

#include <QPainter>
#include <QTime>
#include <algorithm>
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

} // namespace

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
    r.row0 = g.Origin_Y / kMeshUnits;
    r.row1 = qint64(FUNC_ROUND(double(g.Origin_Y) + double(g.CRT_H) / g.Y_SET - 1)) / kMeshUnits;
    r.col0 = g.Origin_X / kMeshUnits;
    r.col1 = qint64(FUNC_ROUND(double(g.Origin_X) + double(g.CRT_W) / g.X_SET - 1)) / kMeshUnits;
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
    QImage image = ClearCanvas(snapshot);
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
                const QString code = meshCodeOfCell(row, col);
                const std::optional<int> index = meshIndex(code);
                const bool land = index && data_.hasLandData(*index);
                if (land && flags.MESH_IN_VIEW_OLD.getAt(*index) && g.FUNC_M2_INVIEW(code)) {
                    FixedText<6> m2;
                    m2.set(code);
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
                    control.cellDone(code);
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

    for (int pass = 0; pass < 4 && !stopped && outcome.error.isEmpty(); ++pass) {
        log(QStringLiteral("ＩＤ：%1 ").arg(pass) + QStringLiteral("E:") + timeText());
        if (passRuns[pass]) {
            for (qint64 row = range.row0; row <= range.row1 && !stopped; ++row) {
                for (qint64 col = range.col0; col <= range.col1; ++col) {
                    const QString code = meshCodeOfCell(row, col);
                    const std::optional<int> index = meshIndex(code);
                    MeshLayerContext mesh{snapshot, code, index.value_or(-1)};
                    OFF_SETXY(code, mesh.X0, mesh.Y0);
                    const bool land = index && data_.hasLandData(*index);
                    if (!land && pass != 3) {
                        if (pass == 0 && display.WAT_Base && display.WAT1_SW) {
                            const QPoint sw = g.worldToScreen(mesh.X0, mesh.Y0);
                            const QPoint ne =
                                g.worldToScreen(mesh.X0 + kMeshUnits, mesh.Y0 + kMeshUnits);
                            painter.fillRect(QRect(QPoint(sw.x(), ne.y()), QPoint(ne.x(), sw.y())),
                                             colorOf(display.WAT1));
                        }
                    } else {
                        const bool keep = drag && index && flags.MESH_IN_VIEW_OLD.getAt(*index) &&
                                          g.FUNC_M2_INVIEW(code);
                        if (!(keep && pass < 3)) {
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
                                    RoadDrawContext context{code, *index, &buffer,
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
                        control.cellDone(code);
                    if (stopRequested(control)) {
                        stopped = true;
                        break;
                    }
                    if (pass == 3 && index)
                        flags.MESH_IN_VIEW.setAt(*index, g.FUNC_M2_INVIEW(code));
                    step();
                }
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
    frame.SV_Bitmap = image.copy();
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
