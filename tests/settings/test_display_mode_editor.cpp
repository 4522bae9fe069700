/*
 * Checks how display settings are edited: width-list entries turned into stored widths and back,
 * then an editor that works on a copy of the record. load() fills the working copy from
 * settings_.display, apply() carries it back into that record, and save() also writes the settings
 * file. The fixture tests start from file text given to load() and read the result back with
 * reread(), while the plain tests build an AppSettings in memory. working() gives a reference, so
 * tests write fields directly and call the editor's setters where one switch must move others.
 */
#include "display_settings_file.h"
#include "settings/display_mode_editor.h"

#include <gtest/gtest.h>

using namespace m27;

namespace {

// A record far from the defaults in the fields the tests look at.
const QByteArray kStoredFile = "[DSP_SET]\r\nBGC=255\r\nDR3=65280\r\nLINWID=50\r\n"
                               "[DSP_MOD]\r\nCRIN=1\r\nCRIN18=3\r\nCRIN12=0\r\nCRIN05=7\r\n"
                               "[ZEV]\r\nCHKNoCEN=1\r\nCHKMESH=1\r\nCHKCopy=0\r\n";

// Only gives the fixture the name under which its tests are listed; load(), settings_, messages_
// and the file helpers come from the base.
class DisplayModeEditing : public test::DisplaySettingsFile {};

} // namespace

// Entry n stands for (n + 1) * 25. The way back is width / 25 - 1 in whole numbers, with -1 for a
// width that the list does not cover.
TEST(DisplayWidthList, EntriesStandForMultiplesOf25) {
    EXPECT_EQ(widthOfEntry(2), 75); // the third entry, "3 pt"
    EXPECT_EQ(widthOfEntry(0), 25);
    struct Case {
        int width, entries, entry;
    };
    // The same width can be in one list and outside the other: 275 gives entry 10, past the road
    // list, which ends at 9, but inside the highlight list, which ends at 14. A width of 24 is
    // below the first step and is not rounded up to entry 0.
    for (const Case& c : {
             Case{50, kRoadWidthEntries, 1},
             Case{25, kRoadWidthEntries, 0},
             Case{250, kRoadWidthEntries, 9},
             Case{60, kRoadWidthEntries, 1}, // between steps: the lower entry
             Case{275, kRoadWidthEntries, -1},
             Case{275, kHighlightWidthEntries, 10},
             Case{375, kHighlightWidthEntries, 14},
             Case{400, kHighlightWidthEntries, -1},
             Case{24, kRoadWidthEntries, -1},
             Case{0, kRoadWidthEntries, -1},
             Case{-25, kRoadWidthEntries, -1},
         }) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(entryOfWidth(c.width, c.entries), c.entry);
    }
}

TEST_F(DisplayModeEditing, LoadingSetsATileKindOutsideTheBandsToStandardInTheRecord) {
    load(kStoredFile);
    // Reading the file keeps the stored 0, so the correction seen below is the work of
    // editor.load() and not of the settings reader.
    ASSERT_EQ(settings_.display.tileKindZoom12, 0);
    DisplayModeEditor editor(settings_);
    editor.load();
    EXPECT_EQ(editor.working().tileKindZoom12, 1);
    EXPECT_EQ(settings_.display.tileKindZoom12, 1); // the map draws with it from now on
    // CRIN05=7 in the file is above the accepted kinds and ends as 1, just as the 0 did.
    EXPECT_EQ(settings_.display.tileKindZoom05, 1);
    EXPECT_EQ(settings_.display.tileKindZoom18, 3);
    EXPECT_EQ(editor.working().tileKindZoom18, 3);
    EXPECT_EQ(editor.working().backgroundColor, 255);
    // DR3=65280 is 255 * 256: red is the lowest byte of a stored colour, green the next one and
    // blue the third.
    EXPECT_EQ(editor.working().roadClassColors[3], storedColor(0, 255, 0));
}

TEST_F(DisplayModeEditing, EditsReachTheRecordOnlyWhenApplied) {
    load(kStoredFile);
    // The bytes before any edit, compared again after apply() to show that it leaves the file
    // alone.
    const QByteArray file = fileBytes();
    DisplayModeEditor editor(settings_);
    editor.load();
    editor.working().roadClassColors[3] = storedColor(1, 2, 3);
    editor.working().roadLineWidth = widthOfEntry(2);
    EXPECT_EQ(settings_.display.roadClassColors[3], storedColor(0, 255, 0));

    editor.apply();
    EXPECT_EQ(settings_.display.roadClassColors[3], storedColor(1, 2, 3));
    EXPECT_EQ(settings_.display.roadLineWidth, 75);
    EXPECT_EQ(fileBytes(), file);

    ASSERT_TRUE(editor.save());
    // Reads the file anew, so these values can only come from what save() wrote and not from the
    // record in memory.
    const AppSettings saved = reread();
    EXPECT_EQ(saved.display.roadClassColors[3], storedColor(1, 2, 3));
    EXPECT_EQ(saved.display.roadLineWidth, 75);
    EXPECT_EQ(messages_.count(), 0);
}

TEST_F(DisplayModeEditing, DefaultsFillTheWorkingCopyAndLeaveTheRecord) {
    load("[DEBUG]\r\nUSERID=1\r\n" + kStoredFile);
    // A colour set only here, so a reset that took its values from anywhere but
    // settings_.displayDefaults would fail.
    settings_.displayDefaults.backgroundColor = storedColor(9, 9, 9);
    // Copied before editor.load(), so it still has the tile kinds 0 and 7 from the file; the end
    // of the test sets both to 1 before it compares.
    const DisplaySettings record = settings_.display;
    DisplayModeEditor editor(settings_);
    editor.load();
    editor.resetToDefaults();

    // The two are fully equal because these defaults already have the in-house options and the
    // tiles off; the next test covers defaults that have them on.
    EXPECT_EQ(editor.working(), settings_.displayDefaults);
    EXPECT_EQ(editor.working().backgroundColor, storedColor(9, 9, 9));
    EXPECT_FALSE(editor.working().showWebTiles);
    for (int kind : {editor.working().tileKindZoom18, editor.working().tileKindZoom12,
                     editor.working().tileKindZoom05})
        EXPECT_EQ(kind, 1);
    EXPECT_FALSE(editor.working().showMeshCodes);
    EXPECT_FALSE(editor.working().copySectionOnPick);
    EXPECT_FALSE(editor.working().unassignedRoutesOnly);
    EXPECT_FALSE(editor.working().showNationalRouteNumbers);
    EXPECT_FALSE(editor.working().colorAddedLinks);
    EXPECT_EQ(settings_.display.tileKindZoom12, 1); // corrected by the load
    DisplaySettings corrected = record;
    corrected.tileKindZoom12 = 1;
    corrected.tileKindZoom05 = 1;
    EXPECT_EQ(settings_.display, corrected);
}

TEST_F(DisplayModeEditing, DefaultsTurnTheInHouseOptionsAndTilesOffEvenWhenTheDefaultsHoldThem) {
    load(kStoredFile);
    settings_.displayDefaults.showMeshCodes = true;
    settings_.displayDefaults.copySectionOnPick = true;
    settings_.displayDefaults.showWebTiles = true;
    // Kind 2 must come back as 1: the reset puts the tile kind to standard whatever the defaults
    // hold.
    settings_.displayDefaults.tileKindZoom15 = 2;
    DisplayModeEditor editor(settings_);
    // No load() is needed first, as the reset fills the working copy from the defaults.
    editor.resetToDefaults();
    EXPECT_FALSE(editor.working().showMeshCodes);
    EXPECT_FALSE(editor.working().copySectionOnPick);
    EXPECT_FALSE(editor.working().showWebTiles);
    EXPECT_EQ(editor.working().tileKindZoom15, 1);
}

TEST_F(DisplayModeEditing, InHouseOptionsAreSavedOnlyInInHouseMode) {
    for (bool inHouse : {false, true}) {
        SCOPED_TRACE(inHouse);
        // The parentheses matter: + binds tighter than ?:, so without them the in-house text would
        // go in without the stored file behind it.
        load((inHouse ? "[DEBUG]\r\nUSERID=1\r\n" : "[DEBUG]\r\nUSERID=0\r\n") + kStoredFile);
        // Kept to compare the whole section after saving, which also catches a change to CHKNoCEN,
        // a key that no edit here touches.
        const QStringList before = sectionLines(QStringLiteral("ZEV"));
        DisplayModeEditor editor(settings_);
        editor.load();
        // The file has CHKMESH=1 and CHKCopy=0, so both edits turn the stored value round and a
        // written option can be told from a kept one.
        editor.working().showMeshCodes = false;
        editor.working().copySectionOnPick = true;
        // An ordinary field edited along with them: 50 becoming 125 in the file proves that save()
        // did write in both modes.
        editor.working().roadLineWidth = 125;
        ASSERT_TRUE(editor.save());

        // Applied in either mode: the map draws with them until the end.
        EXPECT_FALSE(settings_.display.showMeshCodes);
        EXPECT_TRUE(settings_.display.copySectionOnPick);
        const AppSettings saved = reread();
        EXPECT_EQ(saved.display.roadLineWidth, 125);
        if (inHouse) {
            EXPECT_FALSE(saved.display.showMeshCodes);
            EXPECT_TRUE(saved.display.copySectionOnPick);
        } else {
            EXPECT_EQ(sectionLines(QStringLiteral("ZEV")), before);
            EXPECT_TRUE(saved.display.showMeshCodes);
            EXPECT_FALSE(saved.display.copySectionOnPick);
        }
    }
}

// The rule is that railway names and stations are on only while the railways are. Switching either
// on pulls the railways on, and switching the railways off drops both; the opposite steps change
// nothing else.
TEST_F(DisplayModeEditing, RailwayNamesAndStationsGoWithTheRailways) {
    // Each case starts from the railways, railway names and stations as given
    // and the other kinds of both groups as given in `others`.
    struct State {
        bool railways, names, stations;
    };
    enum class Step { RailwaysOff, RailwaysOn, NamesOn, NamesOff, StationsOn, StationsOff };
    struct Case {
        const char* what;
        State start;
        Step step;
        State end;
    };
    for (const Case& c : {
             Case{"railways off takes both off",
                  {true, true, true},
                  Step::RailwaysOff,
                  {false, false, false}},
             Case{"railways on adds no names",
                  {false, false, false},
                  Step::RailwaysOn,
                  {true, false, false}},
             Case{"railway names on take the railways on",
                  {false, false, false},
                  Step::NamesOn,
                  {true, true, false}},
             Case{"stations on take the railways on",
                  {false, false, false},
                  Step::StationsOn,
                  {true, false, true}},
             Case{"names off keep the railways",
                  {true, true, true},
                  Step::NamesOff,
                  {true, false, true}},
             Case{"stations off keep the railways",
                  {true, false, true},
                  Step::StationsOff,
                  {true, false, false}},
         }) {
        SCOPED_TRACE(c.what);
        AppSettings settings;
        DisplayModeEditor editor(settings);
        DisplaySettings& w = editor.working();
        // The start state is written through the reference, past the setters, so it is exactly the
        // one in the table. The other kinds start on, so one that is wrongly switched off shows up
        // in the loops at the end.
        w.showPlaceNameKind.fill(true);
        w.showFacilityNameKind.fill(true);
        w.showRailways = c.start.railways;
        w.showPlaceNameKind[kRailwayNameKind] = c.start.names;
        w.showFacilityNameKind[kRailwayStationKind] = c.start.stations;
        switch (c.step) {
        case Step::RailwaysOff:
            editor.setRailways(false);
            break;
        case Step::RailwaysOn:
            editor.setRailways(true);
            break;
        case Step::NamesOn:
            editor.setPlaceNameKind(kRailwayNameKind, true);
            break;
        case Step::NamesOff:
            editor.setPlaceNameKind(kRailwayNameKind, false);
            break;
        case Step::StationsOn:
            editor.setFacilityNameKind(kRailwayStationKind, true);
            break;
        case Step::StationsOff:
            editor.setFacilityNameKind(kRailwayStationKind, false);
            break;
        }
        EXPECT_EQ(w.showRailways, c.end.railways);
        EXPECT_EQ(w.showPlaceNameKind[kRailwayNameKind], c.end.names);
        EXPECT_EQ(w.showFacilityNameKind[kRailwayStationKind], c.end.stations);
        // No other kind moves.
        for (int kind = 0; kind < kPlaceNameKinds; ++kind)
            EXPECT_TRUE(kind == kRailwayNameKind || w.showPlaceNameKind[kind]) << kind;
        for (int kind = 0; kind < kFacilityKinds; ++kind)
            EXPECT_TRUE(kind == kRailwayStationKind || w.showFacilityNameKind[kind]) << kind;
    }
}

// The first kind alone decides: {true, false, true, ...} has it on, so the whole group goes off,
// including the mixed rest; {false, true, ...} goes on.
TEST(DisplayModeEditor, AGroupCaptionFlipsTheFirstKindAndTheOthersFollowIt) {
    struct Case {
        const char* what;
        bool place; // place names, else facility names
        // One array type serves both groups; for place names only the first kPlaceNameKinds
        // entries are used. Entries that a case leaves out are false.
        std::array<bool, kFacilityKinds> start;
        bool end;           // every kind afterwards
        bool railwaysAfter; // names off never take the railways off
    };
    for (const Case& c : {
             Case{"first place kind on: all off, the railways stay",
                  true,
                  {true, false, true, false, false, true},
                  false,
                  true},
             Case{"first place kind on, no railway names: all off",
                  true,
                  {true, true},
                  false,
                  false},
             Case{"first place kind off: all on",
                  true,
                  {false, true, true, true, true, true, true, true},
                  true,
                  true},
             Case{"all place kinds off: all on", true, {}, true, true},
             Case{"first facility kind on: all off, the railways stay",
                  false,
                  {true, true, true, true, true, true, true, true, true},
                  false,
                  true},
             Case{"first facility kind off: all on", false, {false, false, true}, true, true},
         }) {
        SCOPED_TRACE(c.what);
        AppSettings settings;
        DisplayModeEditor editor(settings);
        DisplaySettings& w = editor.working();
        // The other group stays off; the railways start as the rule has them.
        if (c.place)
            std::copy_n(c.start.begin(), kPlaceNameKinds, w.showPlaceNameKind.begin());
        else
            w.showFacilityNameKind = c.start;
        // In the first case the railway names (entry 5) are on, so the railways start on and must
        // still be on when the names have gone. In the second neither they nor the stations are
        // on, so the railways start and end off.
        w.showRailways =
            w.showPlaceNameKind[kRailwayNameKind] || w.showFacilityNameKind[kRailwayStationKind];
        if (c.place)
            editor.togglePlaceNameGroup();
        else
            editor.toggleFacilityNameGroup();
        if (c.place) {
            for (bool on : w.showPlaceNameKind)
                EXPECT_EQ(on, c.end);
            for (bool on : w.showFacilityNameKind)
                EXPECT_FALSE(on);
        } else {
            for (bool on : w.showFacilityNameKind)
                EXPECT_EQ(on, c.end);
            for (bool on : w.showPlaceNameKind)
                EXPECT_FALSE(on);
        }
        EXPECT_EQ(w.showRailways, c.railwaysAfter);
    }
}

TEST_F(DisplayModeEditing, LoadingKeepsTheRailwayRule) {
    // RAIL=0 with stations on breaks the railway rule. Loading settles it by switching the
    // railways on, not by dropping the stations.
    load("[DSP_MOD]\r\nRAIL=0\r\nSSTCHK1=1\r\n");
    DisplayModeEditor editor(settings_);
    editor.load();
    EXPECT_TRUE(editor.working().showRailways);
    EXPECT_TRUE(editor.working().showFacilityNameKind[kRailwayStationKind]);
    // Unlike the tile kinds, which load() corrects in the record at once, this change stays in the
    // working copy.
    EXPECT_FALSE(settings_.display.showRailways); // until applied
}

TEST(DisplayModeEditor, CancellingTheDetailWindowPutsBackWhatItEdited) {
    AppSettings settings;
    DisplayModeEditor editor(settings);
    DisplaySettings& w = editor.working();
    w.roadLineWidth = 100; // edited in the main window before the detail window opened
    // A copy by value; w is a reference and changes with each edit below.
    const DisplaySettings before = w;

    editor.beginDetailEdit();
    w.areaWaterColor = storedColor(1, 2, 3);
    w.placeNameFonts[2].face = QStringLiteral("ＭＳ 明朝");
    w.placeNameFonts[2].color = storedColor(200, 0, 0);
    w.placeNameFonts[2].bold = true;
    // Flipped rather than set, so the field differs from `before` whatever its default is.
    w.showMunicipalBoundaries = !w.showMunicipalBoundaries;
    w.placeNameLevel = 4;
    editor.setRailways(true);
    editor.setFacilityNameKind(kRailwayStationKind, true);
    editor.cancelDetailEdit();
    EXPECT_EQ(w, before);

    // Accepted edits stay; a later cancel returns to the later opening.
    editor.beginDetailEdit();
    w.kilometrePostFont.size = 14;
    // Another begin without a cancel makes the present state the new point of return: 14 is kept
    // and only the 20 set after it is undone.
    editor.beginDetailEdit();
    w.kilometrePostFont.size = 20;
    editor.cancelDetailEdit();
    EXPECT_EQ(w.kilometrePostFont.size, 14);
}
