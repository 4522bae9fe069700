#include "area_pictures.h"

#include "core/tile_settings.h"
#include "data/table_store.h"
#include "map/map_engine.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <vector>

namespace m27::sample {

namespace {

struct AreaFrame {
    qint64 areaNumber = 0;
    qint64 originX = 0;
    qint64 originY = 0;
    qint64 scaleDenominator = 0;
    double metresPerUnitX = 0;
    double metresPerUnitY = 0;
};

// The view of a region's picture, with the pixel sizes the wide-area window
// computes from the same row (not rounded), so that a point picked on the
// picture is the point drawn there.
RenderSnapshot areaSnapshot(const AreaFrame& area) {
    RenderSnapshot s;
    const double pixelsPerWorldUnit =
        1.0 / double(area.scaleDenominator) * 1000.0 / 25.4 * kAreaPicturePixelsPerInch;
    s.geometry.originX = area.originX;
    s.geometry.originY = area.originY;
    s.geometry.pixelsPerUnitX = pixelsPerWorldUnit * area.metresPerUnitX;
    s.geometry.pixelsPerUnitY = pixelsPerWorldUnit * area.metresPerUnitY;
    s.geometry.imageWidth = quint16(kAreaPictureWidth);
    s.geometry.imageHeight = quint16(kAreaPictureHeight);
    s.scaleDenominator = area.scaleDenominator;
    s.dpi = kAreaPicturePixelsPerInch;
    s.windowSize = QSize(kAreaPictureWidth, kAreaPictureHeight);
    // Expressways and national roads over the sea fill; nothing that writes
    // text, so the picture does not depend on the fonts installed.
    s.roadGroups = {true, true, true, false, false};
    s.display.showBoundaries = false;
    return s;
}

// A Windows bitmap of the picture. The roads come in a few class colours on
// the background and the sea, so a palette holds every colour exactly and the
// file is a fraction of a 24-bit one (Qt writes 4 bits a pixel for 16 colours
// or fewer). A picture of more colours is written with 24 bits.
QByteArray windowsBitmap(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> palette;
    QHash<QRgb, int> indexOf;
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    bool fits = true;
    for (int y = 0; y < rgb.height() && fits; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Runs of one colour are the rule: look up only a change.
            if (x > 0 && in[x] == in[x - 1]) {
                out[x] = out[x - 1];
                continue;
            }
            auto it = indexOf.constFind(in[x]);
            if (it == indexOf.constEnd()) {
                if (palette.size() == 256) {
                    fits = false;
                    break;
                }
                it = indexOf.insert(in[x], int(palette.size()));
                palette << in[x];
            }
            out[x] = uchar(*it);
        }
    }
    QImage image = rgb;
    if (fits) {
        indexed.setColorTable(palette);
        indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
        indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
        image = indexed;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP"))
        return {};
    return bytes;
}

} // namespace

QString writeAreaPictures(TableStore& store, const QString& shapeFolder) {
    // The renderer sets up its label fonts even when it writes no text.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QStringLiteral("the region pictures need a GUI application object");
    std::vector<AreaFrame> areas;
    const bool read = store.walkFrom(QStringLiteral("TBAREA"), {}, {}, [&](const TableRow& row) {
        areas.push_back({row.integer("AREA_NO"), row.integer("SV_X"), row.integer("SV_Y"),
                         row.integer("Scale"), row.real("X_HI"), row.real("Y_HI")});
        return true;
    });
    if (!read)
        return QStringLiteral("TBAREA: ") + store.lastError();

    // The roads and the sea alone: no base layers, no web tiles.
    TileSettings noTiles;
    noTiles.diskCache = false;
    MapEngine engine(&store, shapeFolder, noTiles);
    engine.setBaseLayersUsed(false);
    QString error;
    const WriteResult w = store.transaction(TableDatabase::DataFolder, [&] {
        for (const AreaFrame& area : areas) {
            if (area.scaleDenominator <= 0) {
                error = QStringLiteral("TBAREA %1: no scale").arg(area.areaNumber);
                return false;
            }
            RenderFrame frame;
            const RenderOutcome outcome = engine.draw(areaSnapshot(area), frame);
            if (!outcome.error.isEmpty()) {
                error = QStringLiteral("TBAREA %1: %2").arg(area.areaNumber).arg(outcome.error);
                return false;
            }
            const QByteArray bitmap = windowsBitmap(frame.image);
            if (bitmap.isEmpty()) {
                error =
                    QStringLiteral("TBAREA %1: the picture cannot be encoded").arg(area.areaNumber);
                return false;
            }
            const WriteResult one = store.editEqual(QStringLiteral("TBAREA"), {area.areaNumber},
                                                    {{QStringLiteral("BMP"), bitmap}});
            if (!one.ok) {
                error = QStringLiteral("TBAREA %1: %2").arg(area.areaNumber).arg(one.error);
                return false;
            }
        }
        return true;
    });
    if (!w.ok)
        return error.isEmpty() ? w.error : error;
    return {};
}

} // namespace m27::sample
