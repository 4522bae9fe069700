#include "map/viewport.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "core/window_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace m27 {

namespace {

// Half away from zero, like FUNC_ROUND, but over the 64-bit range of the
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
    return double(FUNC_ROUND(v * 10000)) / 10000;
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
    ZM_Select = false;
    Zm_Switch = false;
    Scale = 10000;
    Ruler_Size = 1000;
    Move_dist = 50;
}

void Viewport::loadSettings(const MainWindowSettings& settings) {
    MIN_SCALE = settings.MINS;
    MAX_Scale = settings.MAXS;
    Origin_X = settings.Ori_X;
    Origin_Y = settings.Ori_Y;
    Scale = clampScale(settings.Scale);
}

void Viewport::storeSettings(MainWindowSettings& settings) const {
    settings.Ori_X = Origin_X;
    settings.Ori_Y = Origin_Y;
    settings.Scale = Scale;
}

void Viewport::takeScaleSnapshot() {
    savedX_SET = X_SET;
    savedY_SET = Y_SET;
}

qint64 Viewport::clampScale(qint64 scale) const {
    // Limits set the wrong way round in the settings: the lower one wins,
    // as it always has.
    return std::max<qint64>(MIN_SCALE, std::min(scale, MAX_Scale));
}

ViewGeometry Viewport::geometry() const {
    ViewGeometry g;
    g.Origin_X = Origin_X;
    g.Origin_Y = Origin_Y;
    g.X_SET = X_SET;
    g.Y_SET = Y_SET;
    g.CRT_W = CRT_W;
    g.CRT_H = CRT_H;
    return g;
}

void Viewport::CrtSize_Set(QSize imageSize, int pixelsPerInch, const MeshGroundSizeLookup& lookup) {
    CRT_P = pixelsPerInch;

    // The reference mesh is found with the view as it stood, before the new
    // image size is taken.
    const QString reference = CrtToDRM2M(imageSize.width() / 2, imageSize.height() / 2);
    std::optional<MeshGroundSize> ground;
    if (lookup)
        ground = lookup(reference);
    if (ground) {
        X_HI = double(ground->LEN_BOTTOM) / 10000;
        Y_HI = double(ground->LEN_RIGHT) / 10000;
    } else {
        X_HI = kDefaultX_HI;
        Y_HI = kDefaultY_HI;
    }

    CRT_W = toPixels(imageSize.width());
    CRT_H = toPixels(imageSize.height());

    if (keepScale) {
        X_SET = roundTo4(savedX_SET);
        Y_SET = roundTo4(savedY_SET);
    } else {
        // One world unit is X_HI metres on the ground and X_HI * 1000 / Scale
        // millimetres on the screen.
        const double mmPerMetre = 1000.0 / double(Scale);
        X_SET = roundTo4(mmPerMetre / 25.4 * CRT_P * X_HI);
        Y_SET = roundTo4(mmPerMetre / 25.4 * CRT_P * Y_HI);
    }
    // A scale beyond any limit (typed into the scale box) would otherwise
    // give a pixel size of 0, and every later division by it would fail.
    if (!(X_SET >= kMinPixelSize))
        X_SET = kMinPixelSize;
    if (!(Y_SET >= kMinPixelSize))
        Y_SET = kMinPixelSize;
}

void Viewport::centreOn(qint64 centreX, qint64 centreY) {
    Origin_X = roundAwaySaturated(double(centreX) - double(CRT_W) / X_SET / 2);
    Origin_Y = roundAwaySaturated(double(centreY) - double(CRT_H) / Y_SET / 2);
}

bool Viewport::ZoomUp() {
    if (ZM_Select)
        return ZoomUp_RangeSelect();
    if (Scale <= MIN_SCALE)
        return false;
    const qint64 centreX = CrtToDRM_X(imageSize_.width() / 2);
    const qint64 centreY = CrtToDRM_Y(imageSize_.height() / 2);
    Scale = Scale / 2;
    if (Scale == 0)
        Scale = MIN_SCALE;
    Scale = clampScale(Scale);
    CrtSize_Set();
    centreOn(centreX, centreY);
    ZM_Select = false;
    Zm_Switch = false;
    return true;
}

bool Viewport::ZoomDown() {
    if (Scale >= MAX_Scale)
        return false;
    Scale = Scale * 2;
    // Twice the extent: moving the origin back by half the old extent keeps
    // the centre.
    if (X_SET > 0 && Y_SET > 0) {
        Origin_X = roundAwaySaturated(double(Origin_X) - double(CRT_W) / X_SET / 2);
        Origin_Y = roundAwaySaturated(double(Origin_Y) - double(CRT_H) / Y_SET / 2);
    }
    Scale = clampScale(Scale);
    ZM_Size = qint32(std::min<qint64>(Scale, std::numeric_limits<qint32>::max()));
    ZM_Select = false;
    CrtSize_Set();
    Zm_Switch = false;
    return true;
}

bool Viewport::ZoomUp_RangeSelect() {
    if (X_SET > 0 && Y_SET > 0) {
        const int left = std::min(Init.x(), Old.x());
        const int lowest = std::max(Init.y(), Old.y());
        Origin_X = roundAwaySaturated(double(Origin_X) + left / X_SET);
        Origin_Y = roundAwaySaturated(double(Origin_Y) + (double(CRT_H) - lowest) / Y_SET);
    }

    const double width = imageSize_.width();
    const double height = imageSize_.height();
    std::optional<qint64> sw;
    std::optional<qint64> sh;
    if (width > 0 && height > 0) {
        sw = roundAway(std::abs(double(Init.x()) - Old.x()) * double(Scale) / width);
        sh = roundAway(std::abs(double(Init.y()) - Old.y()) * double(Scale) / height);
    }
    Scale = (sw && sh) ? std::max(*sw, *sh) : qint64(MIN_SCALE);
    Scale = clampScale(Scale);

    ZM_Select = false;
    CrtSize_Set();
    Zm_Switch = false;
    return true;
}

bool Viewport::ZoomClear() {
    const bool shown = ZM_Select;
    ZM_Select = false;
    Zm_Switch = false;
    return shown;
}

bool Viewport::ZoomSelect() {
    qint64 x = 0;
    qint64 y = 0;
    if (!OFF_SETXY(ZM_2Mesh, x, y))
        return false;
    Scale = ZM_Size;
    Origin_X = x;
    Origin_Y = y;
    CrtSize_Set();
    return true;
}

bool Viewport::zoomAboutPointer(qint64 oldScale, qint64 newScale) {
    if (oldScale <= 0 || CRT_W == 0 || CRT_H == 0 || !(X_SET > 0) || !(Y_SET > 0))
        return false;
    const double k = double(newScale) / double(oldScale);
    const qint64 right = CrtToDRM_X(imageSize_.width());
    const qint64 top = CrtToDRM_Y(0);

    const double dw = (CRT_W * k - CRT_W) / 2 / X_SET;
    const double dh = (CRT_H * k - CRT_H) / 2 / Y_SET;
    const auto newLeft = roundAway(double(Origin_X) - dw);
    const auto newBottom = roundAway(double(Origin_Y) - dh);
    const auto newRight = roundAway(double(right) + dw);
    const auto newTop = roundAway(double(top) + dh);
    if (!newLeft || !newBottom || !newRight || !newTop)
        return false;

    const double fx = double(IMG_Move.x()) / CRT_W;
    const double fy = (double(CRT_H) - IMG_Move.y()) / CRT_H;
    const auto shiftX = roundAway(double(*newRight - *newLeft) * fx);
    const auto shiftY = roundAway(double(*newTop - *newBottom) * fy);
    if (!shiftX || !shiftY)
        return false;
    Origin_X = CrtToDRM_X(IMG_Move.x()) - *shiftX;
    Origin_Y = CrtToDRM_Y(IMG_Move.y()) - *shiftY;
    return true;
}

Viewport::WheelOutcome Viewport::MouseWheel(bool zoomIn, bool drawing, bool pointerOverImage) {
    if (!wheel.tryStep())
        return WheelOutcome::Swallowed;
    if (drawing || !pointerOverImage)
        return WheelOutcome::Ignored;

    bool changed = false;
    if (zoomIn && ZM_Select) {
        changed = ZoomUp_RangeSelect();
    } else if (zoomIn ? Scale > MIN_SCALE : Scale < MAX_Scale) {
        const qint64 oldScale = Scale;
        const qint64 oldX = Origin_X;
        const qint64 oldY = Origin_Y;
        qint64 newScale = zoomIn ? Scale / 2 : Scale * 2;
        if (newScale == 0)
            newScale = MIN_SCALE;
        newScale = clampScale(newScale);
        if (zoomAboutPointer(oldScale, newScale)) {
            Scale = newScale;
            if (!zoomIn)
                ZM_Size = qint32(std::min<qint64>(Scale, std::numeric_limits<qint32>::max()));
            ZM_Select = false;
            CrtSize_Set();
            Zm_Switch = false;
            changed = true;
        } else {
            Scale = oldScale;
            Origin_X = oldX;
            Origin_Y = oldY;
            changed = zoomIn ? ZoomUp() : ZoomDown();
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
    ZoomClear();
    const Step step = kSteps[tag];
    if (step.east == 0 && step.north == 0)
        return true;
    if (!(X_SET > 0) || !(Y_SET > 0))
        return true;
    const double d = double(Move_dist) / 100;
    const double stepX = double(CRT_W) / X_SET * d;
    const double stepY = double(CRT_H) / Y_SET * d;
    if (step.east != 0)
        Origin_X = roundAwaySaturated(double(Origin_X) + step.east * stepX);
    if (step.north != 0)
        Origin_Y = roundAwaySaturated(double(Origin_Y) + step.north * stepY);
    return true;
}

bool Viewport::setMoveDistanceTag(int tag) {
    if (tag < 1 || tag > 10)
        return false;
    Move_dist = tag * 10;
    return true;
}

bool Viewport::applyScalePreset(qint64 scale) {
    if (scale <= 0)
        return false;
    const qint64 centreX = CrtToDRM_X(imageSize_.width() / 2);
    const qint64 centreY = CrtToDRM_Y(imageSize_.height() / 2);
    Scale = scale;
    CrtSize_Set();
    centreOn(centreX, centreY);
    return true;
}

bool Viewport::EDT_Scale(const QString& text) {
    const qint64 scale = FUNC_STR_INT(text);
    if (scale <= 0)
        return false;
    Scale = scale;
    CrtSize_Set();
    return true;
}

} // namespace m27
