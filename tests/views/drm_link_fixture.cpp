/*
 * Builds one small set of road links, nodes, area names and section links and hands the same store
 * to every caller. The first call of drmLinkStore() passes fill to filledDatabases, and fill
 * writes the rows through appendRow and addLink. The tables refer to each other by mesh code and
 * node code, so a node renamed in one table must be renamed in the others too.
 */
#include "drm_link_fixture.h"

#include "test_databases.h"

#include <memory>

namespace m27::test {

namespace {

// The row goes under kLinkedSection whatever the arguments; suffix01 alone decides whether it
// belongs to the listed suffix pair. upDown is 1 for up and 2 for down, and order counts
// separately within each direction.
void addLink(TableStore& store, const char* suffix01, int upDown, int order, const char* node1,
             const char* node2, const char* inflow, const char* outflow, const char* division) {
    appendRow(store, "SCTDRMTBL",
              {{"SCT_NO", kLinkedSection},
               {"SCT_NO10", "0"},
               {"SCT_NO01", suffix01},
               {"M2_CODE", kLinkMesh},
               {"UPDW", upDown},
               {"LINKJUN", order},
               {"ND_1", node1},
               {"ND_2", node2},
               {"SND_1", inflow},
               {"SND_2", outflow},
               {"DIVI", division}});
}

void fill(TableStore& store) {
    appendRow(store, "DRM_22",
              {{"M2_CODE", kLinkMesh},
               {"ND_1", "1234"},
               {"ND_2", "5678"},
               {"LINK_LEN", 85},
               {"LINK_CLASS", 2},
               {"LINK_TSUKO_CD", 1},
               {"KISEI_CD", 4},
               {"KISEI_JOKEN_CD", 0},
               {"MRSN_KNR_CD", 4},
               {"MRSN_DR_CD", 3},
               {"MRSN_RSN_NO", 15},
               {"BORD", 13101}});
    appendRow(store, "DRM_22",
              {{"M2_CODE", kLinkMesh},
               {"ND_1", "Z001"},
               {"ND_2", "Z002"},
               {"LINK_LEN", 40},
               {"LINK_CLASS", 1},
               {"LINK_TSUKO_CD", 1},
               {"KISEI_CD", 1},
               {"KISEI_JOKEN_CD", 1},
               {"MRSN_KNR_CD", 5},
               {"MRSN_DR_CD", 8},
               {"MRSN_RSN_NO", 7},
               {"BORD", 123}});
    appendRow(store, "DRM_22",
              {{"M2_CODE", kLinkMesh},
               {"ND_1", "0001"},
               {"ND_2", "0002"},
               {"LINK_LEN", 123456},
               {"LINK_CLASS", 9},
               {"LINK_TSUKO_CD", 7},
               {"KISEI_CD", 8},
               {"KISEI_JOKEN_CD", 8},
               {"MRSN_KNR_CD", 8},
               {"MRSN_DR_CD", 9},
               {"MRSN_RSN_NO", 12345},
               {"BORD", 13101}});
    appendRow(store, "CDSKTS", {{"SKTS_CD", "13101"}, {"SKTSNAME", "千代田区"}});
    // The keys here are five-character text while BORD is a number. Area 123 becomes 00123 when
    // padded, one below this row, so a lookup that accepts the nearest key instead of an equal one
    // would show this name.
    appendRow(store, "CDSKTS", {{"SKTS_CD", "00124"}, {"SKTSNAME", "隣の区"}});

    appendRow(store, "DRM_21",
              {{"M2_CODE", kLinkMesh}, {"ND", "1234"}, {"ND_X", 100}, {"ND_Y", 200}});
    appendRow(store, "DRM_21",
              {{"M2_CODE", kLinkMesh}, {"ND", "5678"}, {"ND_X", 300}, {"ND_Y", 400}});
    appendRow(store, "DRM_21",
              {{"M2_CODE", kLinkMesh}, {"ND", "1000"}, {"ND_X", 50}, {"ND_Y", 60}});

    for (const QString& section : {kLinkedSection, kUnlinkedSection})
        appendRow(store, "CMH27SERCH", {{"SCT_NO", section}, {"SCT_NO10", "0"}, {"SCT_NO01", "1"}});
    // Stored out of order: the grid places each link by its order.
    addLink(store, "1", 2, 2, "1000", "5678", "0000", "0000", "0");
    addLink(store, "1", 1, 3, "9999", "1000", "5678", "0000", "0");
    addLink(store, "1", 1, 1, "1234", "5678", "1000", "5679", "1");
    // The same two nodes as the DRM_22 link 1234-5678, but reversed: a search for 5678 as ND_1
    // finds no row there.
    addLink(store, "1", 2, 1, "5678", "1234", "0000", "1000", "2");
    addLink(store, "1", 1, 2, "5678", "9999", "1234", "0000", "0");
    // Section number and SCT_NO10 agree with the linked section; only SCT_NO01 differs, so a
    // reader that ignores it would get a fourth up link.
    addLink(store, "2", 1, 4, "1111", "2222", "0000", "0000", "0");
}

} // namespace

const TableStore& drmLinkStore() {
    // The static owner keeps the store alive until the program ends, so the returned reference
    // stays valid between tests.
    static const std::unique_ptr<FilledDatabases> fixture = filledDatabases(fill);
    return fixture->store;
}

} // namespace m27::test
