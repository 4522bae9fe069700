/*
 * Builds the display-mode dialog and ties its controls to fields of the editor's working copy.
 * Each build function creates the widgets of one group and registers them with the shared binder,
 * passing small functions that return a reference to the field concerned. Opening the dialog loads
 * the record and refreshes the controls; apply and save write the working copy back and close,
 * while cancel just closes and leaves the edits to be overwritten by the next load. The detail and
 * in-house windows are built on the same binder, so whenever the editor changes the working copy
 * by itself a refresh has to follow.
 */
#include "settings/display_mode_window.h"

#include "core/settings_io.h"
#include "settings/clickable_label.h"
#include "settings/display_detail_window.h"
#include "settings/in_house_display_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace m27 {

namespace {

using BoolField = DisplayControlBinder::Field<bool>;
using ColorField = DisplayControlBinder::Field<StoredColor>;
using IntField = DisplayControlBinder::Field<int>;

// Entry i names the swatch i built in buildRoadGroup(). That loop is bounded by the swatch array,
// so this list must have an entry for every swatch.
const std::array<QString, 9> kRoadClassCaptions = {
    QStringLiteral("高速自動車国道"),   QStringLiteral("都市高速道路"),
    QStringLiteral("一般国道(直轄)"),   QStringLiteral("一般国道(その他)"),
    QStringLiteral("主要地方道(県道)"), QStringLiteral("主要地方道(市道)"),
    QStringLiteral("一般都道府県道"),   QStringLiteral("指定市の一般市道"),
    QStringLiteral("その他道路")};

// The tile kind fields of the bands, from zoom 18 down.
constexpr std::array<int DisplaySettings::*, 5> kTileKindFields = {
    &DisplaySettings::tileKindZoom18, &DisplaySettings::tileKindZoom15,
    &DisplaySettings::tileKindZoom12, &DisplaySettings::tileKindZoom09,
    &DisplaySettings::tileKindZoom05};

// Arguments after the name go to the widget's constructor, so the parent comes last, after a
// caption if there is one. That parent owns the new widget. The object name lets findChild() or a
// style sheet address it.
template <typename Widget, typename... Args> Widget* named(const char* name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A swatch keeps its place while it is hidden, so the rows do not shift.
ClickableLabel* swatchLabel(const char* name, QWidget* parent) {
    // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
    auto* swatch = named<ClickableLabel>(name, parent);
    QSizePolicy policy = swatch->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    swatch->setSizePolicy(policy);
    return swatch;
}

// The stretch takes up the spare width, keeping the font name and its size side by side at the
// left. The row has no parent yet; the layout it is added to takes ownership.
QHBoxLayout* fontLabelsRow(const FontLabelPair& font) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(font.name);
    row->addWidget(font.size);
    row->addStretch(1);
    return row;
}

} // namespace

// The order of the steps matters: reload() at the end refreshes the bound controls and touches
// inHouseButton_, so every group and the button row must exist by then. The controls are built
// from the editor, which therefore has to be declared ahead of them in the class.
DisplayModeWindow::DisplayModeWindow(AppSettings& settings, QWidget* parent)
    : QDialog(parent), editor_(settings), controls_(editor_) {
    setObjectName(QStringLiteral("DisplayModeWindow"));
    setWindowTitle(QStringLiteral("表示モード"));
    setModal(true);
    // Both windows get the same binder as this one and are its children, so they live as long as
    // it does and are reused at each opening.
    inHouseWindow_ = new InHouseDisplayWindow(controls_, this);
    detailWindow_ = new DisplayDetailWindow(editor_, controls_, this);

    // The stretch at the foot of each column keeps the groups at the top when the columns differ
    // in height.
    auto* firstColumn = new QVBoxLayout;
    firstColumn->addWidget(buildRoadGroup());
    firstColumn->addStretch(1);
    auto* secondColumn = new QVBoxLayout;
    secondColumn->addWidget(buildHighlightGroup());
    secondColumn->addWidget(buildCensusLabelGroup());
    secondColumn->addWidget(buildNodeGroup());
    secondColumn->addStretch(1);
    auto* thirdColumn = new QVBoxLayout;
    thirdColumn->addWidget(buildLayerGroup());
    thirdColumn->addWidget(buildOverlayGroup());
    thirdColumn->addWidget(buildTileGroup());
    thirdColumn->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(firstColumn);
    columns->addLayout(secondColumn);
    columns->addLayout(thirdColumn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buildButtons());
    reload();
}

DisplayModeWindow::~DisplayModeWindow() = default;

// The row counter outlives the swatch loop, so the width list, the switch and the background
// colour follow below however many road classes there are. In each later pair of cells the row++
// stands in the last call, which keeps a caption and its control on one line.
QWidget* DisplayModeWindow::buildRoadGroup() {
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (int i = 0; i < int(roadColorSwatches_.size()); ++i, ++row) {
        // A reference to the array element, so that the assignment stores the new label in the
        // member. The index i is captured by value below because the binding is used long after
        // the loop: swatch 3, "一般国道(その他)", edits roadClassColors[4].
        ClickableLabel*& swatch = roadColorSwatches_[i];
        swatch = new ClickableLabel(group);
        swatch->setObjectName(QStringLiteral("roadColorSwatches_%1").arg(i));
        grid->addWidget(new QLabel(kRoadClassCaptions[i], group), row, 0);
        grid->addWidget(swatch, row, 1);
        // Swatch i shows display class i + 1; class 0 is not offered.
        controls_.bindLineSwatch(
            swatch, [i](DisplaySettings& d) -> StoredColor& { return d.roadClassColors[i + 1]; });
    }
    // The entries are steps of 25: a stored width of 75 belongs to entry 75 / 25 - 1 = 2, shown as
    // 3 pt. With 10 entries a width of 275 would be entry 10, which is past the end, so nothing is
    // selected.
    roadWidthList_ = named<QComboBox>("roadWidthList_", group);
    grid->addWidget(new QLabel(QStringLiteral("道路線幅"), group), row, 0);
    grid->addWidget(roadWidthList_, row++, 1, Qt::AlignLeft);
    controls_.bindWidthList(roadWidthList_, kRoadWidthEntries,
                            [](DisplaySettings& d) -> int& { return d.roadLineWidth; });
    notInServiceBox_ = named<QCheckBox>("notInServiceBox_", QStringLiteral("未供用路線"), group);
    grid->addWidget(notInServiceBox_, row++, 0, 1, 2);
    controls_.bindSwitch(notInServiceBox_,
                         [](DisplaySettings& d) -> bool& { return d.showRoadsNotInService; });
    backgroundSwatch_ = named<ClickableLabel>("backgroundSwatch_", group);
    grid->addWidget(new QLabel(QStringLiteral("背景色"), group), row, 0);
    grid->addWidget(backgroundSwatch_, row++, 1);
    // A new background shows under every line swatch of both windows: the
    // binder redraws them all after each change.
    controls_.bindAreaSwatch(backgroundSwatch_,
                             [](DisplaySettings& d) -> StoredColor& { return d.backgroundColor; });
    return group;
}

// The four highlight kinds share one row layout, so the widgets are created first and then
// collected in a table that a single loop places and binds. A further kind needs its widgets, its
// table entry and, if it can be switched off, a bindSwitch call of its own.
QWidget* DisplayModeWindow::buildHighlightGroup() {
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    // The caption is a plain QWidget because the first row starts with a label, while the other
    // three start with their on/off box.
    struct Row {
        QWidget* caption;
        QCheckBox* inClassColor;
        ClickableLabel* swatch;
        QComboBox* width;
        BoolField inClassColorField;
        ColorField colorField;
        IntField widthField;
    };
    // All four boxes carry the same caption, so only the object name tells them apart.
    const auto sameColorBox = [group](const char* name) {
        return named<QCheckBox>(name, QStringLiteral("道路種別と同色"), group);
    };
    pickedInClassColorBox_ = sameColorBox("pickedInClassColorBox_");
    routeInClassColorBox_ = sameColorBox("routeInClassColorBox_");
    trafficPointInClassColorBox_ = sameColorBox("trafficPointInClassColorBox_");
    connectedInClassColorBox_ = sameColorBox("connectedInClassColorBox_");
    pickedSwatch_ = swatchLabel("pickedSwatch_", group);
    routeSwatch_ = swatchLabel("routeSwatch_", group);
    trafficPointSwatch_ = swatchLabel("trafficPointSwatch_", group);
    connectedSwatch_ = swatchLabel("connectedSwatch_", group);
    pickedWidthList_ = named<QComboBox>("pickedWidthList_", group);
    routeWidthList_ = named<QComboBox>("routeWidthList_", group);
    trafficPointWidthList_ = named<QComboBox>("trafficPointWidthList_", group);
    connectedWidthList_ = named<QComboBox>("connectedWidthList_", group);
    // These three switches are bound outside the loop because the picked section has none: its
    // caption is only text.
    routeBox_ = named<QCheckBox>("routeBox_", QStringLiteral("同一路線"), group);
    // Both lines of the caption belong to the box, so a click on either
    // switches it.
    trafficPointBox_ =
        named<QCheckBox>("trafficPointBox_", QStringLiteral("観測地点交通\n調査基本区間"), group);
    connectedBox_ = named<QCheckBox>("connectedBox_", QStringLiteral("接続基本区間"), group);
    controls_.bindSwitch(routeBox_, [](DisplaySettings& d) -> bool& { return d.highlightRoute; });
    controls_.bindSwitch(trafficPointBox_,
                         [](DisplaySettings& d) -> bool& { return d.highlightTrafficPoint; });
    controls_.bindSwitch(connectedBox_,
                         [](DisplaySettings& d) -> bool& { return d.highlightConnected; });

    // Each entry has to name three fields of the same highlight kind. The compiler cannot notice a
    // mix-up, since all rows use the same field types.
    const Row rows[] = {
        {new QLabel(QStringLiteral("区間"), group), pickedInClassColorBox_, pickedSwatch_,
         pickedWidthList_, [](DisplaySettings& d) -> bool& { return d.pickedInClassColor; },
         [](DisplaySettings& d) -> StoredColor& { return d.pickedColor; },
         [](DisplaySettings& d) -> int& { return d.pickedWidth; }},
        {routeBox_, routeInClassColorBox_, routeSwatch_, routeWidthList_,
         [](DisplaySettings& d) -> bool& { return d.routeInClassColor; },
         [](DisplaySettings& d) -> StoredColor& { return d.routeColor; },
         [](DisplaySettings& d) -> int& { return d.routeWidth; }},
        {trafficPointBox_, trafficPointInClassColorBox_, trafficPointSwatch_,
         trafficPointWidthList_,
         [](DisplaySettings& d) -> bool& { return d.trafficPointInClassColor; },
         [](DisplaySettings& d) -> StoredColor& { return d.trafficPointColor; },
         [](DisplaySettings& d) -> int& { return d.trafficPointWidth; }},
        {connectedBox_, connectedInClassColorBox_, connectedSwatch_, connectedWidthList_,
         [](DisplaySettings& d) -> bool& { return d.connectedInClassColor; },
         [](DisplaySettings& d) -> StoredColor& { return d.connectedColor; },
         [](DisplaySettings& d) -> int& { return d.connectedWidth; }},
    };
    int row = 0;
    // The view at the end of the body captures copies of the swatch pointer and the field
    // function, not the row, because the table is gone once this function returns and the view
    // still runs later. When pickedInClassColor is true, for example, the first swatch disappears,
    // but its cell keeps its size and the width list stays where it is.
    for (const Row& r : rows) {
        grid->addWidget(r.caption, row, 0);
        grid->addWidget(r.inClassColor, row, 1);
        grid->addWidget(r.swatch, row, 2);
        grid->addWidget(r.width, row, 3);
        ++row;
        controls_.bindSwitch(r.inClassColor, r.inClassColorField);
        controls_.bindLineSwatch(r.swatch, r.colorField);
        controls_.bindWidthList(r.width, kHighlightWidthEntries, r.widthField);
        // The row's own colour is only offered while the road class colour is off.
        controls_.bindView([swatch = r.swatch, field = r.inClassColorField](DisplaySettings& d) {
            swatch->setVisible(!field(d));
        });
    }
    return group;
}

// The font labels must be made before the layout and the binding use them. Name and size are two
// labels for one FontEntry, so they are bound together, and the class colour box sits beneath them
// in the same column.
QWidget* DisplayModeWindow::buildCensusLabelGroup() {
    auto* group = new QGroupBox(QStringLiteral("一般交通量調査結果情報"), this);
    auto* grid = new QGridLayout(group);
    censusLabelFont_ = makeFontLabels(QStringLiteral("censusLabelFont"), group);
    censusInClassColorBox_ =
        named<QCheckBox>("censusInClassColorBox_", QStringLiteral("道路種別と同色"), group);
    grid->addWidget(new QLabel(QStringLiteral("区間番号、\n交通量等"), group), 0, 0);
    grid->addLayout(fontLabelsRow(censusLabelFont_), 0, 1);
    grid->addWidget(censusInClassColorBox_, 1, 1);
    controls_.bindFont(censusLabelFont_.name, censusLabelFont_.size, true,
                       [](DisplaySettings& d) -> FontEntry& { return d.censusLabelFont; });
    controls_.bindSwitch(censusInClassColorBox_,
                         [](DisplaySettings& d) -> bool& { return d.censusLabelsInClassColor; });
    return group;
}

// Points and numbers are independent switches: either can be on without the other, and no view
// here ties the font labels to the number switch.
QWidget* DisplayModeWindow::buildNodeGroup() {
    auto* group = new QGroupBox(QStringLiteral("DRM情報"), this);
    auto* grid = new QGridLayout(group);
    nodePointsBox_ = named<QCheckBox>("nodePointsBox_", QStringLiteral("ノード点"), group);
    nodeNumbersBox_ = named<QCheckBox>("nodeNumbersBox_", QStringLiteral("ノード番号"), group);
    nodeNumberFont_ = makeFontLabels(QStringLiteral("nodeNumberFont"), group);
    grid->addWidget(nodePointsBox_, 0, 0);
    grid->addWidget(nodeNumbersBox_, 1, 0);
    grid->addLayout(fontLabelsRow(nodeNumberFont_), 1, 1);
    controls_.bindSwitch(nodePointsBox_,
                         [](DisplaySettings& d) -> bool& { return d.showNodePoints; });
    controls_.bindSwitch(nodeNumbersBox_,
                         [](DisplaySettings& d) -> bool& { return d.showNodeNumbers; });
    controls_.bindFont(nodeNumberFont_.name, nodeNumberFont_.size, true,
                       [](DisplaySettings& d) -> FontEntry& { return d.nodeNumberFont; });
    return group;
}

// These five switches act on whole layers and are separate from the detail fields. Switching place
// names off here leaves the chosen kinds in showPlaceNameKind untouched, and cancelling the detail
// window does not restore these five. None of them takes part in the railway rule, so they may
// write their fields directly.
QWidget* DisplayModeWindow::buildLayerGroup() {
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    waterBox_ = named<QCheckBox>("waterBox_", QStringLiteral("水系"), group);
    boundariesBox_ = named<QCheckBox>("boundariesBox_", QStringLiteral("行政界"), group);
    placeNamesBox_ = named<QCheckBox>("placeNamesBox_", QStringLiteral("地名等"), group);
    facilityNamesBox_ = named<QCheckBox>("facilityNamesBox_", QStringLiteral("施設名"), group);
    othersBox_ = named<QCheckBox>("othersBox_", QStringLiteral("その他"), group);
    detailButton_ = named<QPushButton>("detailButton_", QStringLiteral("詳細設定"), group);
    grid->addWidget(waterBox_, 0, 0);
    grid->addWidget(boundariesBox_, 0, 1);
    grid->addWidget(placeNamesBox_, 0, 2);
    grid->addWidget(facilityNamesBox_, 1, 0);
    grid->addWidget(othersBox_, 1, 1);
    grid->addWidget(detailButton_, 1, 2);
    controls_.bindSwitch(waterBox_, [](DisplaySettings& d) -> bool& { return d.showWater; });
    controls_.bindSwitch(boundariesBox_,
                         [](DisplaySettings& d) -> bool& { return d.showBoundaries; });
    controls_.bindSwitch(placeNamesBox_,
                         [](DisplaySettings& d) -> bool& { return d.showPlaceNames; });
    controls_.bindSwitch(facilityNamesBox_,
                         [](DisplaySettings& d) -> bool& { return d.showFacilityNames; });
    controls_.bindSwitch(othersBox_, [](DisplaySettings& d) -> bool& { return d.showOthers; });
    connect(detailButton_, &QPushButton::clicked, this, &DisplayModeWindow::showDetail);
    return group;
}

// Markers and polygons stand on the left with their names beside them. The four fields are
// independent; a name switch neither needs nor changes the switch next to it.
QWidget* DisplayModeWindow::buildOverlayGroup() {
    auto* group = new QGroupBox(QStringLiteral("位置、ポリゴンデータ"), this);
    auto* grid = new QGridLayout(group);
    positionMarkersBox_ =
        named<QCheckBox>("positionMarkersBox_", QStringLiteral("位置ポインタ"), group);
    positionNamesBox_ = named<QCheckBox>("positionNamesBox_", QStringLiteral("位置名"), group);
    polygonsBox_ = named<QCheckBox>("polygonsBox_", QStringLiteral("ポリゴン"), group);
    polygonNamesBox_ = named<QCheckBox>("polygonNamesBox_", QStringLiteral("ポリゴン名"), group);
    grid->addWidget(positionMarkersBox_, 0, 0);
    grid->addWidget(positionNamesBox_, 0, 1);
    grid->addWidget(polygonsBox_, 1, 0);
    grid->addWidget(polygonNamesBox_, 1, 1);
    controls_.bindSwitch(positionMarkersBox_,
                         [](DisplaySettings& d) -> bool& { return d.showPositionMarkers; });
    controls_.bindSwitch(positionNamesBox_,
                         [](DisplaySettings& d) -> bool& { return d.showPositionNames; });
    controls_.bindSwitch(polygonsBox_, [](DisplaySettings& d) -> bool& { return d.showPolygons; });
    controls_.bindSwitch(polygonNamesBox_,
                         [](DisplaySettings& d) -> bool& { return d.showPolygonNames; });
    return group;
}

// The group has three parts: the switch for the web tiles, a panel with one map choice per zoom
// band, and the link button. The panel appears only while the switch is on.
QWidget* DisplayModeWindow::buildTileGroup() {
    auto* group = new QGroupBox(QStringLiteral("地理院地図（地理院タイル）"), this);
    webTilesBox_ =
        named<QCheckBox>("webTilesBox_", QStringLiteral("地理院地図（地理院タイル）を表示"), group);
    controls_.bindSwitch(webTilesBox_, [](DisplaySettings& d) -> bool& { return d.showWebTiles; });

    // Everything in the table has this panel as its parent, so hiding the panel hides it all at
    // once. Keeping its size while hidden stops the dialog from changing its layout when the
    // switch is clicked.
    tileKindPanel_ = named<QWidget>("tileKindPanel_", group);
    QSizePolicy policy = tileKindPanel_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    tileKindPanel_->setSizePolicy(policy);
    // Created without a parent, since the panel's own layout is the vertical one made further
    // down; that layout adopts this grid.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    const auto centred = [this](const QString& text) {
        auto* label = new QLabel(text, tileKindPanel_);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    // Columns 0 and 1 hold the kind's name and its note, and rows 0 and 1 the two heading lines,
    // hence both offsets of 2.
    constexpr int kFirstBandColumn = 2;
    constexpr int kKindRow = 2; // the row of the first map kind
    grid->addWidget(centred(QStringLiteral("ズームレベル")), 0, kFirstBandColumn, 1, 5);
    // The order must match kTileKindFields, because the same band index picks the heading here and
    // the stored field below. Band 1, "15～17", goes with tileKindZoom15.
    const QString bands[] = {QStringLiteral("18"), QStringLiteral("15～17"),
                             QStringLiteral("12～14"), QStringLiteral("9～11"),
                             QStringLiteral("5～8")};
    for (int band = 0; band < 5; ++band)
        grid->addWidget(centred(bands[band]), 1, kFirstBandColumn + band);
    const QString smallScaleNote = QStringLiteral("（電子国土基本図、小縮尺地図）");
    // The order fixes the row of each kind, on which the thirdRow choice below depends.
    const std::pair<QString, QString> kinds[] = {
        {QStringLiteral("標準地図"), smallScaleNote},
        {QStringLiteral("淡色地図"), smallScaleNote},
        {QStringLiteral("白地図"), QString()},
        {QStringLiteral("写　真"), QStringLiteral("（電子国土基本図(オルソ画像)）")},
    };
    for (int kind = 0; kind < 4; ++kind) {
        grid->addWidget(new QLabel(kinds[kind].first, tileKindPanel_), kKindRow + kind, 0);
        grid->addWidget(new QLabel(kinds[kind].second, tileKindPanel_), kKindRow + kind, 1);
    }
    // Bands 18 and 15-17 offer standard, pale and photograph; the others
    // standard, pale and blank map. The button's id is the stored value.
    for (int band = 0; band < 5; ++band) {
        // One group per band is essential: radio buttons with the same parent exclude each other
        // unless they are in groups, so the 15 buttons of this panel would otherwise allow a
        // single choice between them.
        QButtonGroup*& buttons = tileKindGroups_[band];
        buttons = new QButtonGroup(tileKindPanel_);
        buttons->setObjectName(QStringLiteral("tileKindGroups_%1").arg(band));
        // The value 3 means a different map depending on the band. In band 0 it lies in row 2 + 3
        // = 5, the photograph; in band 2 it lies in row 2 + 2 = 4, the blank map. Values 1 and 2
        // mean the same in every band.
        const int thirdRow = band < 2 ? kKindRow + 3 : kKindRow + 2;
        const int rows[] = {kKindRow, kKindRow + 1, thirdRow};
        // The ids run from 1 to 3, the range to which load() corrects the stored kinds, so a
        // loaded value has a button in its band. rows counts from 0, hence value - 1.
        for (int value = 1; value <= 3; ++value) {
            auto* button = new QRadioButton(tileKindPanel_);
            button->setObjectName(QStringLiteral("tileKind_%1_%2").arg(band).arg(value));
            buttons->addButton(button, value);
            grid->addWidget(button, rows[value - 1], kFirstBandColumn + band, Qt::AlignCenter);
        }
        // The member pointer is copied into the lambda, so the binding keeps its own band's field
        // after the loop has moved on.
        const auto field = kTileKindFields[band];
        controls_.bindChoice(buttons, [field](DisplaySettings& d) -> int& { return d.*field; });
    }
    auto* note = new QLabel(QStringLiteral("※縮尺レベルの違い等により、全国デジタル道路地図"
                                           "データベースと整合しない箇所があります。"),
                            tileKindPanel_);
    note->setWordWrap(true);
    auto* panelLayout = new QVBoxLayout(tileKindPanel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(grid);
    panelLayout->addWidget(note);
    // Hiding the panel only affects the display: the kinds chosen for the bands stay in the
    // working copy and are back when the tiles are switched on again.
    controls_.bindView(
        [panel = tileKindPanel_](DisplaySettings& d) { panel->setVisible(d.showWebTiles); });

    // Placed in the group, not in the panel, so the link stays available while the tiles are off.
    // The page address is read at the click, not when the button is built.
    tileListButton_ = named<QPushButton>(
        "tileListButton_", QStringLiteral("国土地理院の地理院タイル一覧ページへ"), group);
    connect(tileListButton_, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl(tileListPage_)); });

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(webTilesBox_);
    layout->addWidget(tileKindPanel_);
    layout->addWidget(tileListButton_, 0, Qt::AlignLeft);
    return group;
}

// Returns a layout without a parent, which the constructor adds to the dialog. The stretch
// separates the in-house button on the left from the other four on the right.
QLayout* DisplayModeWindow::buildButtons() {
    inHouseButton_ = named<QPushButton>("inHouseButton_", QStringLiteral("社内用"), this);
    defaultsButton_ = named<QPushButton>("defaultsButton_", QStringLiteral("初期値"), this);
    applyButton_ = named<QPushButton>("applyButton_", QStringLiteral("適用"), this);
    saveButton_ = named<QPushButton>("saveButton_", QStringLiteral("保存"), this);
    cancelButton_ = named<QPushButton>("cancelButton_", QStringLiteral("取消"), this);
    // Push buttons in a dialog are auto-default, which lets Enter press them. With that off, Enter
    // does not reset, apply or save anything; the cancel button keeps the usual behaviour.
    for (QPushButton* button : {inHouseButton_, defaultsButton_, applyButton_, saveButton_})
        button->setAutoDefault(false);
    connect(inHouseButton_, &QPushButton::clicked, this, &DisplayModeWindow::showInHouse);
    connect(defaultsButton_, &QPushButton::clicked, this, &DisplayModeWindow::resetToDefaults);
    connect(applyButton_, &QPushButton::clicked, this, &DisplayModeWindow::apply);
    connect(saveButton_, &QPushButton::clicked, this, &DisplayModeWindow::save);
    // Closes without touching the editor. The abandoned edits remain in the working copy until
    // reload() replaces them.
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(inHouseButton_);
    row->addStretch(1);
    for (QPushButton* button : {defaultsButton_, applyButton_, saveButton_, cancelButton_})
        row->addWidget(button);
    return row;
}

// Loading comes first because the controls are refreshed from the working copy. Edits that were
// not applied are lost here. The in-house button is decided anew each time, as the mode is read
// from the settings and may have changed since the window was built.
void DisplayModeWindow::reload() {
    editor_.load();
    controls_.refresh();
    inHouseButton_->setVisible(editor_.inHouseMode());
}

// The window is kept between uses, so each opening through exec() starts again from the record.
// Opening it with show() or open() would skip that and present the previous working copy.
int DisplayModeWindow::exec() {
    reload();
    return QDialog::exec();
}

// The snapshot has to be taken before the window opens, as it edits the working copy in place. Any
// result but Accepted, the close box included, puts the detail fields back; edits made in this
// window earlier are kept. The refresh is needed most after a cancel, when the controls still show
// the abandoned values.
void DisplayModeWindow::showDetail() {
    editor_.beginDetailEdit();
    if (detailWindow_->exec() != QDialog::Accepted)
        editor_.cancelDetailEdit();
    controls_.refresh();
}

// No snapshot is taken and the result is not looked at, so nothing is rolled back from here.
void DisplayModeWindow::showInHouse() {
    inHouseWindow_->exec();
}

// Only the working copy changes and the window stays open, so the defaults can still be adjusted,
// applied or dropped with cancel. The editor does not notify the controls itself, hence the
// refresh.
void DisplayModeWindow::resetToDefaults() {
    editor_.resetToDefaults();
    controls_.refresh();
}

// Changes the record in memory without writing the settings file. The Accepted result tells the
// caller of exec() that the record was updated.
void DisplayModeWindow::apply() {
    editor_.apply();
    accept();
}

void DisplayModeWindow::save() {
    // A failed write says so itself; the applied settings stay in force.
    editor_.save();
    // Closes with the same result as apply(), whether or not the write succeeded, because the
    // record has changed in both cases.
    accept();
}

} // namespace m27
