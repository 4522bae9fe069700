#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// The wide-area map without its window: the overview pictures of the twelve
// regions in "TBAREA", the world point under a picture pixel, and the view of
// the main map that a click or a dragged rectangle on the picture chooses.
//
// Coordinates: picture pixels with y downward from the picture's top-left
// corner; world units (1/10000 of a second mesh) with y northward.
namespace m27 {

class TableStore;
class Viewport;

// The picture control shows the region's picture unscaled from its top-left
// corner; the pixel arithmetic takes this size, whatever the picture's own.
inline constexpr int kWideAreaPictureWidth = 680;  // [px]
inline constexpr int kWideAreaPictureHeight = 620; // [px]
// A left click opens the main map at 1:kWideAreaClickScale.
inline constexpr qint64 kWideAreaClickScale = 80000;

// "北海道" to "沖縄", in the order of the region choice; region number =
// position + 1.
QStringList wideAreaRegionNames();
inline constexpr int kWideAreaRegionCount = 12;
// A stored region choice brought into 0..kWideAreaRegionCount - 1.
int clampWideAreaRegionIndex(int index);

// One row of "TBAREA".
struct WideAreaRegion {
    qint64 number = 0;           // AREA_NO, 1 to 12
    QByteArray picture;          // BMP: a Windows bitmap
    qint64 originX = 0;          // SV_X: world x of the picture's lower-left corner
    qint64 originY = 0;          // SV_Y: world y of the picture's lower-left corner
    qint64 scaleDenominator = 0; // Scale: the picture's scale 1:Scale
    double metresPerUnitX = 0;   // X_HI [m per world unit] east-west
    double metresPerUnitY = 0;   // Y_HI [m per world unit] north-south
};

struct WideAreaRegionLoad {
    std::optional<WideAreaRegion> region;
    QImage picture; // decoded from the row's BMP; null when it cannot be
    // Why the region cannot be shown, as the window says it; empty when it
    // can (its values are usable and its picture decoded).
    QString problem;
};

// Reads the region at `regionIndex` of the region choice (region number
// regionIndex + 1) and decodes its picture. A missing row, a row whose scale
// or ground sizes are not above 0, and a picture that cannot be decoded each
// give a problem text.
WideAreaRegionLoad loadWideAreaRegion(const TableStore& store, int regionIndex);

// The picture's mapping to world units: pixel sizes from the region's scale
// and ground sizes at the screen's pixels per inch, not rounded (unlike the
// main view's).
class WideAreaFrame {
public:
    WideAreaFrame() = default;
    WideAreaFrame(const WideAreaRegion& region, int pixelsPerInch);

    // Positive, finite pixel sizes: the picture can be pointed at.
    bool usable() const;
    qint64 originX() const { return originX_; }
    qint64 originY() const { return originY_; }
    qint64 scaleDenominator() const { return scaleDenominator_; }
    double pixelsPerUnitX() const { return pixelsPerUnitX_; } // [px per world unit]
    double pixelsPerUnitY() const { return pixelsPerUnitY_; } // [px per world unit]

    // The world point under the picture pixel at `pixelX`, `pixelY`, not rounded.
    double worldX(double pixelX) const;
    double worldY(double pixelY) const;

private:
    qint64 originX_ = 0;
    qint64 originY_ = 0;
    qint64 scaleDenominator_ = 0;
    double pixelsPerUnitX_ = 0;
    double pixelsPerUnitY_ = 0;
};

// A left click at picture pixel `at`: the main view at 1:80000, centred on
// the world point under the click, through the main view's own pixel size
// for its image. False, changing nothing, when the frame cannot be pointed
// at or the point lies beyond the world's range.
bool centreOnPicturePoint(Viewport& view, const WideAreaFrame& frame, QPoint at);

// A rectangle dragged from `fixed` to `moving`: its lower-left corner becomes
// the main view's lower-left corner and the scale fits the larger of its two
// sides' shares of the picture. A computation that fails (an origin beyond
// the world's range, a product beyond 64 bits) leaves the scale at the view's
// minimum, as does a scale below it; there is no upper clamp.
void viewPictureRectangle(Viewport& view, const WideAreaFrame& frame, QPoint fixed, QPoint moving);

// The pointer on the picture, without the widget: the left button chooses
// the point at once, any other button drags a rectangle whose release
// chooses it (a release where the drag began chooses nothing). The widget
// repaints the rubber band and closes the window on a chosen view.
class WideAreaPointer {
public:
    enum class Outcome {
        Nothing,    // nothing changed
        Repaint,    // the rubber band changed
        ViewChosen, // the main view was set: close with "yes"
    };

    // Forgets any rectangle (each showing of the window, each region).
    void reset();

    Outcome press(Viewport& view, const WideAreaFrame& frame, QPoint at, bool leftButton);
    Outcome move(QPoint at);
    Outcome release(Viewport& view, const WideAreaFrame& frame);

    bool dragging() const { return dragging_; }
    // The rectangle being dragged or the finished one, in picture pixels
    // (corners included); none when neither is shown.
    std::optional<QRect> rubberBand() const;

private:
    bool dragging_ = false; // a rectangle is being dragged
    bool shown_ = false;    // a finished rectangle is shown
    QPoint fixed_;          // the corner where the drag began
    QPoint moving_;         // the corner under the pointer
};

} // namespace m27
