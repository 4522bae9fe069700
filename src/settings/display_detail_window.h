#pragma once

#include "core/display_settings.h"
#include "settings/font_label_pair.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;

namespace m27 {

class CaptionGroupBox;
class ClickableLabel;
class DisplayControlBinder;
class DisplayModeEditor;

// The detail settings of the display mode: water, boundaries, the "other"
// layers and the place and facility names. It edits the same working copy
// as the display-mode window; OK keeps the edits, Cancel and the close box
// leave them to the caller to undo.
class DisplayDetailWindow : public QDialog {
    Q_OBJECT
public:
    DisplayDetailWindow(DisplayModeEditor& editor, DisplayControlBinder& controls,
                        QWidget* parent = nullptr);

private:
    QWidget* buildWaterGroup(DisplayControlBinder& controls);
    QWidget* buildBoundaryGroup(DisplayControlBinder& controls);
    QWidget* buildOtherGroup(DisplayModeEditor& editor, DisplayControlBinder& controls);
    QWidget* buildPlaceNameGroup(DisplayModeEditor& editor, DisplayControlBinder& controls);
    QWidget* buildFacilityNameGroup(DisplayModeEditor& editor, DisplayControlBinder& controls);

    QCheckBox* areaWaterBox_ = nullptr;
    ClickableLabel* areaWaterSwatch_ = nullptr;
    QCheckBox* lineWaterBox_ = nullptr;
    ClickableLabel* lineWaterSwatch_ = nullptr;
    QCheckBox* prefectureBoundaryBox_ = nullptr;
    ClickableLabel* prefectureBoundarySwatch_ = nullptr;
    QCheckBox* municipalBoundaryBox_ = nullptr;
    ClickableLabel* municipalBoundarySwatch_ = nullptr;
    QCheckBox* kilometrePostBox_ = nullptr;
    FontLabelPair kilometrePostFont_;
    QCheckBox* intersectionNameBox_ = nullptr;
    FontLabelPair intersectionNameFont_;
    QCheckBox* railwayBox_ = nullptr;
    ClickableLabel* railwaySwatch_ = nullptr;
    QCheckBox* facilityBox_ = nullptr;
    ClickableLabel* facilitySwatch_ = nullptr;
    QCheckBox* meshEdgeBox_ = nullptr;
    ClickableLabel* meshEdgeSwatch_ = nullptr;
    CaptionGroupBox* placeNameGroup_ = nullptr;
    std::array<QCheckBox*, kPlaceNameKinds> placeNameBoxes_{};
    std::array<FontLabelPair, kPlaceNameKinds> placeNameFonts_{};
    QComboBox* placeNameLevelList_ = nullptr;
    CaptionGroupBox* facilityNameGroup_ = nullptr;
    std::array<QCheckBox*, kFacilityKinds> facilityNameBoxes_{};
    std::array<FontLabelPair, kFacilityKinds> facilityNameFonts_{};
};

} // namespace m27
