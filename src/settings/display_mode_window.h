#pragma once

#include "settings/display_control_binder.h"
#include "settings/display_mode_editor.h"
#include "settings/font_label_pair.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace m27 {

struct AppSettings;
class DisplayDetailWindow;
class InHouseDisplayWindow;

// The display-mode window: road colours and width, background, highlighting,
// census label font, layer switches, user overlays and the web tile
// background, with the detail and in-house windows on top of it. It edits a
// working copy: "適用" and "保存" put it into the display settings record
// (saving also writes the file) and close with Accepted, so the caller
// redraws; "取消" and the close box close with Rejected. Created once; every
// opening fills the controls from the record again.
class DisplayModeWindow : public QDialog {
    Q_OBJECT
public:
    explicit DisplayModeWindow(AppSettings& settings, QWidget* parent = nullptr);
    ~DisplayModeWindow() override;

    // The tile service's list page, opened by the tile list button.
    void setTileListPage(const QString& url) { tileListPage_ = url; }

    // Fills every control of the three windows from the record.
    void reload();
    // Reloads, then shows the window modally.
    int exec() override;

    DisplayModeEditor& editor() { return editor_; }
    DisplayControlBinder& controls() { return controls_; }
    DisplayDetailWindow& detailWindow() { return *detailWindow_; }
    InHouseDisplayWindow& inHouseWindow() { return *inHouseWindow_; }

private:
    QWidget* buildRoadGroup();
    QWidget* buildHighlightGroup();
    QWidget* buildCensusLabelGroup();
    QWidget* buildNodeGroup();
    QWidget* buildLayerGroup();
    QWidget* buildOverlayGroup();
    QWidget* buildTileGroup();
    QLayout* buildButtons();
    void showDetail();
    void showInHouse();
    void resetToDefaults();
    void apply();
    void save();

    DisplayModeEditor editor_;
    DisplayControlBinder controls_;
    QString tileListPage_;
    InHouseDisplayWindow* inHouseWindow_ = nullptr;
    DisplayDetailWindow* detailWindow_ = nullptr;

    std::array<ClickableLabel*, 9> roadColorSwatches_{}; // display classes 1 to 9
    QComboBox* roadWidthList_ = nullptr;
    QCheckBox* notInServiceBox_ = nullptr;
    ClickableLabel* backgroundSwatch_ = nullptr;
    // Highlight rows: the picked section, its route, the traffic observation
    // point's sections and the connected sections.
    QCheckBox* pickedInClassColorBox_ = nullptr;
    ClickableLabel* pickedSwatch_ = nullptr;
    QComboBox* pickedWidthList_ = nullptr;
    QCheckBox* routeBox_ = nullptr;
    QCheckBox* routeInClassColorBox_ = nullptr;
    ClickableLabel* routeSwatch_ = nullptr;
    QComboBox* routeWidthList_ = nullptr;
    QCheckBox* trafficPointBox_ = nullptr;
    QCheckBox* trafficPointInClassColorBox_ = nullptr;
    ClickableLabel* trafficPointSwatch_ = nullptr;
    QComboBox* trafficPointWidthList_ = nullptr;
    QCheckBox* connectedBox_ = nullptr;
    QCheckBox* connectedInClassColorBox_ = nullptr;
    ClickableLabel* connectedSwatch_ = nullptr;
    QComboBox* connectedWidthList_ = nullptr;
    FontLabelPair censusLabelFont_;
    QCheckBox* censusInClassColorBox_ = nullptr;
    QCheckBox* nodePointsBox_ = nullptr;
    QCheckBox* nodeNumbersBox_ = nullptr;
    FontLabelPair nodeNumberFont_;
    QCheckBox* waterBox_ = nullptr;
    QCheckBox* boundariesBox_ = nullptr;
    QCheckBox* placeNamesBox_ = nullptr;
    QCheckBox* facilityNamesBox_ = nullptr;
    QCheckBox* othersBox_ = nullptr;
    QPushButton* detailButton_ = nullptr;
    QCheckBox* positionMarkersBox_ = nullptr;
    QCheckBox* positionNamesBox_ = nullptr;
    QCheckBox* polygonsBox_ = nullptr;
    QCheckBox* polygonNamesBox_ = nullptr;
    QCheckBox* webTilesBox_ = nullptr;
    QWidget* tileKindPanel_ = nullptr; // shown while the web tiles are on
    // The tile kind of each band of zoom levels: 18, 15-17, 12-14, 9-11, 5-8.
    std::array<QButtonGroup*, 5> tileKindGroups_{};
    QPushButton* tileListButton_ = nullptr;
    QPushButton* inHouseButton_ = nullptr;
    QPushButton* defaultsButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

} // namespace m27
