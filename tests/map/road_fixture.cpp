/*
 * Builds the data folder, store and views that the map drawing tests share. The constructor makes
 * the shape folder and opens the store; a test then adds table rows and shape files, hands both to
 * an engine and draws the fixed mesh view. meshSnapshot sets the geometry that pixelOf reads back,
 * so expected pixels follow the view under test.
 */
#include "road_fixture.h"

#include "core/road_file_cipher.h"
#include "core/tile_settings.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace m27::test {

RoadFixture::RoadFixture() {
    QDir().mkpath(drmFolder());
    const StoreOpenResult opened = databases_.openWritable(store_, /*withRouteTable=*/true);
    // The ASSERT macros return from the function and cannot be used in a constructor, so a failed
    // open is recorded and construction goes on.
    if (!opened.ok)
        ADD_FAILURE() << opened.error.toStdString();
}

QString RoadFixture::drmFolder() const {
    return databases_.filePath(QStringLiteral("DRMData"));
}

void RoadFixture::writeShapeFile(const QString& mesh, int group,
                                 const QList<RoadShapeLink>& links) {
    QByteArray text;
    for (const RoadShapeLink& link : links) {
        for (const QByteArray& line : formatRoadShapeLink(link))
            text += line + "\r\n";
    }
    QFile file(QDir(drmFolder()).filePath(QStringLiteral("%1_%2.txt").arg(mesh).arg(group)));
    // A failed open returns from this function only; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(scrambleRoadFile(text));
}

void RoadFixture::addLand(const QString& mesh) {
    add(QStringLiteral("DRM_41"), {{"M2_CODE", mesh}, {"R_NO", 1}, {"HKN_N", 0}, {"GK_CD", 0}});
}

void RoadFixture::add(const QString& table, const FieldValues& values) {
    appendRow(store_, table, values);
}

std::unique_ptr<MapEngine> roadEngine(RoadFixture& f) {
    TileSettings tiles;
    tiles.diskCache = false;
    // The engine takes the store by address, so the fixture must outlive it.
    auto engine = std::make_unique<MapEngine>(&f.store(), f.drmFolder(), tiles);
    engine->setBaseLayersUsed(false);
    return engine;
}

RoadShapeLink shapeLink(const QString& node1, const QString& node2, const QString& sectionNo,
                        QList<QPoint> points, int roadKind, int managementCode) {
    RoadShapeLink link;
    link.meshCode = kMesh;
    link.node1 = node1;
    link.node2 = node2;
    link.sectionNo = sectionNo;
    link.roadKind = roadKind;
    link.managementCode = managementCode;
    link.linkClass = 1;
    link.serviceCode = 1;
    link.sectionCount = sectionNo.isEmpty() ? 0 : 1;
    link.points = std::move(points);
    return link;
}

RenderSnapshot meshSnapshot(int width, int height) {
    RenderSnapshot s;
    s.geometry.originX = kMeshWest;
    s.geometry.originY = kMeshSouth;
    s.geometry.pixelsPerUnitX = kPixelSize;
    s.geometry.pixelsPerUnitY = kPixelSize;
    // The geometry holds 16-bit sizes: a width or height above 65535 would wrap.
    s.geometry.imageWidth = quint16(width);
    s.geometry.imageHeight = quint16(height);
    s.scaleDenominator = 20000;
    s.dpi = 96;
    s.windowSize = QSize(1000, 800);
    s.display.showWater = false;
    s.display.showBoundaries = false;
    return s;
}

QPoint pixelOf(const RenderSnapshot& s, int localX, int localY) {
    return s.geometry.worldToScreen(kMeshWest + localX, kMeshSouth + localY);
}

} // namespace m27::test
