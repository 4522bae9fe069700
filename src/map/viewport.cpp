/*
 * Keeps the map view's state, namely origin, scale, pixel sizes and zoom rectangle, and changes it
 * for zooming, panning, mesh jumps and fitting. The origin is the world point at the image's lower
 * left; world y grows upwards while pixel y grows downwards, hence the flipped signs in the y
 * formulas. A zoom sets the scale denominator and then calls updatePixelSize, which derives the
 * pixels per world unit. Anything to be held in place, such as the centre or the pointer's world
 * point, must therefore be worked out before that call, while the old pixel sizes still apply.
 */
#include "map/viewport.h"

#include "core/mesh_code.h"
#include "core/rounding.h"
#include "core/text_number.h"
#include "core/window_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace m27 {

namespace {

// For origins that may leave the 64-bit range: NaN becomes 0, and a value that cannot be rounded
// into range sticks at the nearest end instead of overflowing.
qint64 roundAwaySaturated(double v) {
    if (std::isnan(v))
        return 0;
    if (const auto r = roundHalfAwayChecked(v))
        return *r;
    return v > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// Pixel sizes are kept to 4 decimals.
double roundTo4(double v) {
    return double(roundHalfAway(v * 10000)) / 10000;
}

// Clamped to 0 to 65535 first, since a plain cast would wrap: -1 would become 65535.
quint16 toPixels(int v) {
    return quint16(std::clamp(v, 0, int(std::numeric_limits<quint16>::max())));
}

} // namespace

// Records the surface only. The image width and height used in the extent calculations change
// later, in updatePixelSize or setGeometry.
void Viewport::setSurface(QSize imageSize, int pixelsPerInch) {
    imageSize_ = imageSize;
    pixelsPerInch_ = pixelsPerInch;
}

// Origin, scale limits and pixel sizes are left as they are. The move distance is a percentage of
// the visible extent.
void Viewport::initialise() {
    zoomRectShown_ = false;
    zoomRectDragging_ = false;
    scaleDenominator_ = 10000;
    rulerSize_ = 1000;
    moveDistance_ = 50;
}

void Viewport::loadSettings(const MainWindowSettings& settings) {
    minScale_ = settings.minScale;
    maxScale_ = settings.maxScale;
    originX_ = settings.originX;
    originY_ = settings.originY;
    // Clamped last, because clampScale reads the two limits loaded above.
    scaleDenominator_ = clampScale(settings.scaleDenominator);
}

void Viewport::storeSettings(MainWindowSettings& settings) const {
    settings.originX = originX_;
    settings.originY = originY_;
    settings.scaleDenominator = scaleDenominator_;
}

// Saves the pixel sizes that updatePixelSize reuses while keepScale_ is set, so it has to run
// before they change.
void Viewport::takeScaleSnapshot() {
    savedPixelsPerUnitX_ = pixelsPerUnitX_;
    savedPixelsPerUnitY_ = pixelsPerUnitY_;
}

void Viewport::setOrigin(qint64 x, qint64 y) {
    originX_ = x;
    originY_ = y;
}

void Viewport::setScaleLimits(qint32 minScale, qint64 maxScale) {
    minScale_ = minScale;
    maxScale_ = maxScale;
}

// Takes over origin, pixel sizes and image size, but not the scale denominator, which keeps its
// earlier value.
void Viewport::setGeometry(const ViewGeometry& g) {
    originX_ = g.originX;
    originY_ = g.originY;
    pixelsPerUnitX_ = g.pixelsPerUnitX;
    pixelsPerUnitY_ = g.pixelsPerUnitY;
    imageWidth_ = g.imageWidth;
    imageHeight_ = g.imageHeight;
}

qint64 Viewport::clampScale(qint64 scale) const {
    // Limits set the wrong way round in the settings: the lower one wins,
    // as it always has.
    return std::max<qint64>(minScale_, std::min(scale, maxScale_));
}

ViewGeometry Viewport::geometry() const {
    ViewGeometry g;
    g.originX = originX_;
    g.originY = originY_;
    g.pixelsPerUnitX = pixelsPerUnitX_;
    g.pixelsPerUnitY = pixelsPerUnitY_;
    g.imageWidth = imageWidth_;
    g.imageHeight = imageHeight_;
    return g;
}

void Viewport::updatePixelSize(QSize imageSize, int pixelsPerInch,
                               const MeshGroundSizeLookup& lookup) {
    dpi_ = pixelsPerInch;

    // The reference mesh is found with the view as it stood, before the new
    // image size is taken.
    const QString reference = meshCodeAtScreen(imageSize.width() / 2, imageSize.height() / 2);
    std::optional<MeshGroundSize> ground;
    if (lookup)
        ground = lookup(reference);
    if (ground) {
        // The edge lengths are spread over 10000 world units, so an edge of 11000 gives 1.1 metres
        // per unit. Without a lookup or an answer from it, the default sizes apply.
        metresPerUnitX_ = double(ground->southEdgeLength) / 10000;
        metresPerUnitY_ = double(ground->eastEdgeLength) / 10000;
    } else {
        metresPerUnitX_ = kDefaultMetresPerUnitX;
        metresPerUnitY_ = kDefaultMetresPerUnitY;
    }

    imageWidth_ = toPixels(imageSize.width());
    imageHeight_ = toPixels(imageSize.height());

    // The saved sizes are used as they are here, so the scale denominator and the ground size just
    // found have no effect on the pixel sizes.
    if (keepScale_) {
        pixelsPerUnitX_ = roundTo4(savedPixelsPerUnitX_);
        pixelsPerUnitY_ = roundTo4(savedPixelsPerUnitY_);
    } else {
        // One world unit is metresPerUnitX metres on the ground and metresPerUnitX * 1000 / Scale
        // millimetres on the screen.
        const double mmPerMetre = 1000.0 / double(scaleDenominator_);
        // At scale 10000, 96 pixels per inch and 1.1 metres per unit this is 0.1 / 25.4 * 96 * 1.1
        // = 0.41575, kept as 0.4157.
        pixelsPerUnitX_ = roundTo4(mmPerMetre / 25.4 * dpi_ * metresPerUnitX_);
        pixelsPerUnitY_ = roundTo4(mmPerMetre / 25.4 * dpi_ * metresPerUnitY_);
    }
    // A scale beyond any limit (typed into the scale box) would otherwise
    // give a pixel size of 0, and every later division by it would fail.
    if (!(pixelsPerUnitX_ >= kMinPixelSize))
        pixelsPerUnitX_ = kMinPixelSize;
    if (!(pixelsPerUnitY_ >= kMinPixelSize))
        pixelsPerUnitY_ = kMinPixelSize;
}

// Needs pixel sizes above zero, already updated for the scale in use. An image of 1000 pixels at
// 0.5 pixels per unit spans 2000 units, so centre 100000 puts the origin at 99000.
void Viewport::centreOn(qint64 centreX, qint64 centreY) {
    originX_ = roundAwaySaturated(double(centreX) - double(imageWidth_) / pixelsPerUnitX_ / 2);
    originY_ = roundAwaySaturated(double(centreY) - double(imageHeight_) / pixelsPerUnitY_ / 2);
}

// A shown rectangle takes precedence, even when the scale is already at its minimum. Otherwise the
// scale is halved about the image centre, and false means that nothing changed.
bool Viewport::zoomIn() {
    if (zoomRectShown_)
        return zoomToRectangle();
    if (scaleDenominator_ <= minScale_)
        return false;
    // Read before the scale changes, since the conversion depends on the current pixel sizes.
    const qint64 centreX = screenToWorldX(imageSize_.width() / 2);
    const qint64 centreY = screenToWorldY(imageSize_.height() / 2);
    scaleDenominator_ = scaleDenominator_ / 2;
    // Integer halving turns 1 into 0, which would later be a divisor.
    if (scaleDenominator_ == 0)
        scaleDenominator_ = minScale_;
    scaleDenominator_ = clampScale(scaleDenominator_);
    updatePixelSize();
    centreOn(centreX, centreY);
    zoomRectShown_ = false;
    zoomRectDragging_ = false;
    return true;
}

bool Viewport::zoomOut() {
    if (scaleDenominator_ >= maxScale_)
        return false;
    scaleDenominator_ = scaleDenominator_ * 2;
    // Twice the extent: moving the origin back by half the old extent keeps
    // the centre.
    if (pixelsPerUnitX_ > 0 && pixelsPerUnitY_ > 0) {
        // Must use the old pixel sizes, so it comes before updatePixelSize. Origin 1000 with an
        // extent of 2000 has its centre at 2000, as has origin 0 with an extent of 4000.
        originX_ = roundAwaySaturated(double(originX_) - double(imageWidth_) / pixelsPerUnitX_ / 2);
        originY_ =
            roundAwaySaturated(double(originY_) - double(imageHeight_) / pixelsPerUnitY_ / 2);
    }
    scaleDenominator_ = clampScale(scaleDenominator_);
    // Also becomes the scale of the next zoomToMesh. That field has 32 bits, so larger scales are
    // capped rather than wrapped.
    meshZoomScale_ =
        qint32(std::min<qint64>(scaleDenominator_, std::numeric_limits<qint32>::max()));
    zoomRectShown_ = false;
    updatePixelSize();
    zoomRectDragging_ = false;
    return true;
}

bool Viewport::zoomToRectangle() {
    if (pixelsPerUnitX_ > 0 && pixelsPerUnitY_ > 0) {
        // The rectangle may be dragged in any direction, so its left and bottom edges are picked
        // by comparison. Its lower left corner becomes the new origin, worked out with the old
        // pixel sizes.
        const int left = std::min(zoomRectStart_.x(), zoomRectEnd_.x());
        const int lowest = std::max(zoomRectStart_.y(), zoomRectEnd_.y());
        originX_ = roundAwaySaturated(double(originX_) + left / pixelsPerUnitX_);
        originY_ = roundAwaySaturated(double(originY_) +
                                      (double(imageHeight_) - lowest) / pixelsPerUnitY_);
    }

    const double width = imageSize_.width();
    const double height = imageSize_.height();
    std::optional<qint64> sw;
    std::optional<qint64> sh;
    if (width > 0 && height > 0) {
        sw = roundHalfAwayChecked(std::abs(double(zoomRectStart_.x()) - zoomRectEnd_.x()) *
                                  double(scaleDenominator_) / width);
        sh = roundHalfAwayChecked(std::abs(double(zoomRectStart_.y()) - zoomRectEnd_.y()) *
                                  double(scaleDenominator_) / height);
    }
    // The larger result wins so that both sides of the rectangle fit. At 10000, a rectangle of 200
    // of 800 pixels across asks for 2500 and one of 300 of 600 down asks for 5000, so 5000 is
    // taken. An empty surface or a failed rounding gives the minimum scale.
    scaleDenominator_ = (sw && sh) ? std::max(*sw, *sh) : qint64(minScale_);
    scaleDenominator_ = clampScale(scaleDenominator_);

    zoomRectShown_ = false;
    updatePixelSize();
    zoomRectDragging_ = false;
    return true;
}

// Returns whether a rectangle was showing before the call; one still being dragged does not count.
bool Viewport::clearZoomRectangle() {
    const bool shown = zoomRectShown_;
    zoomRectShown_ = false;
    zoomRectDragging_ = false;
    return shown;
}

// Both corners start at the same point, so a press without movement ends as no rectangle in
// endZoomRectangle.
void Viewport::beginZoomRectangle(QPoint point) {
    zoomRectStart_ = zoomRectEnd_ = point;
    zoomRectDragging_ = true;
}

void Viewport::dragZoomRectangle(QPoint point) {
    zoomRectEnd_ = point;
}

bool Viewport::endZoomRectangle() {
    zoomRectDragging_ = false;
    zoomRectShown_ = zoomRectStart_ != zoomRectEnd_;
    return zoomRectShown_;
}

// Code and scale stay stored even when the code is not recognised and the view is left alone.
bool Viewport::requestMeshZoom(const QString& code, qint32 scale) {
    meshZoomCode_ = code;
    meshZoomScale_ = scale;
    return zoomToMesh();
}

void Viewport::panByDrag(QPoint from, QPoint to) {
    if (pixelsPerUnitX_ > 0 && pixelsPerUnitY_ > 0) {
        // The map follows the pointer, so the origin moves the opposite way: dragging 50 pixels to
        // the right at 0.5 pixels per unit lowers originX_ by 100.
        originX_ = roundHalfAway(double(originX_) + (from.x() - to.x()) / pixelsPerUnitX_);
        originY_ = roundHalfAway(double(originY_) + (to.y() - from.y()) / pixelsPerUnitY_);
    }
    beginDragRedraw();
}

// Shifts the origin by the distance from the image centre to the pixel, leaving the scale alone.
// With a width of 800 and 0.5 pixels per unit, pixel 600 moves the view 400 units east.
bool Viewport::centreOnPixel(QPoint point) {
    if (!(pixelsPerUnitX_ > 0) || !(pixelsPerUnitY_ > 0))
        return false;
    const double halfW = double(imageWidth_) / 2;
    const double halfH = double(imageHeight_) / 2;
    originX_ = roundHalfAway(double(originX_) + (point.x() - halfW) / pixelsPerUnitX_);
    originY_ = roundHalfAway(double(originY_) +
                             ((double(imageHeight_) - point.y()) - halfH) / pixelsPerUnitY_);
    return true;
}

bool Viewport::centreOnWorld(qint64 x, qint64 y, const QString& meshCode) {
    if (!(pixelsPerUnitX_ > 0) || !(pixelsPerUnitY_ > 0))
        return false;
    centreOn(x, y);
    // Remembered as the target of a later zoomToMesh; the mesh scale is not touched.
    meshZoomCode_ = meshCode;
    return true;
}

bool Viewport::fitWorldBox(qint64 minX, qint64 minY, qint64 maxX, qint64 maxY) {
    if (imageWidth_ == 0 || imageHeight_ == 0 || pixelsPerInch_ <= 0)
        return false;
    // The margin is truncated to whole world units, as the box is.
    const qint64 marginX = qint64(double(maxX - minX) * 0.05);
    const qint64 marginY = qint64(double(maxY - minY) * 0.05);
    minX -= marginX;
    maxX += marginX;
    minY -= marginY;
    maxY += marginY;

    // The scale at which the box's ground extent [m] fills the image's width
    // or height on the screen [m].
    const double imageMetresX = double(imageWidth_) / pixelsPerInch_ * 25.4 / 1000;
    const double imageMetresY = double(imageHeight_) / pixelsPerInch_ * 25.4 / 1000;
    // An image 960 pixels wide at 96 pixels per inch measures 0.254 metres, so 2540 units of 1
    // metre need scale 10000.
    const qint64 scaleX = roundHalfAway64(double(maxX - minX) * metresPerUnitX_ / imageMetresX);
    const qint64 scaleY = roundHalfAway64(double(maxY - minY) * metresPerUnitY_ / imageMetresY);
    // The larger scale shows the whole box in both directions. A box without extent gives 0 for
    // both and so takes the minimum scale; the maximum is not applied here.
    scaleDenominator_ = std::max<qint64>({scaleX, scaleY, qint64(minScale_)});
    updatePixelSize();
    if (!(pixelsPerUnitX_ > 0) || !(pixelsPerUnitY_ > 0))
        return true;
    // The box centre less half the visible extent, using the pixel sizes just updated, so the
    // direction with room to spare is padded evenly.
    originX_ =
        minX + (maxX - minX) / 2 - roundHalfAway64(double(imageWidth_) / pixelsPerUnitX_) / 2;
    originY_ =
        minY + (maxY - minY) / 2 - roundHalfAway64(double(imageHeight_) / pixelsPerUnitY_) / 2;
    zoomRectShown_ = false;
    zoomRectDragging_ = false;
    return true;
}

bool Viewport::zoomToMesh() {
    qint64 x = 0;
    qint64 y = 0;
    // Checked before any field is written, so an unknown code leaves scale and origin unchanged.
    if (!meshOrigin(meshZoomCode_, x, y))
        return false;
    scaleDenominator_ = meshZoomScale_;
    originX_ = x;
    originY_ = y;
    updatePixelSize();
    return true;
}

// Moves the origin so that the world point under the pointer stays there at the new scale. It
// needs the pixel sizes of the old scale and leaves the scale itself to the caller. On false the
// origin is unchanged.
bool Viewport::zoomAboutPointer(qint64 oldScale, qint64 newScale) {
    if (oldScale <= 0 || imageWidth_ == 0 || imageHeight_ == 0 || !(pixelsPerUnitX_ > 0) ||
        !(pixelsPerUnitY_ > 0))
        return false;
    const double k = double(newScale) / double(oldScale);
    const qint64 right = screenToWorldX(imageSize_.width());
    const qint64 top = screenToWorldY(0);

    // Half the growth of the extent in world units, negative when zooming in. With 800 pixels at 1
    // pixel per unit and k = 0.5 it is -200, so the range 0 to 800 shrinks to 200 to 600.
    const double dw = (imageWidth_ * k - imageWidth_) / 2 / pixelsPerUnitX_;
    const double dh = (imageHeight_ * k - imageHeight_) / 2 / pixelsPerUnitY_;
    const auto newLeft = roundHalfAwayChecked(double(originX_) - dw);
    const auto newBottom = roundHalfAwayChecked(double(originY_) - dh);
    const auto newRight = roundHalfAwayChecked(double(right) + dw);
    const auto newTop = roundHalfAwayChecked(double(top) + dh);
    if (!newLeft || !newBottom || !newRight || !newTop)
        return false;

    // The pointer's share of the image from the left and from the bottom. Pointer x 200 of 800 is
    // 0.25, so in a new width of 400 the origin lies 100 units left of the pointer's world point.
    const double fx = double(pointerPosition_.x()) / imageWidth_;
    const double fy = (double(imageHeight_) - pointerPosition_.y()) / imageHeight_;
    const auto shiftX = roundHalfAwayChecked(double(*newRight - *newLeft) * fx);
    const auto shiftY = roundHalfAwayChecked(double(*newTop - *newBottom) * fy);
    if (!shiftX || !shiftY)
        return false;
    originX_ = screenToWorldX(pointerPosition_.x()) - *shiftX;
    originY_ = screenToWorldY(pointerPosition_.y()) - *shiftY;
    return true;
}

// A step that wheel_ refuses is swallowed before anything else is looked at. While a drawing runs
// or the pointer is off the image, the view is left alone.
Viewport::WheelOutcome Viewport::handleWheel(bool wheelUp, bool drawing, bool pointerOverImage) {
    if (!wheel_.tryStep())
        return WheelOutcome::Swallowed;
    if (drawing || !pointerOverImage)
        return WheelOutcome::Ignored;

    bool changed = false;
    if (wheelUp && zoomRectShown_) {
        changed = zoomToRectangle();
    } else if (wheelUp ? scaleDenominator_ > minScale_ : scaleDenominator_ < maxScale_) {
        const qint64 oldScale = scaleDenominator_;
        const qint64 oldX = originX_;
        const qint64 oldY = originY_;
        qint64 newScale = wheelUp ? scaleDenominator_ / 2 : scaleDenominator_ * 2;
        if (newScale == 0)
            newScale = minScale_;
        newScale = clampScale(newScale);
        // The scale is stored only after the origin has been found, and updatePixelSize follows,
        // because zoomAboutPointer works with the old pixel sizes.
        if (zoomAboutPointer(oldScale, newScale)) {
            scaleDenominator_ = newScale;
            if (!wheelUp)
                meshZoomScale_ =
                    qint32(std::min<qint64>(scaleDenominator_, std::numeric_limits<qint32>::max()));
            zoomRectShown_ = false;
            updatePixelSize();
            zoomRectDragging_ = false;
            changed = true;
        } else {
            // zoomIn and zoomOut halve or double the current scale, so they have to start from the
            // old values. They zoom about the centre when zooming about the pointer was not
            // possible.
            scaleDenominator_ = oldScale;
            originX_ = oldX;
            originY_ = oldY;
            changed = wheelUp ? zoomIn() : zoomOut();
        }
    }
    wheel_.stepped();
    return changed ? WheelOutcome::Changed : WheelOutcome::Unchanged;
}

// Returns true for each tag from 0 to 8, even when the view does not move; tag 0 only clears the
// zoom rectangle.
bool Viewport::moveByTag(int tag) {
    // Direction of each button: east and north steps.
    struct Step {
        int east;
        int north;
    };
    // Tags 1 to 4 go north, east, south, west; 5 to 8 go north-east, south-east, south-west,
    // north-west.
    static constexpr Step kSteps[] = {{0, 0}, {0, 1},  {1, 0},   {0, -1}, {-1, 0},
                                      {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    if (tag < 0 || tag > 8)
        return false;
    clearZoomRectangle();
    const Step step = kSteps[tag];
    if (step.east == 0 && step.north == 0)
        return true;
    if (!(pixelsPerUnitX_ > 0) || !(pixelsPerUnitY_ > 0))
        return true;
    // With a distance of 50 and a visible width of 2000 units, one step east adds 1000 to the
    // origin.
    const double d = double(moveDistance_) / 100;
    const double stepX = double(imageWidth_) / pixelsPerUnitX_ * d;
    const double stepY = double(imageHeight_) / pixelsPerUnitY_ * d;
    if (step.east != 0)
        originX_ = roundAwaySaturated(double(originX_) + step.east * stepX);
    if (step.north != 0)
        originY_ = roundAwaySaturated(double(originY_) + step.north * stepY);
    return true;
}

bool Viewport::setMoveDistanceTag(int tag) {
    if (tag < 1 || tag > 10)
        return false;
    // Tags 1 to 10 stand for 10 to 100 percent of the visible extent.
    moveDistance_ = tag * 10;
    return true;
}

// Keeps the image centre, and takes the scale as given without applying the limits.
bool Viewport::applyScalePreset(qint64 scale) {
    if (scale <= 0)
        return false;
    const qint64 centreX = screenToWorldX(imageSize_.width() / 2);
    const qint64 centreY = screenToWorldY(imageSize_.height() / 2);
    scaleDenominator_ = scale;
    updatePixelSize();
    centreOn(centreX, centreY);
    return true;
}

// Unlike applyScalePreset, this leaves the origin alone, so the lower left corner stays in place
// rather than the centre. Text that reads as zero or less changes nothing.
bool Viewport::applyScaleText(const QString& text) {
    const qint64 scale = readInt(text);
    if (scale <= 0)
        return false;
    scaleDenominator_ = scale;
    updatePixelSize();
    return true;
}

} // namespace m27
