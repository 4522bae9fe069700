#include "map/viewport.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "core/window_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace m27 {

namespace {

// Half away from zero, like roundHalfAway, but over the 64-bit range of the
// origin. Empty for values that do not fit (the computation failed).
std::optional<qint64> roundAway(double v) {
    constexpr double kLimit = 9.2e18;
    if (!std::isfinite(v) || std::fabs(v) >= kLimit)
        return std::nullopt;
    return qint64(std::llround(v));
}

qint64 roundAwaySaturated(double v) {
    if (std::isnan(v))
        return 0;
    if (const auto r = roundAway(v))
        return *r;
    return v > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// Pixel sizes are kept to 4 decimals.
double roundTo4(double v) {
    return double(roundHalfAway(v * 10000)) / 10000;
}

quint16 toPixels(int v) {
    return quint16(std::clamp(v, 0, int(std::numeric_limits<quint16>::max())));
}

} // namespace

void Viewport::setSurface(QSize imageSize, int pixelsPerInch) {
    imageSize_ = imageSize;
    pixelsPerInch_ = pixelsPerInch;
}

void Viewport::initialise() {
    zoomRectShown = false;
    zoomRectDragging = false;
    scaleDenominator = 10000;
    rulerSize = 1000;
    moveDistance = 50;
}

void Viewport::loadSettings(const MainWindowSettings& settings) {
    minScale = settings.minScale;
    maxScale = settings.maxScale;
    originX = settings.originX;
    originY = settings.originY;
    scaleDenominator = clampScale(settings.scaleDenominator);
}

void Viewport::storeSettings(MainWindowSettings& settings) const {
    settings.originX = originX;
    settings.originY = originY;
    settings.scaleDenominator = scaleDenominator;
}

void Viewport::takeScaleSnapshot() {
    savedPixelsPerUnitX = pixelsPerUnitX;
    savedPixelsPerUnitY = pixelsPerUnitY;
}

qint64 Viewport::clampScale(qint64 scale) const {
    // Limits set the wrong way round in the settings: the lower one wins,
    // as it always has.
    return std::max<qint64>(minScale, std::min(scale, maxScale));
}

ViewGeometry Viewport::geometry() const {
    ViewGeometry g;
    g.originX = originX;
    g.originY = originY;
    g.pixelsPerUnitX = pixelsPerUnitX;
    g.pixelsPerUnitY = pixelsPerUnitY;
    g.imageWidth = imageWidth;
    g.imageHeight = imageHeight;
    return g;
}

void Viewport::updatePixelSize(QSize imageSize, int pixelsPerInch,
                               const MeshGroundSizeLookup& lookup) {
    dpi = pixelsPerInch;

    // The reference mesh is found with the view as it stood, before the new
    // image size is taken.
    const QString reference = meshCodeAtScreen(imageSize.width() / 2, imageSize.height() / 2);
    std::optional<MeshGroundSize> ground;
    if (lookup)
        ground = lookup(reference);
    if (ground) {
        metresPerUnitX = double(ground->southEdgeLength) / 10000;
        metresPerUnitY = double(ground->eastEdgeLength) / 10000;
    } else {
        metresPerUnitX = kDefaultMetresPerUnitX;
        metresPerUnitY = kDefaultMetresPerUnitY;
    }

    imageWidth = toPixels(imageSize.width());
    imageHeight = toPixels(imageSize.height());

    if (keepScale) {
        pixelsPerUnitX = roundTo4(savedPixelsPerUnitX);
        pixelsPerUnitY = roundTo4(savedPixelsPerUnitY);
    } else {
        // One world unit is metresPerUnitX metres on the ground and metresPerUnitX * 1000 / Scale
        // millimetres on the screen.
        const double mmPerMetre = 1000.0 / double(scaleDenominator);
        pixelsPerUnitX = roundTo4(mmPerMetre / 25.4 * dpi * metresPerUnitX);
        pixelsPerUnitY = roundTo4(mmPerMetre / 25.4 * dpi * metresPerUnitY);
    }
    // A scale beyond any limit (typed into the scale box) would otherwise
    // give a pixel size of 0, and every later division by it would fail.
    if (!(pixelsPerUnitX >= kMinPixelSize))
        pixelsPerUnitX = kMinPixelSize;
    if (!(pixelsPerUnitY >= kMinPixelSize))
        pixelsPerUnitY = kMinPixelSize;
}

void Viewport::centreOn(qint64 centreX, qint64 centreY) {
    originX = roundAwaySaturated(double(centreX) - double(imageWidth) / pixelsPerUnitX / 2);
    originY = roundAwaySaturated(double(centreY) - double(imageHeight) / pixelsPerUnitY / 2);
}

bool Viewport::zoomIn() {
    if (zoomRectShown)
        return zoomToRectangle();
    if (scaleDenominator <= minScale)
        return false;
    const qint64 centreX = screenToWorldX(imageSize_.width() / 2);
    const qint64 centreY = screenToWorldY(imageSize_.height() / 2);
    scaleDenominator = scaleDenominator / 2;
    if (scaleDenominator == 0)
        scaleDenominator = minScale;
    scaleDenominator = clampScale(scaleDenominator);
    updatePixelSize();
    centreOn(centreX, centreY);
    zoomRectShown = false;
    zoomRectDragging = false;
    return true;
}

bool Viewport::zoomOut() {
    if (scaleDenominator >= maxScale)
        return false;
    scaleDenominator = scaleDenominator * 2;
    // Twice the extent: moving the origin back by half the old extent keeps
    // the centre.
    if (pixelsPerUnitX > 0 && pixelsPerUnitY > 0) {
        originX = roundAwaySaturated(double(originX) - double(imageWidth) / pixelsPerUnitX / 2);
        originY = roundAwaySaturated(double(originY) - double(imageHeight) / pixelsPerUnitY / 2);
    }
    scaleDenominator = clampScale(scaleDenominator);
    meshZoomScale = qint32(std::min<qint64>(scaleDenominator, std::numeric_limits<qint32>::max()));
    zoomRectShown = false;
    updatePixelSize();
    zoomRectDragging = false;
    return true;
}

bool Viewport::zoomToRectangle() {
    if (pixelsPerUnitX > 0 && pixelsPerUnitY > 0) {
        const int left = std::min(zoomRectStart.x(), zoomRectEnd.x());
        const int lowest = std::max(zoomRectStart.y(), zoomRectEnd.y());
        originX = roundAwaySaturated(double(originX) + left / pixelsPerUnitX);
        originY =
            roundAwaySaturated(double(originY) + (double(imageHeight) - lowest) / pixelsPerUnitY);
    }

    const double width = imageSize_.width();
    const double height = imageSize_.height();
    std::optional<qint64> sw;
    std::optional<qint64> sh;
    if (width > 0 && height > 0) {
        sw = roundAway(std::abs(double(zoomRectStart.x()) - zoomRectEnd.x()) *
                       double(scaleDenominator) / width);
        sh = roundAway(std::abs(double(zoomRectStart.y()) - zoomRectEnd.y()) *
                       double(scaleDenominator) / height);
    }
    scaleDenominator = (sw && sh) ? std::max(*sw, *sh) : qint64(minScale);
    scaleDenominator = clampScale(scaleDenominator);

    zoomRectShown = false;
    updatePixelSize();
    zoomRectDragging = false;
    return true;
}

bool Viewport::clearZoomRectangle() {
    const bool shown = zoomRectShown;
    zoomRectShown = false;
    zoomRectDragging = false;
    return shown;
}

bool Viewport::zoomToMesh() {
    qint64 x = 0;
    qint64 y = 0;
    if (!meshOrigin(meshZoomCode, x, y))
        return false;
    scaleDenominator = meshZoomScale;
    originX = x;
    originY = y;
    updatePixelSize();
    return true;
}

bool Viewport::zoomAboutPointer(qint64 oldScale, qint64 newScale) {
    if (oldScale <= 0 || imageWidth == 0 || imageHeight == 0 || !(pixelsPerUnitX > 0) ||
        !(pixelsPerUnitY > 0))
        return false;
    const double k = double(newScale) / double(oldScale);
    const qint64 right = screenToWorldX(imageSize_.width());
    const qint64 top = screenToWorldY(0);

    const double dw = (imageWidth * k - imageWidth) / 2 / pixelsPerUnitX;
    const double dh = (imageHeight * k - imageHeight) / 2 / pixelsPerUnitY;
    const auto newLeft = roundAway(double(originX) - dw);
    const auto newBottom = roundAway(double(originY) - dh);
    const auto newRight = roundAway(double(right) + dw);
    const auto newTop = roundAway(double(top) + dh);
    if (!newLeft || !newBottom || !newRight || !newTop)
        return false;

    const double fx = double(pointerPosition.x()) / imageWidth;
    const double fy = (double(imageHeight) - pointerPosition.y()) / imageHeight;
    const auto shiftX = roundAway(double(*newRight - *newLeft) * fx);
    const auto shiftY = roundAway(double(*newTop - *newBottom) * fy);
    if (!shiftX || !shiftY)
        return false;
    originX = screenToWorldX(pointerPosition.x()) - *shiftX;
    originY = screenToWorldY(pointerPosition.y()) - *shiftY;
    return true;
}

Viewport::WheelOutcome Viewport::handleWheel(bool wheelUp, bool drawing, bool pointerOverImage) {
    if (!wheel.tryStep())
        return WheelOutcome::Swallowed;
    if (drawing || !pointerOverImage)
        return WheelOutcome::Ignored;

    bool changed = false;
    if (wheelUp && zoomRectShown) {
        changed = zoomToRectangle();
    } else if (wheelUp ? scaleDenominator > minScale : scaleDenominator < maxScale) {
        const qint64 oldScale = scaleDenominator;
        const qint64 oldX = originX;
        const qint64 oldY = originY;
        qint64 newScale = wheelUp ? scaleDenominator / 2 : scaleDenominator * 2;
        if (newScale == 0)
            newScale = minScale;
        newScale = clampScale(newScale);
        if (zoomAboutPointer(oldScale, newScale)) {
            scaleDenominator = newScale;
            if (!wheelUp)
                meshZoomScale =
                    qint32(std::min<qint64>(scaleDenominator, std::numeric_limits<qint32>::max()));
            zoomRectShown = false;
            updatePixelSize();
            zoomRectDragging = false;
            changed = true;
        } else {
            scaleDenominator = oldScale;
            originX = oldX;
            originY = oldY;
            changed = wheelUp ? zoomIn() : zoomOut();
        }
    }
    wheel.stepped();
    return changed ? WheelOutcome::Changed : WheelOutcome::Unchanged;
}

bool Viewport::moveByTag(int tag) {
    // Direction of each button: east and north steps.
    struct Step {
        int east;
        int north;
    };
    static constexpr Step kSteps[] = {{0, 0}, {0, 1},  {1, 0},   {0, -1}, {-1, 0},
                                      {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    if (tag < 0 || tag > 8)
        return false;
    clearZoomRectangle();
    const Step step = kSteps[tag];
    if (step.east == 0 && step.north == 0)
        return true;
    if (!(pixelsPerUnitX > 0) || !(pixelsPerUnitY > 0))
        return true;
    const double d = double(moveDistance) / 100;
    const double stepX = double(imageWidth) / pixelsPerUnitX * d;
    const double stepY = double(imageHeight) / pixelsPerUnitY * d;
    if (step.east != 0)
        originX = roundAwaySaturated(double(originX) + step.east * stepX);
    if (step.north != 0)
        originY = roundAwaySaturated(double(originY) + step.north * stepY);
    return true;
}

bool Viewport::setMoveDistanceTag(int tag) {
    if (tag < 1 || tag > 10)
        return false;
    moveDistance = tag * 10;
    return true;
}

bool Viewport::applyScalePreset(qint64 scale) {
    if (scale <= 0)
        return false;
    const qint64 centreX = screenToWorldX(imageSize_.width() / 2);
    const qint64 centreY = screenToWorldY(imageSize_.height() / 2);
    scaleDenominator = scale;
    updatePixelSize();
    centreOn(centreX, centreY);
    return true;
}

bool Viewport::applyScaleText(const QString& text) {
    const qint64 scale = readInt(text);
    if (scale <= 0)
        return false;
    scaleDenominator = scale;
    updatePixelSize();
    return true;
}

} // namespace m27
