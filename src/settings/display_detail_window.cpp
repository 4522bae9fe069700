/*
 * Builds a modal dialog with the detailed display settings: switches, colour swatches and fonts,
 * arranged in five groups. Each build function creates its controls, lays them out and binds them
 * to the editor's working copy, so the dialog keeps no settings itself. Plain switches write their
 * field directly, while railways, place names and facility names go through the editor's own
 * functions. A click on the caption of a name group switches through the editor as well and then
 * refreshes all controls. OK and Cancel only end the dialog with their result and do not touch the
 * working copy here.
 */
#include "settings/display_detail_window.h"

#include "settings/caption_group_box.h"
#include "settings/clickable_label.h"
#include "settings/display_control_binder.h"
#include "settings/display_mode_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace m27 {

namespace {

using Field = DisplayControlBinder::Field<bool>;
using ColorField = DisplayControlBinder::Field<StoredColor>;
using FontField = DisplayControlBinder::Field<FontEntry>;

// The position is the kind's index, shared with showPlaceNameKind and placeNameFonts. Moving a
// caption would put it beside another kind's switch and font.
const std::array<QString, kPlaceNameKinds> kPlaceNameCaptions = {
    QStringLiteral("市区町村名"), QStringLiteral("地　名"),      QStringLiteral("島、河川、山等"),
    QStringLiteral("道路名"),     QStringLiteral("IC、JCT等名"), QStringLiteral("鉄道名"),
    QStringLiteral("港湾名"),     QStringLiteral("標識、目標地")};
// Ordered by the index used in showFacilityNameKind and facilityNameFonts; the third caption, for
// example, belongs to index 2 of both.
const std::array<QString, kFacilityKinds> kFacilityCaptions = {
    QStringLiteral("鉄道駅名"),      QStringLiteral("SA、PA等"),
    QStringLiteral("空港等"),        QStringLiteral("国の機関"),
    QStringLiteral("事務所等"),      QStringLiteral("道の駅"),
    QStringLiteral("公園・緑地"),    QStringLiteral("レジャー施設等"),
    QStringLiteral("ﾚｸﾘｴｰｼｮﾝ施設等")};

// The object name repeats the member's name, so that a lookup such as findChild() can reach the
// control. It is read as Latin-1, so keep it to plain ASCII.
QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The label is blank at first: binding gives it its fixed size, and the next refresh its picture.
ClickableLabel* swatch(const char* name, QWidget* parent) {
    auto* label = new ClickableLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The handlers keep references to the editor and the binder, so both must outlive the window's
// last event. The binder in turn holds pointers to the controls made here, so the window must
// still exist whenever the binder refreshes.
DisplayDetailWindow::DisplayDetailWindow(DisplayModeEditor& editor, DisplayControlBinder& controls,
                                         QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DisplayDetailWindow"));
    setWindowTitle(QStringLiteral("表示モード（詳細）"));
    setModal(true);

    auto* firstColumn = new QVBoxLayout;
    firstColumn->addWidget(buildWaterGroup(controls));
    firstColumn->addWidget(buildBoundaryGroup(controls));
    firstColumn->addWidget(buildOtherGroup(editor, controls));
    // Takes up the spare height, which keeps the three groups together at the top of the column.
    firstColumn->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(firstColumn);
    // Top alignment keeps a name group at its own height instead of stretching it to the tallest
    // column.
    columns->addWidget(buildPlaceNameGroup(editor, controls), 0, Qt::AlignTop);
    columns->addWidget(buildFacilityNameGroup(editor, controls), 0, Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton_"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton_"));
    // The roles given to the buttons above decide which of the two signals a click sends.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The nested layouts had no parent until now; adding them here hands them to the dialog's
    // layout.
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

// Each row pairs a switch with a swatch. Area water gets a filled swatch, line water a line across
// the working background.
QWidget* DisplayDetailWindow::buildWaterGroup(DisplayControlBinder& controls) {
    auto* group = new QGroupBox(QStringLiteral("水系"), this);
    auto* grid = new QGridLayout(group);
    areaWaterBox_ = checkBox(QStringLiteral("面水系"), "areaWaterBox_", group);
    areaWaterSwatch_ = swatch("areaWaterSwatch_", group);
    lineWaterBox_ = checkBox(QStringLiteral("線水系"), "lineWaterBox_", group);
    lineWaterSwatch_ = swatch("lineWaterSwatch_", group);
    grid->addWidget(areaWaterBox_, 0, 0);
    grid->addWidget(areaWaterSwatch_, 0, 1);
    grid->addWidget(lineWaterBox_, 1, 0);
    grid->addWidget(lineWaterSwatch_, 1, 1);
    // The written return type matters: without bool& the lambda would return a copy, which does
    // not fit Field<bool>, and the switch would have nothing to write to.
    controls.bindSwitch(areaWaterBox_, [](DisplaySettings& d) -> bool& { return d.showAreaWater; });
    controls.bindAreaSwatch(areaWaterSwatch_,
                            [](DisplaySettings& d) -> StoredColor& { return d.areaWaterColor; });
    controls.bindSwitch(lineWaterBox_, [](DisplaySettings& d) -> bool& { return d.showLineWater; });
    controls.bindLineSwatch(lineWaterSwatch_,
                            [](DisplaySettings& d) -> StoredColor& { return d.lineWaterColor; });
    return group;
}

// Both boundaries use line swatches, so their pictures also change when the background colour
// does.
QWidget* DisplayDetailWindow::buildBoundaryGroup(DisplayControlBinder& controls) {
    auto* group = new QGroupBox(QStringLiteral("行政界"), this);
    auto* grid = new QGridLayout(group);
    prefectureBoundaryBox_ =
        checkBox(QStringLiteral("都道府県界"), "prefectureBoundaryBox_", group);
    prefectureBoundarySwatch_ = swatch("prefectureBoundarySwatch_", group);
    municipalBoundaryBox_ = checkBox(QStringLiteral("市区町村界"), "municipalBoundaryBox_", group);
    municipalBoundarySwatch_ = swatch("municipalBoundarySwatch_", group);
    grid->addWidget(prefectureBoundaryBox_, 0, 0);
    grid->addWidget(prefectureBoundarySwatch_, 0, 1);
    grid->addWidget(municipalBoundaryBox_, 1, 0);
    grid->addWidget(municipalBoundarySwatch_, 1, 1);
    controls.bindSwitch(prefectureBoundaryBox_,
                        [](DisplaySettings& d) -> bool& { return d.showPrefectureBoundaries; });
    controls.bindLineSwatch(prefectureBoundarySwatch_, [](DisplaySettings& d) -> StoredColor& {
        return d.prefectureBoundaryColor;
    });
    controls.bindSwitch(municipalBoundaryBox_,
                        [](DisplaySettings& d) -> bool& { return d.showMunicipalBoundaries; });
    controls.bindLineSwatch(municipalBoundarySwatch_, [](DisplaySettings& d) -> StoredColor& {
        return d.municipalBoundaryColor;
    });
    return group;
}

// Lays out two rows with fonts, then three with swatches. Of the five switches only the railway
// one needs the editor; the others write their fields directly.
QWidget* DisplayDetailWindow::buildOtherGroup(DisplayModeEditor& editor,
                                              DisplayControlBinder& controls) {
    auto* group = new QGroupBox(QStringLiteral("その他"), this);
    auto* grid = new QGridLayout(group);
    kilometrePostBox_ = checkBox(QStringLiteral("距離標"), "kilometrePostBox_", group);
    kilometrePostFont_ = makeFontLabels(QStringLiteral("kilometrePostFont"), group);
    intersectionNameBox_ = checkBox(QStringLiteral("交差点名"), "intersectionNameBox_", group);
    intersectionNameFont_ = makeFontLabels(QStringLiteral("intersectionNameFont"), group);
    railwayBox_ = checkBox(QStringLiteral("鉄道網"), "railwayBox_", group);
    railwaySwatch_ = swatch("railwaySwatch_", group);
    facilityBox_ = checkBox(QStringLiteral("施設形状"), "facilityBox_", group);
    facilitySwatch_ = swatch("facilitySwatch_", group);
    meshEdgeBox_ = checkBox(QStringLiteral("区画辺"), "meshEdgeBox_", group);
    meshEdgeSwatch_ = swatch("meshEdgeSwatch_", group);

    // Puts both font labels into one grid cell, so that a font row fills the same two columns as a
    // swatch row.
    const auto fontRow = [grid](int row, QCheckBox* box, const FontLabelPair& font) {
        grid->addWidget(box, row, 0);
        auto* labels = new QHBoxLayout;
        labels->setSpacing(2);
        labels->addWidget(font.name);
        labels->addWidget(font.size);
        grid->addLayout(labels, row, 1);
    };
    fontRow(0, kilometrePostBox_, kilometrePostFont_);
    fontRow(1, intersectionNameBox_, intersectionNameFont_);
    // Rows 0 and 1 hold the fonts, so the swatches go to rows 2, 3 and 4 in the order of the list
    // below.
    int row = 2;
    // The pairs copy the pointers, so the controls must have been created before this loop.
    for (auto [box, swatchLabel] :
         {std::pair{railwayBox_, railwaySwatch_}, std::pair{facilityBox_, facilitySwatch_},
          std::pair{meshEdgeBox_, meshEdgeSwatch_}}) {
        grid->addWidget(box, row, 0);
        // The column can be wider than a swatch, because the font labels share it; the alignment
        // keeps the swatches at its left edge.
        grid->addWidget(swatchLabel, row, 1, Qt::AlignLeft);
        ++row;
    }

    controls.bindSwitch(kilometrePostBox_,
                        [](DisplaySettings& d) -> bool& { return d.showKilometrePosts; });
    // The size labels of these two fonts do not open the font choice.
    controls.bindFont(kilometrePostFont_.name, kilometrePostFont_.size, false,
                      [](DisplaySettings& d) -> FontEntry& { return d.kilometrePostFont; });
    controls.bindSwitch(intersectionNameBox_,
                        [](DisplaySettings& d) -> bool& { return d.showIntersectionNames; });
    controls.bindFont(intersectionNameFont_.name, intersectionNameFont_.size, false,
                      [](DisplaySettings& d) -> FontEntry& { return d.intersectionNameFont; });
    // The change goes through setRailways() instead of into the field, and the refresh that
    // follows shows whatever the editor has set. The first lambda may return a plain bool since it
    // is only read.
    controls.bindSwitch(
        railwayBox_, [](DisplaySettings& d) { return d.showRailways; },
        [&editor](bool on) { editor.setRailways(on); });
    controls.bindLineSwatch(railwaySwatch_,
                            [](DisplaySettings& d) -> StoredColor& { return d.railwayColor; });
    controls.bindSwitch(facilityBox_, [](DisplaySettings& d) -> bool& { return d.showFacilities; });
    // A filled swatch, unlike the railway and mesh edge colours, which are shown as lines.
    controls.bindAreaSwatch(facilitySwatch_,
                            [](DisplaySettings& d) -> StoredColor& { return d.facilityColor; });
    controls.bindSwitch(meshEdgeBox_, [](DisplaySettings& d) -> bool& { return d.showMeshEdges; });
    controls.bindLineSwatch(meshEdgeSwatch_,
                            [](DisplaySettings& d) -> StoredColor& { return d.meshEdgeColor; });
    return group;
}

// Builds one row for each place name kind and below them the display level. The caption itself is
// clickable.
QWidget* DisplayDetailWindow::buildPlaceNameGroup(DisplayModeEditor& editor,
                                                  DisplayControlBinder& controls) {
    placeNameGroup_ = new CaptionGroupBox(QStringLiteral("地名等"), this);
    placeNameGroup_->setObjectName(QStringLiteral("placeNameGroup_"));
    auto* grid = new QGridLayout(placeNameGroup_);
    // The one index picks the caption, the member slots, the grid row and the setting, which keeps
    // them in step.
    for (int kind = 0; kind < kPlaceNameKinds; ++kind) {
        // A reference to the member's slot, so the assignment below also fills placeNameBoxes_.
        QCheckBox*& box = placeNameBoxes_[kind];
        box = new QCheckBox(kPlaceNameCaptions[kind], placeNameGroup_);
        box->setObjectName(QStringLiteral("placeNameBoxes_%1").arg(kind));
        placeNameFonts_[kind] =
            makeFontLabels(QStringLiteral("placeNameFonts_%1_").arg(kind), placeNameGroup_);
        grid->addWidget(box, kind, 0);
        grid->addWidget(placeNameFonts_[kind].name, kind, 1);
        grid->addWidget(placeNameFonts_[kind].size, kind, 2);
        // The kind is captured by value because the handlers run long after the loop variable is
        // gone.
        controls.bindSwitch(
            box, [kind](DisplaySettings& d) { return d.showPlaceNameKind[kind]; },
            [&editor, kind](bool on) { editor.setPlaceNameKind(kind, on); });
        // Here the size label opens the font choice too, unlike the two fonts of the other group.
        controls.bindFont(
            placeNameFonts_[kind].name, placeNameFonts_[kind].size, true,
            [kind](DisplaySettings& d) -> FontEntry& { return d.placeNameFonts[kind]; });
    }
    placeNameLevelList_ = new QComboBox(placeNameGroup_);
    placeNameLevelList_->setObjectName(QStringLiteral("placeNameLevelList_"));
    // The entry's index is the stored level: 0 is the first entry, which follows the scale, and 1
    // to 5 are the fixed levels. Reordering the entries would change the meaning of stored values.
    placeNameLevelList_->addItems({QStringLiteral("縮尺に連動"), QStringLiteral("レベル１"),
                                   QStringLiteral("レベル２"), QStringLiteral("レベル３"),
                                   QStringLiteral("レベル４"), QStringLiteral("レベル５")});
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(new QLabel(QStringLiteral("表示レベル"), placeNameGroup_));
    levelRow->addWidget(placeNameLevelList_);
    levelRow->addStretch(1);
    // The kinds fill rows 0 to kPlaceNameKinds - 1, so this is the first free row; it spans the
    // box, name and size columns.
    grid->addLayout(levelRow, kPlaceNameKinds, 0, 1, 3);
    controls.bindIndexList(placeNameLevelList_,
                           [](DisplaySettings& d) -> int& { return d.placeNameLevel; });
    // This click does not pass through a bound control, so the refresh has to be called here.
    // Without it the boxes would keep their old ticks.
    connect(placeNameGroup_, &CaptionGroupBox::captionClicked, this, [&editor, &controls] {
        editor.togglePlaceNameGroup();
        controls.refresh();
    });
    return placeNameGroup_;
}

// Follows the same pattern as the place names, one row for each kind and a clickable caption, but
// has no level list.
QWidget* DisplayDetailWindow::buildFacilityNameGroup(DisplayModeEditor& editor,
                                                     DisplayControlBinder& controls) {
    facilityNameGroup_ = new CaptionGroupBox(QStringLiteral("施設名"), this);
    facilityNameGroup_->setObjectName(QStringLiteral("facilityNameGroup_"));
    auto* grid = new QGridLayout(facilityNameGroup_);
    for (int kind = 0; kind < kFacilityKinds; ++kind) {
        // Again a reference, so that the new box is stored in the member array.
        QCheckBox*& box = facilityNameBoxes_[kind];
        box = new QCheckBox(kFacilityCaptions[kind], facilityNameGroup_);
        box->setObjectName(QStringLiteral("facilityNameBoxes_%1").arg(kind));
        facilityNameFonts_[kind] =
            makeFontLabels(QStringLiteral("facilityNameFonts_%1_").arg(kind), facilityNameGroup_);
        grid->addWidget(box, kind, 0);
        grid->addWidget(facilityNameFonts_[kind].name, kind, 1);
        grid->addWidget(facilityNameFonts_[kind].size, kind, 2);
        // Reads the flag of this kind from the working copy but changes it through the editor,
        // with the kind copied into both lambdas.
        controls.bindSwitch(
            box, [kind](DisplaySettings& d) { return d.showFacilityNameKind[kind]; },
            [&editor, kind](bool on) { editor.setFacilityNameKind(kind, on); });
        controls.bindFont(
            facilityNameFonts_[kind].name, facilityNameFonts_[kind].size, true,
            [kind](DisplaySettings& d) -> FontEntry& { return d.facilityNameFonts[kind]; });
    }
    // The editor switches the group first and the refresh follows; the other way round, the boxes
    // would show the state before the click.
    connect(facilityNameGroup_, &CaptionGroupBox::captionClicked, this, [&editor, &controls] {
        editor.toggleFacilityNameGroup();
        controls.refresh();
    });
    return facilityNameGroup_;
}

} // namespace m27
