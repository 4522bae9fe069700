/*
 * Builds the side panel's check boxes and radio buttons and keeps them in step with a
 * MapOptionBoxes record. A click runs a rule of the record or writes one of its fields; after a
 * rule, syncFromBoxes copies the record back into the widgets, so boxes that the rule changed
 * along with the clicked one follow on screen. While that copy runs, syncing_ makes the handlers
 * ignore the changes it causes. The window boxes lie outside the record: their clicks go out as
 * signals once setStartUpComplete(true) has been called, and are undone before that.
 */
#include "app/map_option_panel.h"

#include "app/map_option_boxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace m27 {

// The record is held by reference and not owned, so it must stay alive as long as the panel can
// handle clicks.
MapOptionPanel::MapOptionPanel(MapOptionBoxes& boxes, QWidget* parent)
    : QWidget(parent), boxes_(boxes) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* roads = new QGroupBox(QStringLiteral("道路"), this);
    auto* roadLayout = new QGridLayout(roads);
    // Needs one caption per entry of roadGroups, five for five: the loop runs over roadGroups and
    // would read past the end of a shorter list.
    const char16_t* roadCaptions[] = {u"高速道路", u"一般国道", u"主要地方道", u"県道－市道",
                                      u"その他道路"};
    for (std::size_t i = 0; i < roadGroups.size(); ++i) {
        roadGroups[i] = new QCheckBox(QString::fromUtf16(roadCaptions[i]), roads);
        // Object names count from 1 and the array from 0, so index 0 becomes "roadGroups1" and
        // index 4 "roadGroups5".
        roadGroups[i]->setObjectName(QStringLiteral("roadGroups%1").arg(i + 1));
        roadLayout->addWidget(roadGroups[i], int(i / 2), int(i % 2));
        // The road boxes have no rule of their own: a draw reads them.
        connect(roadGroups[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (!syncing_)
                boxes_.roadGroups[i] = on;
        });
    }
    layout->addWidget(roads);

    auto* kinds = new QGroupBox(QStringLiteral("表示区間"), this);
    auto* kindLayout = new QGridLayout(kinds);
    shownSectionKind = new QButtonGroup(this);
    const char16_t* kindCaptions[] = {u"基本区間", u"道路状況", u"交通量", u"旅行速度"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(QString::fromUtf16(kindCaptions[i]), kinds);
        // The id is what chooseShownSection receives and what syncFromBoxes looks up again, so the
        // order of the captions fixes the meaning of each number.
        shownSectionKind->addButton(button, i);
        kindLayout->addWidget(button, i / 2, i % 2);
    }
    layout->addWidget(kinds);

    auto* labels = new QGroupBox(QStringLiteral("表示"), this);
    auto* labelLayout = new QGridLayout(labels);
    sectionNumbers = new QCheckBox(QStringLiteral("区間番号"), labels);
    trafficVolumes = new QCheckBox(QStringLiteral("交通量"), labels);
    measuredOnly = new QCheckBox(QStringLiteral("実測のみ"), labels);
    sectionEndTicks = new QCheckBox(QStringLiteral("区間端"), labels);
    previousSectionEnds = new QCheckBox(QStringLiteral("H22基本区間端"), labels);
    labelLayout->addWidget(sectionNumbers, 0, 0);
    labelLayout->addWidget(trafficVolumes, 1, 0);
    labelLayout->addWidget(measuredOnly, 1, 1);
    labelLayout->addWidget(sectionEndTicks, 2, 0);
    labelLayout->addWidget(previousSectionEnds, 2, 1);
    layout->addWidget(labels);

    // The list and detail windows' boxes, like the label boxes, wait for the
    // start-up.
    auto* windows = new QGroupBox(this);
    auto* windowLayout = new QGridLayout(windows);
    sectionList = new QCheckBox(QStringLiteral("基本区間リスト"), windows);
    sectionListInFront = new QCheckBox(QStringLiteral("前面に表示"), windows);
    sectionDetail = new QCheckBox(QStringLiteral("区間情報詳細"), windows);
    sectionDetailInFront = new QCheckBox(QStringLiteral("前面に表示"), windows);
    windowLayout->addWidget(sectionList, 0, 0);
    windowLayout->addWidget(sectionListInFront, 0, 1);
    windowLayout->addWidget(sectionDetail, 1, 0);
    windowLayout->addWidget(sectionDetailInFront, 1, 1);
    correspondenceTable = new QCheckBox(QStringLiteral("対応テーブル"), windows);
    observationPoint = new QCheckBox(QStringLiteral("観測点セット"), windows);
    correspondenceTable->setObjectName(QStringLiteral("correspondenceTable"));
    observationPoint->setObjectName(QStringLiteral("observationPoint"));
    windowLayout->addWidget(correspondenceTable, 2, 0);
    windowLayout->addWidget(observationPoint, 2, 1);
    layout->addWidget(windows);
    layout->addStretch(1);
    // Uses clicked and not toggled, so a box set by code sends no signal to the outside.
    const auto windowBox = [this](QCheckBox* box, void (MapOptionPanel::*clicked)(bool)) {
        connect(box, &QCheckBox::clicked, this, [this, box, clicked](bool on) {
            if (!startUpComplete_) {
                // Qt has already flipped the box when clicked arrives, so setting the opposite
                // takes the click back. setChecked does not emit clicked, so the handler is not
                // entered again.
                box->setChecked(!on);
                return;
            }
            emit(this->*clicked)(on);
        });
    };
    windowBox(sectionList, &MapOptionPanel::sectionListClicked);
    windowBox(sectionListInFront, &MapOptionPanel::sectionListInFrontClicked);
    windowBox(sectionDetail, &MapOptionPanel::sectionDetailClicked);
    windowBox(sectionDetailInFront, &MapOptionPanel::sectionDetailInFrontClicked);
    windowBox(correspondenceTable, &MapOptionPanel::correspondenceTableClicked);

    // Before the start-up is complete a click changes only its own box.
    const auto rule = [this](auto apply) {
        // Wraps a rule of the record into a slot for a label box.
        return [this, apply](bool on) {
            if (syncing_)
                return;
            // After the start-up the record's rule decides, and it may change other boxes too.
            // Before it, readBoxes takes the boxes as they stand, because the sync that follows
            // would otherwise undo the click.
            if (startUpComplete_)
                apply(on);
            else
                readBoxes();
            syncFromBoxes();
        };
    };
    connect(sectionNumbers, &QCheckBox::clicked, this,
            rule([this](bool on) { boxes_.clickSectionNumbers(on); }));
    connect(trafficVolumes, &QCheckBox::clicked, this, rule([this](bool on) {
                // Starts as false, so the signal goes out only when the rule asks for it.
                bool clearDataLabels = false;
                boxes_.clickTrafficVolumes(on, &clearDataLabels);
                if (clearDataLabels)
                    emit dataLabelsCleared();
            }));
    connect(measuredOnly, &QCheckBox::clicked, this,
            rule([this](bool on) { boxes_.clickMeasuredOnly(on); }));
    // The section-end boxes have no rule. With toggled, a change made by code outside a sync
    // reaches the record as well.
    connect(sectionEndTicks, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            boxes_.sectionEndTicks = on;
    });
    connect(previousSectionEnds, &QCheckBox::toggled, this, [this](bool on) {
        if (!syncing_)
            boxes_.previousSectionEnds = on;
    });
    connect(shownSectionKind, &QButtonGroup::idClicked, this, [this](int id) {
        if (syncing_)
            return;
        // The choice does not depend on startUpComplete_. The sync afterwards shows whatever else
        // the record changed with it.
        boxes_.chooseShownSection(id);
        syncFromBoxes();
    });
    syncFromBoxes();
}

void MapOptionPanel::setInHouseMode(bool inHouse) {
    correspondenceTable->setVisible(inHouse);
    observationPoint->setVisible(inHouse);
}

// Covers just the three boxes that go through a rule; the road and section-end boxes write their
// own fields when toggled.
void MapOptionPanel::readBoxes() {
    boxes_.sectionNumbers = sectionNumbers->isChecked();
    boxes_.trafficVolumes = trafficVolumes->isChecked();
    boxes_.measuredOnly = measuredOnly->isChecked();
}

void MapOptionPanel::syncFromBoxes() {
    // A plain flag, not a counter: a nested call would clear it before the outer one is done.
    syncing_ = true;
    for (std::size_t i = 0; i < roadGroups.size(); ++i)
        roadGroups[i]->setChecked(boxes_.roadGroups[i]);
    // button() gives null for an id without a button, such as 4 or -1; the earlier choice then
    // stays checked.
    if (QAbstractButton* button = shownSectionKind->button(boxes_.shownSectionKind))
        button->setChecked(true);
    sectionNumbers->setChecked(boxes_.sectionNumbers);
    trafficVolumes->setChecked(boxes_.trafficVolumes);
    measuredOnly->setChecked(boxes_.measuredOnly);
    // Both traffic boxes are enabled or disabled together. A disabled box still shows the value
    // from the record.
    trafficVolumes->setEnabled(boxes_.trafficBoxesEnabled());
    measuredOnly->setEnabled(boxes_.trafficBoxesEnabled());
    sectionEndTicks->setChecked(boxes_.sectionEndTicks);
    previousSectionEnds->setChecked(boxes_.previousSectionEnds);
    syncing_ = false;
}

} // namespace m27
