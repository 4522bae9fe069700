// The info panel widget shows the model's texts and styles, copies a clicked
// value to the clipboard and keeps nothing of an earlier pick.
#include "data/section_kind.h"
#include "info_panel_fixture.h"
#include "test_pointer.h"
#include "views/info_panel_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace m27;
using namespace m27::test;

TEST(InfoPanelWidget, ShowsTheModelsTextsStylesAndTooltips) {
    InfoPanelWidget panel;
    ASSERT_TRUE(panel.lookUpSection(infoPanelStore(), kPanelSection, kBasicSection));
    // The free function of the model, not the panel's method of the same name; its result is the
    // reference for the widget.
    const InfoPanelContent expected = lookUpSection(infoPanelStore(), kPanelSection, kBasicSection);
    for (int i = 0; i < kInfoLabelCount; ++i) {
        const InfoLabel id = InfoLabel(i);
        // Labels are found by object name, so the names set in the widget must agree with
        // infoLabelName. A missing label stops the test before it is dereferenced.
        QLabel* label = panel.findChild<QLabel*>(infoLabelName(id));
        ASSERT_NE(label, nullptr) << infoLabelName(id).toStdString();
        EXPECT_EQ(label->text(), expected.text(id)) << infoLabelName(id).toStdString();
        EXPECT_EQ(label->font().italic(), expected.italic(id)) << infoLabelName(id).toStdString();
        EXPECT_EQ(label->toolTip(), expected.text(id));
    }
    EXPECT_TRUE(panel.valueLabel(InfoLabel::Volume12h)->font().italic());
    EXPECT_FALSE(panel.valueLabel(InfoLabel::PeakSpeedUp)->font().italic());
    EXPECT_EQ(panel.shownSection(), kPanelSection);

    // A pick the tables lack leaves nothing of the previous section.
    EXPECT_FALSE(panel.lookUpSection(infoPanelStore(), kPanelMissing, kBasicSection));
    EXPECT_EQ(panel.valueLabel(InfoLabel::FullSectionNumber)->text(),
              QStringLiteral("00-0-0000-0000-00"));
    // A failed lookup also clears the remembered section, so a caller cannot take the earlier pick
    // for the one on show.
    EXPECT_TRUE(panel.shownSection().isEmpty());
    EXPECT_TRUE(panel.valueLabel(InfoLabel::Volume12h)->text().isEmpty());
    EXPECT_FALSE(panel.valueLabel(InfoLabel::Volume12h)->font().italic());
    EXPECT_TRUE(panel.valueLabel(InfoLabel::RouteName)->toolTip().isEmpty());
}

TEST(InfoPanelWidget, ClickingAValueCopiesItsText) {
    InfoPanelWidget panel;
    panel.lookUpSection(infoPanelStore(), kPanelSection, kBasicSection);
    panel.show();
    // A known text is put in first, so a click that copies nothing leaves "before" and fails the
    // comparison.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    leftClick(panel.valueLabel(InfoLabel::FullSectionNumber));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("13-1-0001-0010-01"));
    leftClick(panel.valueLabel(InfoLabel::Volume12h));
    // The copy is the label's exact text, including the padding blank in front and the blank at
    // the end.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(" 12,345 台/12h "));
}

TEST(InfoPanelWidget, LabelColoursTabsAndWidth) {
    InfoPanelWidget panel;
    // Text and background colours must reach all value labels, including those on tabs that are
    // not in front.
    panel.applyLabelColors(storedColor(0, 128, 0), storedColor(255, 255, 255));
    for (int i = 0; i < kInfoLabelCount; ++i) {
        const QPalette palette = panel.valueLabel(InfoLabel(i))->palette();
        EXPECT_EQ(palette.color(QPalette::Window), QColor(0, 128, 0));
        EXPECT_EQ(palette.color(QPalette::WindowText), QColor(255, 255, 255));
    }

    QTabWidget* tabs = panel.valueTabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("基本区間"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("道路状況"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("交通量"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("旅行速度"));
    // A unit kind brings its own tab to the front, index 2 for traffic volume, and hides the
    // basic-section tab.
    panel.showTabsForKind(kTrafficVolumeUnit);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_FALSE(tabs->isTabVisible(0));
    EXPECT_TRUE(tabs->isTabVisible(2));
    // Going back to a basic section must make the hidden tabs visible again, or they would stay
    // lost after the first unit pick.
    panel.showTabsForKind(kBasicSection);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_TRUE(tabs->isTabVisible(tab));

    panel.setPanelWidth(260);
    EXPECT_EQ(panel.sizeHint().width(), 260);
}

TEST(InfoPanelWidget, NumbersShowWholeAtTheDefaultPanelWidth) {
    QWidget side;
    // The parent owns the panel and deletes it, so it needs no delete here.
    auto* panel = new InfoPanelWidget(&side);
    side.resize(200, 700); // the panel width setting's default
    // The parent has no layout, so the panel must be given its size by hand.
    panel->resize(side.size());
    side.show();
    ASSERT_TRUE(panel->lookUpSection(infoPanelStore(), kPanelSection, kBasicSection));
    for (InfoLabel id :
         {InfoLabel::SectionNumber, InfoLabel::BranchSuffix, InfoLabel::FullSectionNumber}) {
        QLabel* label = panel->valueLabel(id);
        SCOPED_TRACE(label->objectName().toStdString());
        // An empty text has no width and would pass the next check without proving anything.
        ASSERT_FALSE(label->text().isEmpty());
        // Measures the text in the label's own font against the room inside its margins: a wider
        // number would be cut off.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width());
        // A label's geometry is in its parent's coordinates, so it can be compared with the
        // header's rectangle only while the label is a direct child of the header.
        EXPECT_TRUE(panel->sectionHeader()->rect().contains(label->geometry()));
    }
}
