#pragma once

#include "core/view_geometry.h"
#include "map/mesh_ground_size.h"
#include "map/wheel_gate.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace m27 {

struct MainWindowSettings;

// The view state of the main window: which part of Japan the map image shows
// and at which true map scale (1:Scale on a screen of dpi pixels per inch),
// with every command that changes it.
//
// The commands only change the state. Each returns true when the view has
// changed; the caller then brings the main window to the front, clears the
// image and runs the drawing cycle. Commands that the main window blocks
// while a draw runs are not checked here: the caller does not call them then
// (the wheel, which is told, is the exception).
//
// Coordinates: originX/originY are world units (1/10000 of a second mesh),
// pixel positions are image pixels with y downward.
class Viewport {
public:
    // Ground size of a world unit when the mesh at the centre of the view is
    // not in the mesh table (over the sea, for example).
    static constexpr double kDefaultMetresPerUnitX = 1.1349; // [m per world unit]
    static constexpr double kDefaultMetresPerUnitY = 0.9243; // [m per world unit]
    // The pixel sizes are kept to 4 decimals; a scale so small that they
    // would round to 0 keeps this, the smallest size they can hold.
    static constexpr double kMinPixelSize = 0.0001; // [px per world unit]

    // --- Reading the state -------------------------------------------------

    qint64 originX() const { return originX_; } // world X of the image's left edge
    qint64 originY() const { return originY_; } // world Y of the image's bottom edge
    qint64 scaleDenominator() const { return scaleDenominator_; }
    qint32 minScale() const { return minScale_; } // FM_MAP / MINS
    qint64 maxScale() const { return maxScale_; } // FM_MAP / MAXS
    // [px] map image size at the last updatePixelSize
    quint16 imageWidth() const { return imageWidth_; }
    quint16 imageHeight() const { return imageHeight_; }
    qint32 dpi() const { return dpi_; } // [px per inch] of the screen at the last updatePixelSize
    double metresPerUnitX() const { return metresPerUnitX_; } // [m per world unit] east-west
    double metresPerUnitY() const { return metresPerUnitY_; } // [m per world unit] north-south
    double pixelsPerUnitX() const { return pixelsPerUnitX_; } // [px per world unit] east-west
    double pixelsPerUnitY() const { return pixelsPerUnitY_; } // [px per world unit] north-south
    qint32 moveDistance() const { return moveDistance_; }     // [%] pan step of the move tool
    qint32 rulerSize() const { return rulerSize_; }

    // Zoom rectangle, in image pixels: dragging while it is dragged, shown
    // once it is shown; start and end are its corners.
    bool zoomRectShown() const { return zoomRectShown_; }
    bool zoomRectDragging() const { return zoomRectDragging_; }
    QPoint zoomRectStart() const { return zoomRectStart_; }
    QPoint zoomRectEnd() const { return zoomRectEnd_; }
    QPoint pointerPosition() const { return pointerPosition_; } // last pointer position

    QString meshZoomCode() const { return meshZoomCode_; }  // mesh that a mesh zoom shows
    qint32 meshZoomScale() const { return meshZoomScale_; } // scale of a mesh zoom

    // Set only while the redraw after a drag pan runs: the pixel size of the
    // previous draw is kept so that the shifted old image still fits.
    bool keepScale() const { return keepScale_; }
    // pixelsPerUnitX and pixelsPerUnitY of the last draw's snapshot
    double savedPixelsPerUnitX() const { return savedPixelsPerUnitX_; }
    double savedPixelsPerUnitY() const { return savedPixelsPerUnitY_; }

    const WheelGate& wheel() const { return wheel_; }

    // --- Surroundings -------------------------------------------------------

    // The map image control's current size and the screen's pixels per
    // inch. The widget layer keeps these up to date; updatePixelSize reads them.
    void setSurface(QSize imageSize, int pixelsPerInch);
    QSize imageSize() const { return imageSize_; }
    int pixelsPerInch() const { return pixelsPerInch_; }
    // Where the ground size of the reference mesh comes from; none gives the
    // default sizes.
    void setGroundSizeLookup(MeshGroundSizeLookup lookup) { groundSize_ = std::move(lookup); }

    // --- State --------------------------------------------------------------

    // The values of the first initialisation, before the settings are read.
    void initialise();
    // Origin, scale and scale limits from the settings; the scale is kept
    // within the limits.
    void loadSettings(const MainWindowSettings& settings);
    void storeSettings(MainWindowSettings& settings) const;
    // Remembers the pixel size of the draw that starts now.
    void takeScaleSnapshot();

    // Sets the state directly, without any other change: the origin, the
    // scale (the pixel size follows at the next updatePixelSize), the scale
    // limits, and the whole geometry at once (origin, pixel size, image size).
    void setOrigin(qint64 x, qint64 y);
    void setScale(qint64 scaleDenominator) { scaleDenominator_ = scaleDenominator; }
    void setScaleLimits(qint32 minScale, qint64 maxScale);
    void setGeometry(const ViewGeometry& g);
    void setPointerPosition(QPoint point) { pointerPosition_ = point; }

    qint64 clampScale(qint64 scale) const;

    ViewGeometry geometry() const;
    qint64 screenToWorldX(double x) const { return geometry().screenToWorldX(x); }
    qint64 screenToWorldY(double y) const { return geometry().screenToWorldY(y); }
    QString meshCodeAtScreen(double x, double y) const { return geometry().meshCodeAtScreen(x, y); }

    // Recomputes dpi, metresPerUnitX, metresPerUnitY, imageWidth, imageHeight, pixelsPerUnitX and
    // pixelsPerUnitY from the image size, the pixels per inch and the ground size of the second
    // mesh under the image centre (looked up before the new size is taken).
    void updatePixelSize(QSize imageSize, int pixelsPerInch, const MeshGroundSizeLookup& lookup);
    // The same with the stored surface and lookup.
    void updatePixelSize() { updatePixelSize(imageSize_, pixelsPerInch_, groundSize_); }

    // --- Commands (true: clear and redraw) -----------------------------------

    // Zoom in to half the scale about the image centre, or to the shown zoom
    // rectangle. Nothing at minScale.
    bool zoomIn();
    // Zoom out to twice the scale about the image centre. Nothing at
    // maxScale.
    bool zoomOut();
    // Shows the rectangle zoomRectStart-zoomRectEnd: its bottom-left corner becomes the view's
    // and the scale fits its larger side.
    bool zoomToRectangle();

    // The zoom rectangle under the pointer: begin starts a drag with both
    // corners at `point`, drag moves the end corner, end stops the drag and
    // shows the rectangle unless its corners are the same point (returns
    // whether it is shown).
    void beginZoomRectangle(QPoint point);
    void dragZoomRectangle(QPoint point);
    bool endZoomRectangle();
    // Forgets a shown or dragged rectangle. True when one was shown: the
    // caller erases it from the image (it changes no view).
    bool clearZoomRectangle();

    // Shows the mesh `code` at the scale `scale`, its south-west corner at
    // the image's bottom-left. False, changing nothing else, for a code that
    // is no mesh code.
    bool requestMeshZoom(const QString& code, qint32 scale);

    // Drag pan: moves the origin by the drag from `from` to `to` (image
    // pixels) and starts the redraw that keeps the previous pixel size.
    void panByDrag(QPoint from, QPoint to);
    // The redraw after a drag pan keeps the previous pixel size from
    // beginDragRedraw until endDragRedraw.
    void beginDragRedraw() { keepScale_ = true; }
    void endDragRedraw() { keepScale_ = false; }
    // Puts the world point under image pixel `point` at the image centre.
    // False, changing nothing, while there is no pixel size.
    bool centreOnPixel(QPoint point);
    // Moves the origin so that the world point under pointerPosition stays under it
    // when the scale goes from oldScale to newScale. Uses the pixel size of
    // oldScale; Scale itself is not changed. False, changing nothing, when it
    // cannot be computed (no image, no pixel size, overflow).
    bool zoomAboutPointer(qint64 oldScale, qint64 newScale);

    enum class WheelOutcome {
        Swallowed, // the burst already zoomed: start the wheel timer
        Ignored,   // drawing, or the pointer is not over the image
        Unchanged, // at the scale limit
        Changed,   // clear and redraw
    };
    // One wheel message, zooming about pointerPosition. A failing zoom about the
    // pointer falls back to the plain command.
    WheelOutcome handleWheel(bool wheelUp, bool drawing, bool pointerOverImage);
    // The wheel timer's first tick; the caller stops the timer.
    void wheelTimerFired() { wheel_.timerFired(); }

    // Centres the view on a located point at the current scale and makes its
    // mesh the mesh of a later mesh zoom. False, changing nothing, while there
    // is no pixel size.
    bool centreOnWorld(qint64 x, qint64 y, const QString& meshCode);
    // Shows the whole box: widened by 5 % of its extent on each side, at the
    // scale that fits its larger side into the image (at least minScale), its
    // centre at the image centre. False, changing nothing, without an image.
    bool fitWorldBox(qint64 minX, qint64 minY, qint64 maxX, qint64 maxY);

    // Pan of the move tool's buttons by tag: 0 centre (redraw in place),
    // 1 up, 2 right, 3 down, 4 left, 5 up-right, 6 down-right, 7 down-left,
    // 8 up-left, by moveDistance percent of the view. Also forgets a zoom
    // rectangle. False for an unknown tag.
    bool moveByTag(int tag);
    // moveDistance from an entry of the move-distance menu (tags 1..10).
    bool setMoveDistanceTag(int tag);

    // Scale presets and the scale box bypass minScale and maxScale.
    // A preset keeps the world point at the image centre.
    bool applyScalePreset(qint64 scale);
    // The scale box: the text read as a number. A text that gives no scale
    // above 0 leaves the view as it is.
    bool applyScaleText(const QString& text);

private:
    qint64 originX_ = 0;
    qint64 originY_ = 0;
    qint64 scaleDenominator_ = 10000;
    qint32 minScale_ = 2500;
    qint64 maxScale_ = 12000000;
    quint16 imageWidth_ = 0;
    quint16 imageHeight_ = 0;
    qint32 dpi_ = 96;
    double metresPerUnitX_ = kDefaultMetresPerUnitX;
    double metresPerUnitY_ = kDefaultMetresPerUnitY;
    double pixelsPerUnitX_ = 0;
    double pixelsPerUnitY_ = 0;
    qint32 moveDistance_ = 50;
    qint32 rulerSize_ = 1000;
    bool zoomRectShown_ = false;
    bool zoomRectDragging_ = false;
    QPoint zoomRectStart_;
    QPoint zoomRectEnd_;
    QPoint pointerPosition_;
    QString meshZoomCode_;
    qint32 meshZoomScale_ = 0;
    bool keepScale_ = false;
    double savedPixelsPerUnitX_ = 0;
    double savedPixelsPerUnitY_ = 0;
    WheelGate wheel_;

    QSize imageSize_;
    int pixelsPerInch_ = 96;
    MeshGroundSizeLookup groundSize_;

    // Puts the world point `centreX`, `centreY` at the image centre with the
    // current pixel size.
    void centreOn(qint64 centreX, qint64 centreY);
    bool zoomToMesh();
};

} // namespace m27
