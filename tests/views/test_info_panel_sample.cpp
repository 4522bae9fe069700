// The info panel over generated census data: every section of the unit table
// shows its own numbers, and each survey unit it belongs to can be shown.
#include "core/text_number.h"
#include "data/section_kind.h"
#include "data/section_number.h"
#include "data/table_store.h"
#include "sample/sample_generator.h"
#include "test_databases.h"
#include "views/info_panel_model.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace m27;

namespace {

// Generates the sample data once for the whole suite and shares the open store between its tests,
// which should therefore only read from it.
class InfoPanelSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        sample::SampleOptions options;
        options.outDir = dir_->path();
        ASSERT_TRUE(sample::generateSample(options).ok);
        store_ = std::make_unique<TableStore>();
        ASSERT_TRUE(test::openProgramTree(*store_, dir_->path()).ok);
    }
    static void TearDownTestSuite() {
        // The store goes first so that its files are closed before the temporary folder is
        // deleted; open files can keep a folder from being removed on Windows.
        store_.reset();
        dir_.reset();
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static std::unique_ptr<TableStore> store_;
};

// Static members need a definition outside the class. They start as null and are filled in
// SetUpTestSuite.
std::unique_ptr<QTemporaryDir> InfoPanelSample::dir_;
std::unique_ptr<TableStore> InfoPanelSample::store_;

} // namespace

TEST_F(InfoPanelSample, SectionsAndTheirUnitsShowTheirOwnNumbers) {
    int sections = 0;
    int traffic = 0;
    store_->walkFrom(QStringLiteral("CMH27ALL"), {}, {}, [&](const TableRow& all) {
        const QString sectionNumber = all.text(QStringLiteral("A01"));
        SCOPED_TRACE(sectionNumber.toStdString());
        const InfoPanelContent c = lookUpSection(*store_, sectionNumber, kBasicSection);
        EXPECT_TRUE(c.found);
        EXPECT_EQ(c.text(InfoLabel::SectionNumber), sectionNumber);
        EXPECT_TRUE(c.text(InfoLabel::FullSectionNumber)
                        .startsWith(sectionPrefecturePart(sectionNumber) + u'-'));
        EXPECT_EQ(c.text(InfoLabel::SectionLength),
                  info_panel_format::sectionLength(all.integer(QStringLiteral("A11"))));
        EXPECT_EQ(c.text(InfoLabel::TrafficVolumeUnit),
                  unitNumberText(unitOfRow(all, kTrafficVolumeUnit)));

        const std::optional<TableRow> censusRow =
            store_->find(QStringLiteral("CMH27KAS"), {sectionNumber});
        // The callback returns a bool, and the ASSERT macros work only in functions returning
        // void, so a missing row is reported here and the condition below guards the access.
        EXPECT_TRUE(censusRow.has_value());
        // Volumes are expected only if C04 is above 0 and a 12-hour volume is stored; C04 "2" then
        // makes the text italic.
        if (censusRow && readInt(censusRow->text(QStringLiteral("C04"))) > 0 &&
            !censusRow->text(QStringLiteral("C_A3_11")).isEmpty()) {
            ++traffic;
            EXPECT_FALSE(c.text(InfoLabel::Volume12h).isEmpty());
            EXPECT_EQ(c.italic(InfoLabel::Volume12h),
                      censusRow->text(QStringLiteral("C04")) == "2");
        }

        // Counts through the survey kinds, so it relies on their constants being consecutive, from
        // road condition to travel speed.
        for (int kind = kRoadConditionUnit; kind <= kTravelSpeedUnit; ++kind) {
            const UnitNumber unit = unitOfRow(all, kind);
            // A default unit number means that the section belongs to no unit of this kind, so
            // there is nothing to look up.
            if (unit == UnitNumber{})
                continue;
            const InfoPanelContent u = lookUpSection(*store_, sectionNumber, kind);
            EXPECT_TRUE(u.found) << "kind " << kind;
            const InfoLabel own = kind == kRoadConditionUnit   ? InfoLabel::RoadConditionUnit
                                  : kind == kTrafficVolumeUnit ? InfoLabel::TrafficVolumeUnit
                                                               : InfoLabel::TravelSpeedUnit;
            EXPECT_EQ(u.text(own), unitNumberText(unit));
            EXPECT_TRUE(u.text(InfoLabel::SectionNumber).isEmpty());
            EXPECT_FALSE(u.text(InfoLabel::RouteName).isEmpty());
        }
        // Going on while the count is below 200 ends the walk at the 200th section, which limits
        // the running time.
        return ++sections < 200;
    });
    // Without these two checks an empty table, or data without any volumes, would pass unnoticed
    // because the checks inside the walk would never run.
    EXPECT_GT(sections, 10);
    EXPECT_GT(traffic, 0);
}
