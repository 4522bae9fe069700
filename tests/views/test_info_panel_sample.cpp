// The info panel over generated census data: every section of the unit table
// shows its own numbers, and each survey unit it belongs to can be shown.
#include "core/text_number.h"
#include "data/section_kind.h"
#include "data/section_number.h"
#include "data/table_store.h"
#include "sample/sample_generator.h"
#include "views/info_panel_model.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace m27;

namespace {

class InfoPanelSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<QTemporaryDir>();
        sample::SampleOptions options;
        options.outDir = dir_->path();
        ASSERT_TRUE(sample::generateSample(options).ok);
        store_ = std::make_unique<TableStore>();
        ASSERT_TRUE(store_
                        ->open(QDir(dir_->path()).filePath("H27Data"),
                               QDir(dir_->path()).filePath("Bin/TBData"))
                        .ok);
    }
    static void TearDownTestSuite() {
        store_.reset();
        dir_.reset();
    }

    static std::unique_ptr<QTemporaryDir> dir_;
    static std::unique_ptr<TableStore> store_;
};

std::unique_ptr<QTemporaryDir> InfoPanelSample::dir_;
std::unique_ptr<TableStore> InfoPanelSample::store_;

} // namespace

TEST_F(InfoPanelSample, SectionsAndTheirUnitsShowTheirOwnNumbers) {
    int sections = 0;
    int traffic = 0;
    store_->walkFrom(QStringLiteral("CMH27ALL"), {}, {}, [&](const TableRow& all) {
        const QString sctNo = all.text(QStringLiteral("A01"));
        SCOPED_TRACE(sctNo.toStdString());
        const InfoPanelContent c = SCREEN_RIGHT_DATASHOW_CONTROL(*store_, sctNo, kBasicSection);
        EXPECT_TRUE(c.found);
        EXPECT_EQ(c.text(InfoLabel::A01), sctNo);
        EXPECT_TRUE(c.text(InfoLabel::A01_WK).startsWith(sectionPrefecturePart(sctNo) + u'-'));
        EXPECT_EQ(c.text(InfoLabel::A11),
                  info_panel_format::sectionLength(all.integer(QStringLiteral("A11"))));
        EXPECT_EQ(c.text(InfoLabel::C01), unitNumberText(unitOfRow(all, kTrafficVolumeUnit)));

        const std::optional<TableRow> kas = store_->find(QStringLiteral("CMH27KAS"), {sctNo});
        EXPECT_TRUE(kas.has_value());
        if (kas && FUNC_STR_INT(kas->text(QStringLiteral("C04"))) > 0 &&
            !kas->text(QStringLiteral("C_A3_11")).isEmpty()) {
            ++traffic;
            EXPECT_FALSE(c.text(InfoLabel::C_A11).isEmpty());
            EXPECT_EQ(c.italic(InfoLabel::C_A11), kas->text(QStringLiteral("C04")) == "2");
        }

        for (int kind = kRoadConditionUnit; kind <= kTravelSpeedUnit; ++kind) {
            const UnitNumber unit = unitOfRow(all, kind);
            if (unit == UnitNumber{})
                continue;
            const InfoPanelContent u = SCREEN_RIGHT_DATASHOW_CONTROL(*store_, sctNo, kind);
            EXPECT_TRUE(u.found) << "kind " << kind;
            const InfoLabel own = kind == kRoadConditionUnit   ? InfoLabel::B01
                                  : kind == kTrafficVolumeUnit ? InfoLabel::C01
                                                               : InfoLabel::D01;
            EXPECT_EQ(u.text(own), unitNumberText(unit));
            EXPECT_TRUE(u.text(InfoLabel::A01).isEmpty());
            EXPECT_FALSE(u.text(InfoLabel::F11).isEmpty());
        }
        return ++sections < 200;
    });
    EXPECT_GT(sections, 10);
    EXPECT_GT(traffic, 0);
}
