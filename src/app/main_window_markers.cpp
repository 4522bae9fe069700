// The main window's part in the position markers: the mode button that
// registers and selects them on the map, the registration window, the
// highlight of a picked marker, and a redraw whenever markers change.

#include "app/main_window.h"
#include "app/map_controller.h"
#include "app/map_image_widget.h"
#include "app/show_in_front.h"
#include "app/viewer_state.h"
#include "core/mesh_code.h"
#include "core/user_message.h"
#include "map/map_engine.h"
#include "map/pick.h"
#include "map/position_marker_layer.h"
#include "overlay/position_marker_window.h"

#include <QPainter>

namespace m27 {

void MainWindow::buildPositionMarkers() {
    markerWindow_ = new PositionMarkerWindow(this);
    // The saved key is not needed: one changed marker reloads and redraws them all.
    connect(markerWindow_, &PositionMarkerWindow::markerSaved, this,
            [this](const PositionMarkerKey&) { markersChanged(); });
}

void MainWindow::startPositionMarkers() {
    markerWindow_->setStore(state_.store());
}

// Asks for the marker's name and style first and writes afterwards. Cancelling the dialog leaves
// tables and map untouched.
void MainWindow::registerMarker(QPoint at) {
    TableStore* store = state_.store();
    if (!store)
        return;
    // selectMarker shows this same window without blocking, so it may still be open with a picked
    // marker. It is closed and emptied before it runs as a dialog.
    markerWindow_->close();
    markerWindow_->clearForm();
    markerWindow_->setMode(MarkerWindowMode::Register);
    if (markerWindow_->exec() != QDialog::Accepted)
        return;
    // The clicked point of the image as drawn, in its mesh.
    const MeshPosition place = meshPositionOf(map_->lastSnapshot().geometry, at);
    PositionMarker marker = markerWindow_->marker();
    // Only the name comes from the form; mesh and coordinates are those of the clicked point, cast
    // to int.
    marker.key = {place.mesh, int(place.x), int(place.y), marker.key.name};
    const WriteResult written = savePositionMarker(*store, marker.key, marker);
    // A failed write shows the store's error text and skips the redraw.
    if (!written) {
        showUserMessage(MessageKind::Information, written.error);
        return;
    }
    markersChanged();
}

void MainWindow::selectMarker(QPoint at) {
    TableStore* store = state_.store();
    // The pointer leads into the frame's marker buffer, so it must be used before the next draw
    // rebuilds the frame.
    const DrawnMarker* drawn = map_->frame().markerBuffer.nearest(at);
    if (!store || !drawn)
        return;
    // The marker is read again from the tables; one that can't be loaded is passed over without a
    // message.
    const std::optional<PositionMarker> marker = loadPositionMarker(*store, drawn->key);
    if (!marker)
        return;
    highlightMarker(*marker, drawn->screen);
    markerWindow_->clearForm();
    markerWindow_->loadMarker(*marker);
    markerWindow_->setMode(MarkerWindowMode::ShowPicked);
    showInFront(*markerWindow_);
}

void MainWindow::highlightMarker(const PositionMarker& marker, QPoint at) {
    {
        // The painter lives in its own block, so that it has finished with the image before the
        // image is shown.
        QPainter painter(&map_->frame().image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        drawPositionMarker(painter, marker.style, marker.key.name, at,
                           MarkerLook{true, false, true}, map_->lastSnapshot().dpi);
    }
    selection_.markerHighlighted = true;
    mapImage_->showImage(map_->frame().image);
}

void MainWindow::showMarkerOnMap(const PositionMarkerKey& key) {
    TableStore* store = state_.store();
    qint64 westX = 0;
    qint64 southY = 0;
    // meshOrigin stands last because it also fills westX and southY. Adding the key's offsets
    // gives world coordinates: west edge 500000 and x 1200 give 501200.
    if (!store || drawRunning() || !meshOrigin(key.meshCode, westX, southY))
        return;
    const std::optional<PositionMarker> marker = loadPositionMarker(*store, key);
    if (!marker)
        return;
    state_.viewport.centreOnWorld(westX + key.x, southY + key.y, key.meshCode);
    // The map ends in select mode, ready to pick the marker again.
    if (pointer_.positionCaption() != kPositionRegisterCaption)
        chooseMode(PickButton::PositionData);
    // Choosing the button again moves from register to select. From another state the line above
    // first reaches register, so the button is chosen twice; from register, once.
    chooseMode(PickButton::PositionData);
    redrawInFront();
    restoreSavedImage();
    // Calculated after the redraw, because the pixel depends on the new snapshot's geometry.
    const QPoint at = map_->lastSnapshot().geometry.mapping().pixel(westX + key.x, southY + key.y);
    highlightMarker(*marker, at);
    // The window is filled but not brought to the front here, unlike in selectMarker.
    markerWindow_->clearForm();
    markerWindow_->loadMarker(*marker);
    markerWindow_->setMode(MarkerWindowMode::ShowPicked);
}

// The kept markers are dropped before the redraw, so that the draw does not use the old ones.
void MainWindow::markersChanged() {
    map_->forgetMarkers();
    redraw();
}

} // namespace m27
