/*
 * Checks how highlights are painted onto a finished map image, noted in a selection state,
 * reported to the caller and taken away again. The fixture holds a drawn image with a clean copy,
 * the links recorded for it and the database rows that tie sections to routes, traffic units and
 * connections. A test changes settings first and then asks for a mark, since the highlighter is
 * built from the fixture's state at that moment. Results are read back from single pixels,
 * selected flags, the selection and the returned outcome. Marks pile up on the image, so tests
 * that compare cases copy the clean image back in between.
 */
#include "map/draw_style.h"
#include "map/highlight.h"
#include "map/map_renderer.h"
#include "map/viewport.h"
#include "road_fixture.h"
#include "test_view.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace m27 {
namespace {

using test::kMesh;
using test::meshSnapshot;
using test::RoadFixture;

const QString kA = QStringLiteral("13300100010"); // the picked section, two segments
const QString kB = QStringLiteral("13300100020"); // same route; traffic observation point
const QString kC = QStringLiteral("13300200010"); // connected at A's end
const QString kD = QStringLiteral("13300300010"); // connected at the traffic unit's end
const QString kPreviousSectionNo = QStringLiteral("13300100005"); // A's FY2010 number

// Pixels are compared for equality, so these must be the exact colours painted. kClassBlue is the
// colour stored in each fixture record and SetUp puts kConnectionGreen into the settings; red,
// violet and pink are expected without being set here.
const QColor kWhite(255, 255, 255);
const QColor kClassBlue(0, 0, 255);
const QColor kSectionRed(255, 0, 0);
const QColor kRouteViolet(209, 170, 255);
const QColor kObservationPink(255, 0, 128);
const QColor kConnectionGreen(0, 200, 0);

// A finished draw of a 400 x 300 image showing kMesh: horizontal segments
// 20 pixels wide apart, recorded as the road layer would.
class HighlightTest : public ::testing::Test {
public:
    RoadFixture f;
    RenderFrame frame;
    DisplaySettings display;
    // One unit is 0.05 pixels and y grows upwards from the lower edge: local (2000, 400) becomes x
    // = 2000 * 0.05 = 100 and y = 300 - 400 * 0.05 = 280.
    ViewGeometry g = meshSnapshot(400, 300).geometry;
    PickMode mode{1}; // basic sections
    SelectionState selection;
    HighlightOptions options;
    QStringList grid; // mesh-grid hook calls

    void SetUp() override {
        frame.image = QImage(400, 300, QImage::Format_RGB32);
        frame.image.fill(kWhite);
        // A deep copy taken before anything is marked. Painting on image leaves it alone, which
        // the undo test and the case loops count on.
        frame.savedImage = frame.image.copy();
        //       section  link        y    x0   x1  route  traffic unit
        addRecord(kA, "00010002", 50, 20, 120, 1, 1234, 5);
        // The order of these calls fixes the indices that selected() reports: 0 and 1 are kA's
        // segments, 2 is kB, 3 is kC, 4 is kD and 5 the road without a section. A record added by
        // a test gets index 6.
        addRecord(kA, "00020003", 50, 120, 220, 1, 1234, 5);
        addRecord(kB, "00030004", 100, 20, 220, 1, 1234, 5);
        addRecord(kC, "00050006", 150, 20, 220, 2, 7, 7);
        addRecord(kD, "00070008", 200, 20, 220, 3, 8, 8);
        addRecord(QString(), "00090010", 250, 20, 220, 0, 0, 0);

        // With these on, a highlight takes the record's own blue, as the KKNCCHK case shows. Off,
        // each kind of highlight has a colour of its own that a single pixel can tell apart.
        display.pickedInClassColor = display.routeInClassColor = display.trafficPointInClassColor =
            display.connectedInClassColor = false;
        display.connectedColor = storedColor(0, 200, 0);

        // kA and kB share route 1, so they light up together when the route is highlighted. A
        // number without a row here comes back with routeKnown false.
        for (const auto& [s, route] :
             std::initializer_list<std::pair<QString, int>>{{kA, 1}, {kB, 1}, {kC, 2}, {kD, 3}})
            f.add("CMH27SERCH", {{"SCT_NO", s}, {"PREF", 13}, {"DR_CD", 3}, {"RSN_NO", route}});
        // kA's row names kC as its connection and carries a FY2010 number. C01 and C02 put it in
        // traffic unit 1234/5, the same unit as kB.
        f.add("CMH27KAS", {{"A01", kA},
                           {"A10_2_3", kC},
                           {"A01_H22", kPreviousSectionNo},
                           {"C01", 1234},
                           {"C02", 5}});
        // This row has no A01_H22, which makes kB the section without FY2010 ends. Its connection
        // is kD, so the end side of the shared traffic unit differs from that of kA alone.
        f.add("CMH27KAS", {{"A01", kB}, {"A10_2_3", kD}, {"C01", 1234}, {"C02", 5}});
        // C06_1 names kB, the section that the traffic unit test expects in the observation
        // colour.
        f.add("CMH27ALL", {{"A01", kA},
                           {"A05", 1},
                           {"B01", 13000},
                           {"B02", 1},
                           {"C01", 1234},
                           {"C02", 5},
                           {"D01", 13000},
                           {"D02", 3},
                           {"C06_1", kB}});
        // Ends at local (2000, 400) and (6000, 400): pixels (100, 280) and (300, 280).
        f.add("CEN_H22OD", {{"KKN_ID", 1},
                            {"H22_SCT_NO", kPreviousSectionNo},
                            {"ORG1_M2", kMesh},
                            {"ORG1_X", 2000},
                            {"ORG1_Y", 400},
                            {"DST1_M2", kMesh},
                            {"DST1_X", 6000},
                            {"DST1_Y", 400}});
        // The link 0001-0002 alone is listed. 0002-0003 is recorded on the image but absent here,
        // which the end of the link pick test relies on.
        f.add("DRM_22", {{"M2_CODE", kMesh}, {"ND_1", "0001"}, {"ND_2", "0002"}});
    }

    void addRecord(const QString& section, const char* link, int y, int x0, int x1, int route,
                   int unitFirst, int unitSecond) {
        LinkRecord r;
        r.meshCode.set(kMesh);
        r.linkNumber.set(QString::fromLatin1(link));
        r.sectionNo.set(section);
        // These are pixel positions on the image. The local mesh coordinates, from which distances
        // to a click are measured, are not set by this helper.
        r.startX = x0;
        r.endX = x1;
        r.startY = r.endY = y;
        r.prefecture = section.isEmpty() ? 0 : 13;
        r.roadKind = section.isEmpty() ? 0 : 3;
        r.routeNumber = route;
        r.trafficUnitFirst = unitFirst;
        r.trafficUnitSecond = unitSecond;
        r.roadUnitFirst = 13000;
        r.roadUnitSecond = route;
        r.color = storedColor(0, 0, 255);
        // ASSERT_TRUE needs a function returning void. When it fails it leaves this helper but not
        // its caller.
        ASSERT_TRUE(frame.linkBuffer.append(r));
    }

    // Built anew for each call, so display, mode and options take effect as the test last set
    // them. At 96 dpi a width of 1.25 mm is 1.25 / 25.4 * 96 = 4.7, drawn as 5 pixels.
    SectionHighlighter highlighter() {
        return SectionHighlighter(frame, display, g, 96, &f.store(), mode, selection, options);
    }
    // Acts as a click at pixel (70, 50), on kA's first segment. The 0 equals that segment's record
    // index.
    HighlightOutcome pickA() {
        return highlighter().markPickedSection(kMesh, "0001", "0002", 0, 70, 50);
    }
    QColor at(int x, int y) const { return frame.image.pixelColor(x, y); }
    // Indices come out in ascending order, so tests can compare the whole list and also notice a
    // record marked by mistake.
    std::vector<int> selected() const {
        std::vector<int> out;
        for (int i = 0; i < frame.linkBuffer.count(); ++i)
            if (frame.linkBuffer[i].selected)
                out.push_back(i);
        return out;
    }
};

TEST_F(HighlightTest, ThePickedSectionAloneByDefault) {
    const HighlightOutcome out = pickA();
    // Along both segments, 5 pixels wide (1.25 mm at 96 dpi).
    for (const int x : {25, 70, 120, 215}) {
        EXPECT_EQ(at(x, 50), kSectionRed) << x;
        EXPECT_EQ(at(x, 52), kSectionRed) << x;
    }
    // Five rows centred on 50 are rows 48 to 52, so row 54 must still be background.
    EXPECT_EQ(at(70, 54), kWhite);
    EXPECT_EQ(at(70, 100), kWhite);  // same route: option off
    EXPECT_EQ(at(70, 150), kWhite);  // connected: option off
    EXPECT_EQ(at(100, 280), kWhite); // FY2010 ends: option off
    EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(selection.sectionHighlighted);
    EXPECT_FALSE(selection.routeHighlighted);
    EXPECT_TRUE(selection.currentSection.valid);
    EXPECT_EQ(selection.currentSection.sectionNo, kA);
    EXPECT_EQ(out.announce, kA);
    EXPECT_EQ(out.announceKind, 1);
    EXPECT_TRUE(out.routeKnown);
    EXPECT_EQ(out.prefecture, 13);
    EXPECT_EQ(out.route, 1);
    // copySectionOnPick was left at its default, so the pick offers nothing for the clipboard.
    EXPECT_TRUE(out.clipboardText.isEmpty());
    // Counts records, not sections: kA is one section on two segments.
    EXPECT_EQ(out.highlighted, 2);
}

TEST_F(HighlightTest, EachOptionDrawsItsSetInItsStyle) {
    struct Case {
        const char* option;
        // The setter receives the fixture by reference, so the lambdas need no captures. They can
        // reach its members this way because those are public.
        std::function<void(HighlightTest&)> set;
        QPoint pixel;
        QColor on;
    };
    const Case cases[] = {
        {"RSNCHK: the route",
         [](HighlightTest& t) { t.display.highlightRoute = true; },
         {70, 100},
         kRouteViolet},
        {"CNTCHK: the connected section",
         [](HighlightTest& t) { t.display.highlightConnected = true; },
         {70, 150},
         kConnectionGreen},
        {"previousSectionEnds: FY2010 start",
         [](HighlightTest& t) { t.options.previousSectionEnds = true; },
         {100, 280},
         QColor(0, 128, 255)},
        {"previousSectionEnds: FY2010 end",
         [](HighlightTest& t) { t.options.previousSectionEnds = true; },
         {300, 280},
         QColor(255, 128, 0)},
        {"KKNCCHK: the section in its class colour",
         [](HighlightTest& t) { t.display.pickedInClassColor = true; },
         {70, 52},
         kClassBlue},
    };
    for (const Case& c : cases) {
        HighlightTest& t = *this;
        frame.image = frame.savedImage.copy();
        // Drops the switch set by the previous case. The colour settings made in SetUp go with it
        // and have to be repeated below.
        display = DisplaySettings{};
        display.pickedInClassColor = display.routeInClassColor = display.trafficPointInClassColor =
            display.connectedInClassColor = false;
        display.connectedColor = storedColor(0, 200, 0);
        options = {};
        pickA();
        // Compares for difference rather than for white, because the pixel of the class colour
        // case is red while its option is off.
        EXPECT_NE(at(c.pixel.x(), c.pixel.y()), c.on) << c.option << " off";
        frame.image = frame.savedImage.copy();
        c.set(t);
        pickA();
        EXPECT_EQ(at(c.pixel.x(), c.pixel.y()), c.on) << c.option << " on";
    }
}

TEST_F(HighlightTest, TheRouteIsDrawnFirstAndTheSectionOverIt) {
    display.highlightRoute = true;
    pickA();
    // kA lies on the highlighted route too, so violet would show on this row if the route were
    // painted last.
    EXPECT_EQ(at(70, 50), kSectionRed);
    EXPECT_EQ(at(70, 100), kRouteViolet);
    EXPECT_EQ(at(70, 150), kWhite); // another route
    EXPECT_TRUE(selection.routeHighlighted);
    // Drawing the route flags its records as well, which adds kB's record 2 to kA's two.
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2}));
}

TEST_F(HighlightTest, ATrafficUnitMarksItsObservationSectionApart) {
    // Kind 3 picks by traffic unit. The click is on kA, but kB belongs to the same unit and is
    // highlighted with it.
    mode.sectionKind = 3;
    display.highlightTrafficPoint = true;
    display.highlightConnected = true;
    options.previousSectionEnds = true;
    // The unit numbers 1234 and 5 are copied as "01234" followed by "00005", without a separator.
    options.copySectionOnPick = true;
    const HighlightOutcome out = pickA();
    EXPECT_EQ(at(70, 50), kSectionRed);       // the unit's other section
    EXPECT_EQ(at(70, 100), kObservationPink); // its observation section
    EXPECT_EQ(at(70, 200), kConnectionGreen); // the unit's end side: its last section's
    EXPECT_EQ(at(70, 150), kWhite);           // A's own connection is not the unit's
    EXPECT_EQ(at(100, 280), kWhite);          // no FY2010 ends for a unit
    EXPECT_TRUE(selection.sectionHighlighted);
    // Each part zero-padded to five digits.
    EXPECT_EQ(out.clipboardText, "0123400005");
    EXPECT_EQ(out.announceKind, 3);
}

TEST_F(HighlightTest, TheMultipleSelectionModeDrawsOnlyTheSection) {
    mode.multipleSelection = true;
    display.highlightRoute = display.highlightConnected = true;
    options.previousSectionEnds = true;
    // Marks by section number, with no click or link involved. The three options above are on and
    // must still have no effect in this mode.
    highlighter().markSection(kA);
    EXPECT_EQ(at(70, 50), kSectionRed);
    EXPECT_EQ(at(70, 100), kWhite);
    EXPECT_EQ(at(70, 150), kWhite);
    EXPECT_EQ(at(100, 280), kWhite);
    EXPECT_TRUE(selection.sectionHighlighted);
    EXPECT_EQ(selection.currentSection.sectionNo, kA);
}

TEST_F(HighlightTest, ASectionWithoutFY2010NumberDrawsNoEnds) {
    options.previousSectionEnds = true;
    const HighlightOutcome out = highlighter().markSection(kB);
    EXPECT_EQ(at(70, 100), kSectionRed);
    EXPECT_EQ(at(100, 280), kWhite);
    EXPECT_TRUE(out.routeKnown);
    EXPECT_EQ(out.announce, kB);
    // A section that is not on the image is still announced.
    const HighlightOutcome off = highlighter().markSection(QStringLiteral("99999999999"));
    // The number has neither a record nor a route row, so nothing is drawn and the route stays
    // unknown, yet the call completes.
    EXPECT_EQ(off.highlighted, 0);
    EXPECT_EQ(off.announce, "99999999999");
    EXPECT_FALSE(off.routeKnown);
}

TEST_F(HighlightTest, UndoPutsTheSavedImageBackExactly) {
    display.highlightRoute = display.highlightConnected = true;
    options.previousSectionEnds = true;
    pickA();
    // Without a visible change first, the equality after the undo would prove nothing.
    ASSERT_NE(frame.image, frame.savedImage);
    // Logs each call and paints a 3 x 3 corner. The recorded roads start at x = 20 and y = 50, so
    // pixel (1, 1) shows the hook's work alone.
    auto gridHook = [this](QPainter& p) {
        grid << "grid";
        p.fillRect(0, 0, 3, 3, Qt::red);
    };
    EXPECT_TRUE(clearHighlights(frame, display, gridHook, selection));
    EXPECT_EQ(frame.image, frame.savedImage);
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(selection.sectionHighlighted || selection.routeHighlighted);
    EXPECT_TRUE(grid.isEmpty()); // the mesh grid is off
    // Nothing shown: nothing to undo.
    EXPECT_FALSE(clearHighlights(frame, display, gridHook, selection));

    // With the mesh grid on it is drawn again over the saved image.
    display.showOthers = display.showMeshEdges = true;
    pickA();
    // Puts the image back without being handed the selection, unlike clearHighlights.
    restoreSavedImage(frame, display, gridHook);
    EXPECT_EQ(grid.size(), 1);
    EXPECT_EQ(at(1, 1), QColor(Qt::red));
    // The hook painted on the working image only. A grid left in the saved copy would stay after
    // the grid is switched off.
    EXPECT_EQ(frame.savedImage.pixelColor(1, 1), kWhite);
    EXPECT_EQ(at(70, 50), kWhite);
}

TEST_F(HighlightTest, ALinkPickMarksEveryRecordOfTheLink) {
    // The first link is recorded a second time for another section.
    addRecord(kD, "00010002", 50, 20, 120, 3, 8, 8);
    // Kind 5 picks single links instead of sections.
    mode = PickMode{5};
    options.observationPointMode = true;
    options.observationPoint = {kMesh, 120, 340};
    // Set beforehand so that the check below can see the link pick clear it.
    selection.markerHighlighted = true;
    const HighlightOutcome out = highlighter().markPickedLink(kMesh, "0001", "0002", 0, 70, 50);
    EXPECT_EQ(selected(), (std::vector<int>{0, 6}));
    EXPECT_EQ(at(70, 50), kSectionRed);
    EXPECT_EQ(at(170, 50), kWhite); // the section's other link
    EXPECT_TRUE(selection.sectionHighlighted);
    EXPECT_FALSE(selection.markerHighlighted);
    EXPECT_TRUE(out.linkFound);
    EXPECT_EQ(selection.pickedLink.meshCode.toString(), kMesh);
    EXPECT_EQ(selection.pickedLink.linkNumber.toString(), "00010002");
    // Both records of the link are marked, but the section is taken from the clicked record 0 and
    // not from the added one, which belongs to kD.
    EXPECT_EQ(selection.pickedLink.sectionNo.toString(), kA);
    EXPECT_EQ(out.clipboardText, "533946\t0001\t0002\t120\t340");
    EXPECT_EQ(out.announce, kA);
    // The kind is 1 although the mode is 5, because what is announced is a section number.
    EXPECT_EQ(out.announceKind, 1);

    // A link missing from DRM_22 is marked, but nothing more.
    frame.image = frame.savedImage.copy();
    const HighlightOutcome missing =
        highlighter().markPickedLink(kMesh, "0002", "0003", 1, 170, 50);
    EXPECT_EQ(at(170, 50), kSectionRed);
    EXPECT_FALSE(missing.linkFound);
    EXPECT_TRUE(missing.announce.isEmpty());
}

TEST_F(HighlightTest, AFoundLinkIsMarkedInThePickedStyleAndAChosenRowFiveWideInItsColour) {
    // Rows of `color` in column x around y.
    const auto thickness = [this](int x, int y, const QColor& color) {
        // The window spans 10 rows either way. The nearest other road is 50 rows off, so just the
        // marked line is counted.
        int rows = 0;
        for (int dy = -10; dy <= 10; ++dy)
            rows += at(x, y + dy) == color ? 1 : 0;
        return rows;
    };
    struct Case {
        const char* name;
        const char* link;
        bool asChosenRow;
        int drawn;
        QColor color;
        bool keepsLink; // pickedLink takes the mesh and link number
    };
    const Case cases[] = {
        {"found by the node search", "00020003", false, 1, kSectionRed, true},
        {"chosen in the correspondence table", "00020003", true, 1, kClassBlue, true},
        {"found but not drawn", "09990998", false, 0, kWhite, false},
        {"chosen but not drawn", "09990998", true, 0, kWhite, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame.image = frame.savedImage.copy();
        selection = SelectionState{};
        // Old values are planted so that a field left alone can be told from one overwritten or
        // emptied.
        selection.pickedLink.linkNumber.set(QStringLiteral("11112222"));
        selection.pickedLink.sectionNo.set(kB);
        const HighlightOutcome out = highlighter().markFoundLink(kMesh, c.link, c.asChosenRow);
        EXPECT_EQ(out.linkFound, c.drawn > 0);
        EXPECT_EQ(out.highlighted, c.drawn);
        EXPECT_EQ(selection.sectionHighlighted, c.drawn > 0);
        // The section is emptied even when nothing is drawn, so the planted kB must be gone in all
        // four cases.
        EXPECT_EQ(selection.pickedLink.sectionNo.toString(), c.drawn > 0 ? kA : QString());
        EXPECT_EQ(selection.pickedLink.linkNumber.toString(),
                  c.keepsLink ? QString(c.link) : QStringLiteral("11112222"));
        if (c.drawn == 0) {
            EXPECT_EQ(frame.image, frame.savedImage);
            continue;
        }
        // A chosen row has a set width of 5 pixels, while a found link follows the pickedWidth
        // setting.
        const int width = c.asChosenRow ? 5 : lineWidthToPixels(display.pickedWidth, 96);
        EXPECT_EQ(thickness(170, 50, c.color), width);
        EXPECT_EQ(at(70, 50), kWhite); // the section's other link
    }
}

TEST_F(HighlightTest, SeveralSections) {
    const QStringList list{kA, kD, kC};
    // The second argument is the last index to mark, itself included: kA gives two records and kD
    // one, which makes 3.
    EXPECT_EQ(highlighter().markSections(list, 1).highlighted, 3);
    EXPECT_EQ(at(70, 50), kSectionRed);
    EXPECT_EQ(at(70, 200), kSectionRed);
    EXPECT_EQ(at(70, 150), kWhite); // beyond the last index
    EXPECT_TRUE(selection.sectionHighlighted);
    highlighter().markSections({QStringLiteral("00000000000")}, 0);
    // The flag follows the latest call, so marking a section without records turns it off again.
    EXPECT_FALSE(selection.sectionHighlighted);
}

TEST_F(HighlightTest, AClickFarFromEveryRoadPicksNothingAndChangesNothing) {
    pickA();
    const QImage shown = frame.image.copy();
    const SelectionState before = selection;
    // Zoomed far in, away from every recorded segment by more than 99999 units.
    ViewGeometry far = g;
    // The click at pixel 200 adds another 200 / 0.05 = 4000 units to this shift.
    far.originX += 500000;
    LinkSpatialIndex index;
    index.build(frame.linkBuffer);
    MapPointer pointer;
    Viewport view = test::viewportOf(far);
    SelectionState untouched; // no highlight shown: the press restores nothing
    const QSize w(1000, 800);
    const PressOutcome press =
        pointer.pressAt({200, 150}, Qt::LeftButton, {}, false, w, w, view, untouched);
    ASSERT_EQ(press.action, PressOutcome::Action::Pick);
    EXPECT_FALSE(press.restoreImage);
    // currentSection goes in by reference and is cleared before the result is known, as the check
    // at the end shows.
    const LinkPick pick =
        pickSegment(index, frame.linkBuffer, far, {200, 150}, 1, selection.currentSection);
    EXPECT_FALSE(pick.found());
    EXPECT_EQ(frame.image, shown);
    EXPECT_EQ(selection.sectionHighlighted, before.sectionHighlighted);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1}));
    // The pick clears the current section all the same.
    EXPECT_FALSE(selection.currentSection.valid);
    // The candidate list for kind 1 ends with an empty entry, which is all that remains when no
    // section is near.
    EXPECT_EQ(pick.memoLines, QStringList{QString()});
}

} // namespace
} // namespace m27
