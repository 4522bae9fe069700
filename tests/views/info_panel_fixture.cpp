#include "info_panel_fixture.h"

#include "data/schema_creation.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace m27::test {

namespace {

struct Fixture {
    QTemporaryDir dir;
    TableStore store;
};

void add(TableStore& store, const QString& table, const FieldValues& values) {
    const WriteResult result = store.append(table, values);
    if (!result.ok)
        ADD_FAILURE() << table.toStdString() << ": " << result.error.toStdString();
}

void fill(TableStore& store) {
    // The unit table (CMH27ALL).
    add(store, "CMH27ALL",
        {{"A01", kPanelSection},
         {"A05", 1},
         {"A06", 3},
         {"A07", 15},
         {"A08", 1},
         {"A10_1_3", "13100010000"},
         {"A10_2_3", "13100010020"},
         {"A11", 123},
         {"A01_H22", "13100010005"},
         {"B01", kPanelUnitFirst},
         {"B02", kPanelRoadUnit},
         {"C01", kPanelUnitFirst},
         {"C02", kPanelTrafficUnit},
         {"D01", kPanelUnitFirst},
         {"D02", kPanelSpeedUnit},
         {"B13", "4"},
         {"B23", 2},
         {"D06_1_1", 456},
         {"D06_1_2", 0},
         {"D06_2_1", 1000},
         {"D06_2_2", 5},
         {"F11", "国道十五号"}});
    add(store, "CMH27ALL",
        {{"A01", kPanelSecond},
         {"A05", 1},
         {"A06", 3},
         {"A07", 20},
         {"A08", 2},
         {"A10_1_3", "13100010010"},
         {"A10_2_3", "13100010030"},
         {"A11", 7},
         {"A01_H22", ""},
         {"B01", kPanelUnitFirst},
         {"B02", kPanelRoadUnit},
         {"C01", kPanelUnitFirst},
         {"C02", kPanelTrafficUnit},
         {"D01", kPanelUnitFirst},
         {"D02", kPanelSpeedUnit2},
         {"B13", ""},
         {"B23", 9},
         {"D06_1_1", 300},
         {"D06_1_2", 310},
         {"D06_2_1", 0},
         {"D06_2_2", -5},
         {"F11", "国道二十号"}});

    // The census table (CMH27KAS).
    add(store, "CMH27KAS",
        {{"A01", kPanelSection},
         {"A01_10", "0"},
         {"A01_01", "1"},
         {"A06", 3},
         {"A07", 15},
         {"A08", 1},
         {"F11", "国道十五号"},
         {"A10_1_3", "13100010000"},
         {"A10_1_4", "起点道路"},
         {"A10_2_3", "13100010020"},
         {"A10_2_4", "次の区間"},
         {"B01", kPanelUnitFirst},
         {"B02", kPanelRoadUnit},
         {"C01", kPanelUnitFirst},
         {"C02", kPanelTrafficUnit},
         {"D01", kPanelUnitFirst},
         {"D02", kPanelSpeedUnit},
         {"E10", "1.25"},
         {"B17", "2.25"},
         {"B18", ""},
         {"C04", "2"},
         {"C05", "1"},
         {"F14", "千代田区大手町"},
         {"C_A3_11", "12345"},
         {"C_D3_11", "1234567"},
         {"D05_1_1", "1"},
         {"D05_1_2", "2"},
         {"D05_2_1", ""},
         {"D05_2_2", "3"}});
    add(store, "CMH27KAS",
        {{"A01", kPanelSecond},
         {"A01_10", "1"},
         {"A01_01", "0"},
         {"A06", 3},
         {"A07", 20},
         {"A08", 2},
         {"F11", "国道二十号"},
         {"A10_1_3", "13100010010"},
         {"A10_1_4", "前の区間"},
         {"A10_2_3", "13100010030"},
         {"A10_2_4", "終点道路"},
         {"B01", kPanelUnitFirst},
         {"B02", kPanelRoadUnit},
         {"C01", kPanelUnitFirst},
         {"C02", kPanelTrafficUnit},
         {"D01", kPanelUnitFirst},
         {"D02", kPanelSpeedUnit2},
         {"E10", "0.80"},
         {"B17", "abc"},
         {"B18", " 10"},
         {"C04", "0"},
         {"C05", "1"},
         {"F14", "港区"},
         {"C_A3_11", "777"},
         {"C_D3_11", "888"},
         {"D05_1_1", "2"},
         {"D05_1_2", "1"},
         {"D05_2_1", "1"},
         {"D05_2_2", "1"}});
    add(store, "CMH27KAS", {{"A01", kPanelNoUnitRow}, {"E10", "2.00"}, {"C04", "1"}});

    // The section directory.
    struct Directory {
        QString sectionNumber;
        qint32 road, traffic, speed;
    };
    const Directory directory[] = {
        {kPanelSection, kPanelRoadUnit, kPanelTrafficUnit, kPanelSpeedUnit},
        {kPanelSecond, kPanelRoadUnit, kPanelTrafficUnit, kPanelSpeedUnit2},
        {kPanelNoUnitRow, 999, 999, 999},
    };
    for (const Directory& d : directory) {
        add(store, "CMH27SERCH",
            {{"SCT_NO", d.sectionNumber},
             {"PREF", 13},
             {"DR_CD", 1},
             {"RSN_NO", 1},
             {"B01", kPanelUnitFirst},
             {"B02", d.road},
             {"C01", kPanelUnitFirst},
             {"C02", d.traffic},
             {"D01", kPanelUnitFirst},
             {"D02", d.speed}});
    }

    struct Code {
        int item;
        int code;
        const char* text;
    };
    const Code codes[] = {
        {10601, 3, "一般国道"}, {10801, 1, "国"},         {10801, 2, "都道府県"},
        {22304, 2, "商業地域"}, {30501, 1, "12時間観測"},
    };
    for (const Code& code : codes) {
        add(store, "CDITEM",
            {{"IT_ID", code.item},
             {"IT_CODE", code.code},
             {"IT_CONT", QString::fromUtf8(code.text)}});
    }
}

} // namespace

const TableStore& infoPanelStore() {
    static std::unique_ptr<Fixture> fixture = [] {
        auto f = std::make_unique<Fixture>();
        QString error;
        if (!createTableDatabase(TableStore::dataDatabasePath(f->dir.path()),
                                 TableDatabase::DataFolder, &error) ||
            !createTableDatabase(TableStore::userDatabasePath(f->dir.path()),
                                 TableDatabase::UserFolder, &error))
            ADD_FAILURE() << error.toStdString();
        StoreOpenOptions options;
        options.writableDataFolder = true;
        const StoreOpenResult opened = f->store.open(f->dir.path(), f->dir.path(), options);
        if (!opened.ok)
            ADD_FAILURE() << opened.error.toStdString();
        f->store.transaction(TableDatabase::DataFolder, [&] {
            fill(f->store);
            return true;
        });
        return f;
    }();
    return fixture->store;
}

} // namespace m27::test
