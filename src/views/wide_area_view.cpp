/*
 * Loads a region's picture with its position and scale, converts picture pixels to world points,
 * and lets the mouse choose the main view on the picture. The table row becomes a WideAreaRegion,
 * from which WideAreaFrame derives its pixels per world unit. The conversions divide by these, so
 * usable() has to hold before they are called. WideAreaPointer keeps the drag state: a left press
 * centres the view at once, while another button drags a rectangle that sets origin and scale on
 * release. Its Outcome tells the window whether to repaint or whether a view was chosen.
 */
#include "views/wide_area_view.h"

#include "core/rounding.h"
#include "data/table_store.h"
#include "map/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace m27 {

namespace {

const QString kAreaTable = QStringLiteral("TBAREA");

// round(side * scale / pictureSide), the product taken in 64 bits.
std::optional<qint64> sideScale(int side, qint64 scale, int pictureSide) {
    qint64 product = 0;
    if (__builtin_mul_overflow(qint64(side), scale, &product))
        return std::nullopt;
    // Converting to double before the division keeps the fraction for the rounding. A side of 300
    // on a picture side of 600 at scale 2,000,000 gives 1,000,000.
    return roundHalfAwayChecked(double(product) / pictureSide);
}

} // namespace

QStringList wideAreaRegionNames() {
    return {QStringLiteral("北海道"),     QStringLiteral("東北地方"),   QStringLiteral("関東地方"),
            QStringLiteral("関東諸島部"), QStringLiteral("北陸地方"),   QStringLiteral("中部地方"),
            QStringLiteral("近畿地方"),   QStringLiteral("中国地方"),   QStringLiteral("四国地方"),
            QStringLiteral("九州地方"),   QStringLiteral("九州諸島部"), QStringLiteral("沖縄")};
}

int clampWideAreaRegionIndex(int index) {
    // An index below the range, such as -1, becomes 0, and one above it becomes the last region.
    return std::clamp(index, 0, kWideAreaRegionCount - 1);
}

WideAreaRegionLoad loadWideAreaRegion(const TableStore& store, int regionIndex) {
    WideAreaRegionLoad load;
    // value() gives an empty string for an index outside the list instead of failing; the name
    // serves only the messages.
    const QString name = wideAreaRegionNames().value(regionIndex);
    if (!store.isOpen()) {
        load.problem =
            QStringLiteral("データフォルダが開かれていないため、広域図を表示できません。");
        return load;
    }
    std::optional<TableRow> row;
    // Regions are numbered from 1 in the table and from 0 in the list, so index 3 looks up number
    // 4. The first row found ends the walk.
    const bool read =
        store.walkEqual(kAreaTable, {qint64(regionIndex) + 1}, {}, [&](const TableRow& found) {
            row = found;
            return false;
        });
    if (!read) {
        load.problem = QStringLiteral("広域図のテーブル「TBAREA」を読み込めません。");
        return load;
    }
    // The table was read but has no such row, which is told apart from the read failure above.
    if (!row) {
        load.problem = QStringLiteral("「%1」の広域図がテーブル「TBAREA」にありません。").arg(name);
        return load;
    }
    WideAreaRegion region;
    region.number = row->integer(QStringLiteral("AREA_NO"));
    region.picture = row->blob(QStringLiteral("BMP"));
    region.originX = row->integer(QStringLiteral("SV_X"));
    region.originY = row->integer(QStringLiteral("SV_Y"));
    region.scaleDenominator = row->integer(QStringLiteral("Scale"));
    region.metresPerUnitX = row->real(QStringLiteral("X_HI"));
    region.metresPerUnitY = row->real(QStringLiteral("Y_HI"));
    // Handed over before the checks below, so the caller gets the region's values even when a
    // problem is reported with them.
    load.region = region;

    // Any screen resolution gives usable pixel sizes when the row's values do.
    if (!WideAreaFrame(region, 96).usable()) {
        load.problem =
            QStringLiteral("「%1」の広域図の縮尺または距離の値が正しくありません。").arg(name);
        return load;
    }
    if (!region.picture.isEmpty())
        load.picture = QImage::fromData(region.picture);
    // A missing picture and one that Qt cannot decode both leave a null image and share this
    // message.
    if (load.picture.isNull())
        load.problem = QStringLiteral("「%1」の広域図の画像を表示できません。").arg(name);
    return load;
}

WideAreaFrame::WideAreaFrame(const WideAreaRegion& region, int pixelsPerInch)
    : originX_(region.originX), originY_(region.originY),
      scaleDenominator_(region.scaleDenominator) {
    // One world unit is X_HI metres on the ground and X_HI * 1000 / Scale
    // millimetres on the picture.
    const double pixelsPerMetre = 1.0 / double(scaleDenominator_) * 1000.0 / 25.4 * pixelsPerInch;
    // At scale 1,000,000 and 96 pixels per inch a metre takes about 0.00378 pixels. With 10 metres
    // to the unit, that is 0.0378 pixels per unit, or about 26.5 units per pixel.
    pixelsPerUnitX_ = pixelsPerMetre * region.metresPerUnitX;
    pixelsPerUnitY_ = pixelsPerMetre * region.metresPerUnitY;
}

bool WideAreaFrame::usable() const {
    // A zero scale makes the sizes infinite or NaN, which the finite test catches. The sign test
    // rejects zero and negative sizes, which would break or mirror the conversion.
    return std::isfinite(pixelsPerUnitX_) && std::isfinite(pixelsPerUnitY_) &&
           pixelsPerUnitX_ > 0 && pixelsPerUnitY_ > 0;
}

double WideAreaFrame::worldX(double pixelX) const {
    return double(originX_) + pixelX / pixelsPerUnitX_;
}

double WideAreaFrame::worldY(double pixelY) const {
    // Pixel rows count downwards and world Y upwards, so the origin lies at the bottom left: a
    // pixelY equal to the picture height gives originY.
    return double(originY_) + (kWideAreaPictureHeight - pixelY) / pixelsPerUnitY_;
}

bool centreOnPicturePoint(Viewport& view, const WideAreaFrame& frame, QPoint at) {
    if (!frame.usable())
        return false;
    const std::optional<qint64> centreX = roundHalfAwayChecked(frame.worldX(at.x()));
    const std::optional<qint64> centreY = roundHalfAwayChecked(frame.worldY(at.y()));
    // Both coordinates are checked before the view is touched, so a failure leaves it unchanged.
    if (!centreX || !centreY)
        return false;
    view.setScale(kWideAreaClickScale);
    view.updatePixelSize();
    // The click names no mesh: a later mesh zoom keeps the one it had.
    view.centreOnWorld(*centreX, *centreY, view.meshZoomCode());
    return true;
}

void viewPictureRectangle(Viewport& view, const WideAreaFrame& frame, QPoint fixed, QPoint moving) {
    // Each step stands once computed, so a later failure keeps the ones before
    // it; any failure leaves the scale at the minimum.
    const auto fail = [&view] { view.setScale(view.minScale()); };
    // The view's origin is the lower left corner of the rectangle, which has the smallest pixel X
    // and the largest pixel Y. Dragging between (40, 90) and (100, 30) in either direction gives
    // (40, 90).
    const std::optional<qint64> originX =
        roundHalfAwayChecked(frame.worldX(std::min(fixed.x(), moving.x())));
    if (!originX)
        return fail();
    view.setOrigin(*originX, view.originY());
    const std::optional<qint64> originY =
        roundHalfAwayChecked(frame.worldY(std::max(fixed.y(), moving.y())));
    if (!originY)
        return fail();
    view.setOrigin(*originX, *originY);

    const std::optional<qint64> byWidth = sideScale(
        std::abs(fixed.x() - moving.x()), frame.scaleDenominator(), kWideAreaPictureWidth);
    const std::optional<qint64> byHeight = sideScale(
        std::abs(fixed.y() - moving.y()), frame.scaleDenominator(), kWideAreaPictureHeight);
    if (!byWidth || !byHeight)
        return fail();
    // The larger denominator wins, so that neither side is cut off. At 2,000,000, a rectangle half
    // as wide and a quarter as high as the picture gives 1,000,000 and 500,000, and the view takes
    // 1,000,000. A side of zero length gives 0 and leaves the choice to the others.
    view.setScale(std::max<qint64>({*byWidth, *byHeight, view.minScale()}));
}

void WideAreaPointer::reset() {
    // The corner points may keep old values, since they are read only while one of these flags is
    // set.
    dragging_ = false;
    shown_ = false;
}

WideAreaPointer::Outcome WideAreaPointer::press(Viewport& view, const WideAreaFrame& frame,
                                                QPoint at, bool leftButton) {
    if (!frame.usable())
        return Outcome::Nothing;
    // Noted before the flags are cleared: if the left press then fails to centre, the old
    // rectangle must still be painted away.
    const bool hadRectangle = shown_ || dragging_;
    shown_ = false;
    if (leftButton) {
        dragging_ = false;
        if (centreOnPicturePoint(view, frame, at))
            return Outcome::ViewChosen;
        return hadRectangle ? Outcome::Repaint : Outcome::Nothing;
    }
    // Both corners start at the same point, which lets release() recognise a press without
    // movement.
    fixed_ = moving_ = at;
    dragging_ = true;
    return Outcome::Repaint;
}

WideAreaPointer::Outcome WideAreaPointer::move(QPoint at) {
    if (!dragging_ || at == moving_)
        return Outcome::Nothing;
    moving_ = at;
    return Outcome::Repaint;
}

WideAreaPointer::Outcome WideAreaPointer::release(Viewport& view, const WideAreaFrame& frame) {
    if (!dragging_)
        return Outcome::Nothing;
    // Cleared before the test below, so a drag that chooses nothing also loses its rectangle at
    // the repaint.
    dragging_ = false;
    // A click without movement chooses nothing; the window stays open.
    if (fixed_ == moving_ || !frame.usable())
        return Outcome::Repaint;
    // Keeps the rectangle drawn after the button is up, until the next press on a usable frame or
    // a reset.
    shown_ = true;
    viewPictureRectangle(view, frame, fixed_, moving_);
    return Outcome::ViewChosen;
}

std::optional<QRect> WideAreaPointer::rubberBand() const {
    // QRect counts both corner points as inside: corners (10, 10) and (4, 7) give a rectangle 7
    // wide and 4 high.
    if (!dragging_ && !shown_)
        return std::nullopt;
    // Not QRect::normalized(): it leaves out the corners of a rectangle
    // dragged up or to the left.
    return QRect(QPoint(std::min(fixed_.x(), moving_.x()), std::min(fixed_.y(), moving_.y())),
                 QPoint(std::max(fixed_.x(), moving_.x()), std::max(fixed_.y(), moving_.y())));
}

} // namespace m27
