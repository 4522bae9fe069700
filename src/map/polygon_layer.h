#pragma once

#include "data/polygon_data.h"
#include "map/map_layer.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPolygon>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <optional>
#include <vector>

class QPainter;

namespace m27 {

class TableStore;

// The user's polygon data over the background: areas filled with their
// transparency and outlined, lines drawn in their outline, by the display
// switch "ポリゴン"; with the polygon rank map on, in their class's look.
// Names are written by PolygonNameLayer.
//
// The polygons are read once (in world coordinates, with their bounding
// boxes) and kept until forgetPolygons(); their values until
// forgetPolygonValues(). A redraw reads no table.
class PolygonLayer : public MapLayer {
public:
    explicit PolygonLayer(const TableStore* store) : store_(store) {}

    LayerPass pass() const override { return LayerPass::Polygons; }
    bool enabled(const RenderSnapshot& snapshot) const override {
        // Areas are for the screen: a printout shows the network under them.
        return snapshot.display.showPolygons && !snapshot.printing;
    }
    void drawImage(QPainter& painter, const ImageLayerContext& image) override;

    // The polygon tables changed: the next draw reads them again.
    void forgetPolygons() { loaded_ = false; }
    // `TBPolygonDat` changed: the next rank map reads it again.
    void forgetPolygonValues() { valuesLoaded_ = false; }

    // A polygon as a draw needs it.
    struct LoadedPolygon {
        int id = 0;
        bool isPolygon = true;
        PolygonStyle style;
        QString name;
        qint64 anchorX = 0; // world
        qint64 anchorY = 0;
        std::vector<std::vector<QPoint>> parts; // world coordinates
        QRect bounds;                           // world, of every vertex
        QStringList meshes;                     // the meshes holding a vertex
    };
    // Every polygon read (loading them first when needed).
    const std::vector<LoadedPolygon>& polygons();
    // Counts the readings of the tables: what is kept per polygon elsewhere
    // is stale once it changes.
    int generation() const { return generation_; }

private:
    void load();
    void loadValues();
    // `layer` paints on scratch_, where a translucent area is composed.
    void drawPolygon(QPainter& painter, QPainter& layer, const LoadedPolygon& polygon,
                     const PolygonLook& look, const ViewGeometry& geometry, const QRect& imageRect);

    const TableStore* store_;
    bool loaded_ = false;
    bool valuesLoaded_ = false;
    int generation_ = 0;
    std::vector<LoadedPolygon> polygons_;
    QHash<int, QString> values_; // `TBPolygonDat` by `ID`
    QImage scratch_;             // the layer a translucent area is drawn on first
};

// The names of the polygons, written centred on their anchors over the
// roads, by the display switch "ポリゴン名": once per draw for each polygon
// with a vertex in a mesh of the view.
class PolygonNameLayer : public MapLayer {
public:
    explicit PolygonNameLayer(PolygonLayer& polygons) : polygons_(polygons) {}

    LayerPass pass() const override { return LayerPass::Overlays; }
    bool enabled(const RenderSnapshot& snapshot) const override {
        return snapshot.display.showPolygonNames && !snapshot.printing;
    }
    void beginDraw(const RenderSnapshot& snapshot) override;
    bool drawMesh(QPainter& painter, const MeshLayerContext& mesh, QString* error) override;

private:
    // A name laid out once: a redraw of thousands of names shapes no text.
    struct Label {
        QFont font;
        QStaticText text;
        QSize size; // [px]
        bool ready = false;
    };
    const Label& labelOf(int index, QPainter& painter);

    PolygonLayer& polygons_;
    QHash<QString, std::vector<int>> byMesh_; // polygon indexes by mesh, per draw
    std::vector<bool> written_;               // per polygon, this draw
    std::vector<Label> labels_;               // per polygon, kept between draws
    int labelsGeneration_ = -1;               // of the polygons the labels belong to
    int labelsDpi_ = 0;                       // the device resolution they were laid out for
};

} // namespace m27
