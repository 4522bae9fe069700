/*
 * Builds the definitions of the data-folder and user-folder tables and turns a definition into the
 * SQL that creates it. Small helpers join field lists in column order, and two builders feed one
 * list, made on first use and constant afterwards, into which findTable returns pointers.
 * createStatements gives the CREATE TABLE first and its indexes after it, so its statements must
 * be run in the order given. The name lists for opening tables are written out apart from the
 * definitions, so a table added to a builder does not appear in them by itself.
 */
#include "data/table_schema.h"

namespace m27 {

namespace {

// A length of 0 means no fixed width: sqlTypeName then declares plain TEXT, while 11 gives
// TEXT(11).
FieldDef text(const char* name, int length = 0) {
    return {QString::fromLatin1(name), FieldType::Text, length};
}
FieldDef integer(const char* name) {
    return {QString::fromLatin1(name), FieldType::Integer, 0};
}
FieldDef real(const char* name) {
    return {QString::fromLatin1(name), FieldType::Real, 0};
}
FieldDef boolean(const char* name) {
    return {QString::fromLatin1(name), FieldType::Boolean, 0};
}
FieldDef dateTime(const char* name) {
    return {QString::fromLatin1(name), FieldType::DateTime, 0};
}
FieldDef blob(const char* name) {
    return {QString::fromLatin1(name), FieldType::Blob, 0};
}

using Fields = std::vector<FieldDef>;

// Joins two lists in order, so that a definition reads from left to right as its columns lie in
// the table. The left list is taken by value and extended, which leaves the caller's own list as
// it was.
template <typename T> std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Shape point pairs "X01", "Y01", "X02", ... alternating, as the shape rows
// store them.
Fields pointPairs(int count) {
    Fields fields;
    for (int n = 1; n <= count; ++n) {
        // Numbers are padded to two digits, so a count of 2 gives X01, Y01, X02, Y02. Point n
        // starts 2 * (n - 1) places after X01, which lets a reader by position step through the
        // points without looking up names.
        fields.push_back(
            {QStringLiteral("X%1").arg(n, 2, 10, QLatin1Char('0')), FieldType::Integer, 0});
        fields.push_back(
            {QStringLiteral("Y%1").arg(n, 2, 10, QLatin1Char('0')), FieldType::Integer, 0});
    }
    return fields;
}

Fields texts(std::initializer_list<const char*> names) {
    Fields fields;
    for (const char* name : names)
        fields.push_back(text(name));
    return fields;
}

Fields integers(std::initializer_list<const char*> names) {
    Fields fields;
    for (const char* name : names)
        fields.push_back(integer(name));
    return fields;
}

QStringList names(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

// Only the index's own fields are named here; createStatements adds the missing key fields when it
// writes the SQL.
IndexDef index(const char* name, std::initializer_list<const char*> fields) {
    return {QString::fromLatin1(name), names(fields)};
}

// The order of the fields becomes the column order of the stored table, so a field put in the
// middle moves every later one for code that reads by position. Every key and index field must
// also be in the field list, since the SQL names it as a column; nothing here checks that.
TableDef table(const char* name, TableDatabase database, Fields fields, QStringList key,
               bool uniqueKey = true, std::vector<IndexDef> indexes = {}) {
    TableDef def;
    def.name = QString::fromLatin1(name);
    def.database = database;
    def.fields = std::move(fields);
    def.keyFields = std::move(key);
    def.uniqueKey = uniqueKey;
    def.indexes = std::move(indexes);
    return def;
}

constexpr TableDatabase kDataFolder = TableDatabase::DataFolder;
constexpr TableDatabase kUserFolder = TableDatabase::UserFolder;
// Passed as uniqueKey, this makes the key an ordinary index. A PRIMARY KEY would refuse the second
// row with the same key values, such as the further rows of one base-map shape.
constexpr bool kRepeatedKeys = false; // several rows may share one key

// The three survey units of a section, each a pair of integers.
Fields unitFields() {
    return integers({"B01", "B02", "C01", "C02", "D01", "D02"});
}

std::vector<IndexDef> unitIndexes() {
    // Usable only for a table that also takes unitFields(), because the indexes name those
    // columns. Several tables share these three index names, and storedIndexName keeps them apart
    // in the database.
    return {index("IDX_DORKKN", {"B01", "B02"}), index("IDX_TRFKKN", {"C01", "C02"}),
            index("IDX_SPDKKN", {"D01", "D02"})};
}

// The section-end tables of the four section kinds share this shape.
TableDef sectionEndTable(const char* name) {
    // SCT_NO is not part of the key, so rows of different sections can stand under the same
    // M2_CODE, ND_1 and ND_2. That is why the key may repeat.
    return table(name, kDataFolder,
                 {text("M2_CODE", 6), text("ND_1", 4), text("ND_2", 4), text("SCT_NO", 11),
                  integer("ORG"), integer("DST"), integer("ORG_F"), integer("DST_F"),
                  integer("OBS"), integer("OBS_X"), integer("OBS_Y")},
                 names({"M2_CODE", "ND_1", "ND_2"}), kRepeatedKeys);
}

// Link shapes of one road group; the print layer reads these by position.
TableDef linkShapeTable(const char* name) {
    // Twelve fields come before the points, so X01 is at position 12 and Y16 at position 43, the
    // last of 44. A field added or removed before the points moves all of them. R_NO in the key
    // lets one link have several shape rows and gives them in that order from the key.
    return table(name, kDataFolder,
                 Fields{text("M2_CODE", 6), text("ND_1", 4), text("ND_2", 4), integer("R_NO"),
                        text("SCT_NO", 11), integer("MRSN_DR_CD"), integer("MRSN_KNR_CD"),
                        text("RESERVE1", 5), integer("LINK_CLASS"), integer("LINK_TSUKO_CD"),
                        text("RESERVE2", 1), integer("HKN_N")} +
                     pointPairs(16),
                 names({"M2_CODE", "ND_1", "ND_2", "R_NO"}));
}

// Kilometre posts of one link: "X01", "Y01", "NO01", ... for each post.
Fields kilometrePostFields(int count) {
    Fields fields{text("M2_CODE", 6), text("ND_1", 4), text("ND_2", 4), integer("CHU_N")};
    // Each post takes three columns after the four leading ones: post 1 is at positions 4 to 6,
    // and post 10 ends at position 33. The NO columns are text, unlike the coordinates beside
    // them.
    for (int n = 1; n <= count; ++n) {
        const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        fields.push_back({QStringLiteral("X") + number, FieldType::Integer, 0});
        fields.push_back({QStringLiteral("Y") + number, FieldType::Integer, 0});
        fields.push_back({QStringLiteral("NO") + number, FieldType::Text, 0});
    }
    return fields;
}

// The most kilometre posts one link row holds.
constexpr int kKilometrePostsPerLink = 10;
// The most shape points one base-map shape row holds.
constexpr int kBaseShapePointsPerRow = 21;

// Each entry fixes the columns, the key and the extra indexes of one table. Changing an entry
// changes only what createStatements writes for a new database; nothing here alters a table that
// is already stored.
std::vector<TableDef> buildDataTables() {
    std::vector<TableDef> t;

    t.push_back(
        table("DRM_11", kDataFolder,
              {text("M2_CODE", 6), text("MAP_NAME"), integer("LEN_BOTTOM"), integer("LEN_RIGHT")},
              names({"M2_CODE"})));
    // Base-map shapes: the rows of one shape follow each other in stored order.
    t.push_back(
        table("DRM_41", kDataFolder,
              Fields{text("M2_CODE", 6), integer("R_NO"), integer("HKN_N"), integer("GK_CD")} +
                  pointPairs(kBaseShapePointsPerRow),
              names({"M2_CODE", "R_NO"}), kRepeatedKeys));
    t.push_back(
        table("DRM_42", kDataFolder,
              Fields{text("M2_CODE", 6), integer("R_NO"), integer("HKN_N"), integer("GK_CD")} +
                  pointPairs(kBaseShapePointsPerRow),
              names({"M2_CODE", "R_NO"}), kRepeatedKeys));
    // There is no GK_CD here, so the points start at position 3 and not at 4 as in DRM_41 and
    // DRM_42. One fixed offset does not serve all the base-map shape tables.
    t.push_back(table("DRM_43", kDataFolder,
                      Fields{text("M2_CODE", 6), integer("R_NO"), integer("HKN_N")} +
                          pointPairs(kBaseShapePointsPerRow),
                      names({"M2_CODE", "R_NO"}), kRepeatedKeys));
    t.push_back(table("DRM_44", kDataFolder,
                      {text("M2_CODE", 6), integer("SST_CD"), text("KNJ_SST"), integer("XZ"),
                       integer("YZ"), text("GYOUSEI", 5)},
                      names({"M2_CODE"}), kRepeatedKeys));
    t.push_back(table("DRM_45", kDataFolder,
                      Fields{text("M2_CODE", 6), integer("SST_CODE"), integer("HKN_N")} +
                          pointPairs(kBaseShapePointsPerRow),
                      names({"M2_CODE", "SST_CODE"}), kRepeatedKeys));
    t.push_back(table("DRM_46", kDataFolder,
                      {text("M2_CODE", 6), integer("CTG"), integer("Level"), text("KNJ_NAME"),
                       integer("DEGREE"), integer("XZ"), integer("YZ"), text("GYOUSEI", 5),
                       integer("ITEM")},
                      names({"M2_CODE"}), kRepeatedKeys));
    t.push_back(table("DRM_21", kDataFolder,
                      {text("M2_CODE", 6), text("ND", 4), integer("ND_X"), integer("ND_Y")},
                      names({"M2_CODE", "ND"})));
    // ND is left out of the key, unlike in DRM_21: the key finds all rows of one M2_CODE, and a
    // single ND has to be picked out among them.
    t.push_back(table("DRM_21C", kDataFolder, {text("M2_CODE", 6), text("ND", 4), text("NAME_KNJ")},
                      names({"M2_CODE"}), kRepeatedKeys));
    // One row per link. The shape tables that follow start their key with the same three fields
    // and add R_NO, so a link found here leads to its shape rows through the front of their key.
    t.push_back(table("DRM_22", kDataFolder,
                      {text("M2_CODE", 6), text("ND_1", 4), text("ND_2", 4), integer("LINK_LEN"),
                       integer("LINK_CLASS"), integer("LINK_TSUKO_CD"), integer("KISEI_CD"),
                       integer("KISEI_JOKEN_CD"), integer("MRSN_KNR_CD"), integer("MRSN_DR_CD"),
                       integer("MRSN_RSN_NO"), integer("BORD")},
                      names({"M2_CODE", "ND_1", "ND_2"})));
    // Five tables of one layout, so code written for one reads the others as well; a change to
    // linkShapeTable reaches all five.
    t.push_back(linkShapeTable("DRM_22A"));
    t.push_back(linkShapeTable("DRM_22B"));
    t.push_back(linkShapeTable("DRM_22C"));
    t.push_back(linkShapeTable("DRM_22D"));
    t.push_back(linkShapeTable("DRM_22E"));
    t.push_back(table("CDTHKSS", kDataFolder, {text("NO", 5), text("H22NAME10")}, names({"NO"})));
    t.push_back(table("DRM_53", kDataFolder, kilometrePostFields(kKilometrePostsPerLink),
                      names({"M2_CODE", "ND_1", "ND_2"})));
    // Opened with the others; no field is read.
    t.push_back(table("M1_CODE", kDataFolder, {text("M1_CODE", 4)}, names({"M1_CODE"})));
    t.push_back(
        table("CDSKTS", kDataFolder, {text("SKTS_CD", 5), text("SKTSNAME")}, names({"SKTS_CD"})));
    t.push_back(table("CDPREF", kDataFolder, {text("PREF", 2), text("NAME")}, names({"PREF"})));

    // The section directory; the road layer reads the first eleven fields by
    // position, so their order is part of the table.
    t.push_back(
        table("CMH27SERCH", kDataFolder,
              Fields{text("SCT_NO", 11), integer("PREF"), integer("DR_CD"), integer("RSN_NO"),
                     integer("KNR_CD")} +
                  unitFields() + Fields{text("SCT_NO10", 1), text("SCT_NO01", 1)},
              names({"SCT_NO"}), true,
              unitIndexes() + std::vector<IndexDef>{
                                  index("IDX_ROSEN", {"PREF", "DR_CD", "RSN_NO"}),
                                  index("IDX_KHNIDX", {"PREF", "DR_CD", "RSN_NO", "SCT_NO"}),
                              }));
    t.push_back(table("CMH27MNG", kDataFolder,
                      {integer("PREF"), integer("DR_CD"), integer("RSN_NO"), text("RSN_NAME"),
                       text("SCT_NO", 11)},
                      names({"PREF", "DR_CD", "RSN_NO"})));
    t.push_back(table("CDITEM", kDataFolder,
                      {integer("IT_ID"), integer("IT_CODE"), text("IT_CONT")},
                      names({"IT_ID", "IT_CODE"})));
    // OBS1_X and OBS1_Y are text, while the ORG1 and DST1 coordinates are integers.
    // TableRow::integer reads both kinds, but gives 0 for an empty field, which cannot be told
    // from a real 0 without isNull.
    t.push_back(
        table("CEN_H22OD", kDataFolder,
              {integer("KKN_ID"), text("H22_SCT_NO", 11), text("ORG1_M2", 6), integer("ORG1_X"),
               integer("ORG1_Y"), text("DST1_M2", 6), integer("DST1_X"), integer("DST1_Y"),
               text("OBS1_M2", 6), text("OBS1_X"), text("OBS1_Y"), integer("UNPOS_F")},
              names({"KKN_ID", "H22_SCT_NO"})));
    // LINKJUN comes last in the key, so rows equal in the four fields before it come in LINKJUN
    // order. NODE_IDX serves the opposite search, from a link to the sections that use it.
    t.push_back(table("SCTDRMTBL", kDataFolder,
                      {text("SCT_NO", 11), text("SCT_NO10", 1), text("SCT_NO01", 1),
                       text("M2_CODE", 6), integer("UPDW"), integer("LINKJUN"), text("ND_1", 4),
                       text("ND_2", 4), text("SND_1", 4), text("SND_2", 4), text("DIVI")},
                      names({"SCT_NO", "SCT_NO10", "SCT_NO01", "UPDW", "LINKJUN"}), true,
                      {index("NODE_IDX", {"M2_CODE", "ND_1", "ND_2"})}));
    // The one data-folder table the program writes (in-house maintenance).
    t.push_back(table("SCTUNPOS", kDataFolder,
                      {text("SCT_NO", 11), text("M2_CODE", 6), integer("SV_X"), integer("SV_Y")},
                      names({"SCT_NO"})));
    // A05 belongs to the key, so one A01 can have several rows here, while CMH27KAS holds one row
    // per A01.
    t.push_back(table(
        "CMH27ALL", kDataFolder,
        Fields{text("A01", 11), integer("A05"), integer("A06"), integer("A07"), integer("A08"),
               text("A10_1_3"), text("A10_2_3"), integer("A11"), text("A01_H22")} +
            unitFields() + Fields{text("B13"), integer("B23"), text("C06_1")} +
            texts({"C_A3_07", "C_A3_10", "C_A3_11", "C_D3_07", "C_D3_10", "C_D3_11"}) +
            integers({"D06_1_1", "D06_1_2", "D06_2_1", "D06_2_2"}) + Fields{text("F11")},
        names({"A01", "A05"}), true, unitIndexes()));
    // Some names shared with CMH27ALL have another type here: B23 and D06_1_1 to D06_2_2 are text
    // in this table and integers there. Code that compares raw values of the two tables must
    // convert them first.
    t.push_back(table(
        "CMH27KAS", kDataFolder,
        Fields{text("A01", 11), text("A01_10", 1), text("A01_01", 1), text("A01_H22"),
               text("A02", 5),  text("A04"),       integer("A06"),    integer("A07"),
               integer("A08"),  text("A09"),       text("A10_1_1"),   text("A10_1_3"),
               text("A10_1_4"), text("A10_2_1"),   text("A10_2_3"),   text("A10_2_4"),
               integer("A11"),  text("A13"),       text("A14_1"),     text("A14_3"),
               text("A15"),     text("A16"),       text("A17")} +
            unitFields() +
            texts({"B11_2",   "B11_3",   "B12_1",   "B12_2",   "B12_3",   "B12_4", "B12_5_1",
                   "B12_5_2", "B12_6_1", "B12_6_2", "B12_7_1", "B12_7_2", "B13",   "B14_1",
                   "B14_2",   "B14_3",   "B14_4",   "B14_5",   "B14_6",   "B14_7", "B14_8",
                   "B15_1",   "B15_2",   "B16",     "B17",     "B18",     "B19_1", "B19_3",
                   "B20",     "B21",     "B22_1",   "B22_2",   "B23",     "B24_1", "B24_2",
                   "B25",     "B26",     "B27",     "B28",     "B29",     "B30"}) +
            texts({"B39_1", "B39_3", "C39_1", "C39_3", "D39_1", "D39_3"}) +
            texts({"C04", "C05", "C06_1", "C11", "C12", "C_A3_07", "C_A3_10", "C_A3_11", "C_D3_07",
                   "C_D3_10", "C_D3_11", "C38_1", "C38_2"}) +
            texts({"D05_1_1", "D05_1_2", "D05_2_1", "D05_2_2", "D06_1_1", "D06_1_2", "D06_2_1",
                   "D06_2_2", "D06_3_1", "D06_3_2", "D38_3", "D38_4", "D38_5", "D38_6"}) +
            texts({"E10", "E11", "E12", "E13_1", "F11", "F12_1", "F12_2", "F14"}),
        names({"A01"}), true, unitIndexes()));
    // Applies to the table pushed last, so this line must stay directly after the CMH27KAS entry;
    // a table pushed in between would get the flag instead.
    t.back().acceptsFurtherFields = true;
    t.push_back(table("CMH27TRFHED", kDataFolder,
                      Fields{integer("THKSS"), integer("KUKAN"), integer("HK"), integer("UD"),
                             integer("DR_CD"), integer("RSN_NO"), integer("HF")} +
                          texts({"KNSK", "KOBETSU", "KNSKKKN", "WZ", "YYMMDD"}),
                      names({"THKSS", "KUKAN", "HK", "UD"})));
    // The first four key fields are the whole key of CMH27TRFHED, so a head row leads to its data
    // rows, one for each HH, through the front of this key.
    t.push_back(table("CMH27TRFDAT", kDataFolder,
                      integers({"THKSS", "KUKAN", "HK", "UD", "HH"}) +
                          texts({"W_1", "W_2", "W_3", "W_4", "S_1", "S_2", "S_0"}),
                      names({"THKSS", "KUKAN", "HK", "UD", "HH"})));
    t.push_back(table("CMH22KAS", kDataFolder,
                      Fields{text("A01", 11)} +
                          texts({"C_A3_07", "C_A3_10", "C_A3_11", "E11", "E10", "D06_1_1",
                                 "D06_1_2", "D06_2_1", "D06_2_2", "A39_1", "A39_3"}),
                      names({"A01"})));
    t.push_back(
        table("TBKEINEN", kDataFolder,
              Fields{text("NENDO", 3), text("A39_1", 5), text("A39_3", 5)} +
                  texts({"B_A04", "B_A05", "B_A06", "B_A07", "B_A08", "DA03", "D09", "D05_1"}),
              names({"NENDO", "A39_1", "A39_3"})));
    // BMP is the one binary field in the schema; TableRow::blob returns its bytes unchanged.
    t.push_back(table("TBAREA", kDataFolder,
                      {integer("AREA_NO"), blob("BMP"), integer("SV_X"), integer("SV_Y"),
                       integer("Scale"), real("X_HI"), real("Y_HI")},
                      names({"AREA_NO"})));
    // The four corners of a mesh follow each other.
    t.push_back(table("TBJGDM", kDataFolder,
                      {text("M2_CODE", 6), integer("NO"), real("TD_ID"), real("TD_KD"),
                       real("JGD_ID"), real("JGD_KD")},
                      names({"M2_CODE", "NO"})));

    t.push_back(sectionEndTable("KCEN_H27OD"));
    t.push_back(sectionEndTable("CCEN_H27OD"));
    t.push_back(sectionEndTable("QCEN_H27OD"));
    t.push_back(sectionEndTable("VCEN_H27OD"));
    // Unlike in the four section-end tables, SCT_NO is in the key here, so a link can carry
    // several sections but each of them only once.
    t.push_back(table("CEN_RSN", kDataFolder,
                      {text("M2_CODE", 6), text("ND_1", 4), text("ND_2", 4), text("SCT_NO", 11),
                       integer("RSN_ID"), integer("RSN_X"), integer("RSN_Y")},
                      names({"M2_CODE", "ND_1", "ND_2", "SCT_NO"})));
    return t;
}

// The same scheme as for the data folder, with user-folder tables. Related tables share key fields
// only by convention: createStatements writes no foreign keys, so removing a parent row leaves its
// dependent rows until the caller deletes them too.
std::vector<TableDef> buildUserTables() {
    std::vector<TableDef> t;
    // The classes of one name and flag are read back in the order they were
    // saved.
    t.push_back(table("TBRank", kUserFolder,
                      {text("Name", 40), integer("Init_Flg"), text("RankNo"), text("RangeFrom"),
                       text("RangeTo"), text("LineWidth"), integer("Color")},
                      names({"Name", "Init_Flg"}), kRepeatedKeys));
    // The same name may be used at different places, because SV_X and SV_Y are part of the key.
    // IDX_NAME finds all rows of one name, whatever their place.
    t.push_back(
        table("TBProt", kUserFolder,
              {text("M2_CODE", 6), integer("SV_X"), integer("SV_Y"), text("P_NAME", 30),
               integer("N_F_SIZE"), integer("N_F_COLOR"), text("N_F_NAME"), text("N_F_STYLE", 4),
               integer("P_SIZE"), integer("P_COLOR"), integer("P_STYLE1"), integer("P_STYLE2"),
               integer("PL_SIZE"), integer("PL_COLOR")},
              names({"M2_CODE", "SV_X", "SV_Y", "P_NAME"}), true, {index("IDX_NAME", {"P_NAME"})}));
    // The key is that of TBProt with ITEM_NO added, so the items of one TBProt row lie together
    // and in ITEM_NO order.
    t.push_back(table("TBProtItem", kUserFolder,
                      {text("M2_CODE", 6), integer("SV_X"), integer("SV_Y"), text("P_NAME", 30),
                       integer("ITEM_NO"), text("ITEM_NAME", 255), text("ITEM_VALUE", 255)},
                      names({"M2_CODE", "SV_X", "SV_Y", "P_NAME", "ITEM_NO"})));
    // The key is the catalogue order, the order in which the rows were stored.
    t.push_back(
        table("TBFormat", kUserFolder,
              {text("Name"), text("FLD"), integer("CHK_Flg"), integer("M_Lng"), integer("KKN_ID")},
              {}, kRepeatedKeys, {index("IDX_Name", {"Name"})}));
    t.push_back(table(
        "TBPosition", kUserFolder,
        {text("POS_NAME", 50), integer("POS_ORG_X"), integer("POS_ORG_Y"), integer("POS_SCALE")},
        names({"POS_NAME"})));
    // The key finds the items of one section. IDX_NAME is stored as ITEM_Name, SCT_NO, the key
    // turned round, and so finds all sections holding one item, in section order.
    t.push_back(table("TBKKNDat", kUserFolder,
                      {text("SCT_NO", 11), text("ITEM_Name", 40), text("ITEM_Dat", 10)},
                      names({"SCT_NO", "ITEM_Name"}), true, {index("IDX_NAME", {"ITEM_Name"})}));
    t.push_back(table("TBKKNHed", kUserFolder, {text("ITEM_Name", 40)}, names({"ITEM_Name"})));
    t.push_back(table("TBLINKDat", kUserFolder,
                      {text("M2_CODE", 6), text("ND_1", 4), text("ND_2", 4), text("LINK_Dat", 10)},
                      names({"M2_CODE", "ND_1", "ND_2"})));
    t.push_back(table("TBPolygon", kUserFolder,
                      {integer("ID"), integer("NumParts"), boolean("IsPolygon"), text("Name"),
                       integer("N_F_SIZE"), integer("N_F_COLOR"), text("N_F_NAME"),
                       text("N_F_STYLE", 4), integer("P_COLOR_IN"), integer("PERMEATE"),
                       integer("P_F_STYLE"), integer("P_F_COLOR"), integer("P_F_SIZE"),
                       text("M2_CODE", 6), integer("SV_X"), integer("SV_Y")},
                      names({"ID"})));
    // Points are found by the ID of TBPolygon and come by PARTSID, then No. Each point has its own
    // M2_CODE, so the points of one polygon need not share one.
    t.push_back(table("TBPolygonPoints", kUserFolder,
                      {integer("ID"), integer("PARTSID"), integer("No"), text("M2_CODE", 6),
                       integer("SV_X"), integer("SV_Y")},
                      names({"ID", "PARTSID", "No"})));
    t.push_back(
        table("TBPolygonDat", kUserFolder, {integer("ID"), text("Dat", 10)}, names({"ID"})));
    t.push_back(
        table("TBPolygonRank", kUserFolder,
              {text("Name", 40), integer("Rank"), text("Dats"), text("DatE"), integer("Color"),
               integer("Permeate"), integer("F_Color"), integer("F_Width")},
              names({"Name", "Rank"})));
    // SK_Date is the one date-and-time field in the schema. It is text in the form
    // storedDateTimeText writes, which sorts in time order.
    t.push_back(table("TBSeekHis", kUserFolder,
                      {text("SK_ID"), integer("SK_IDX"), text("SK_Data"), dateTime("SK_Date")},
                      names({"SK_ID", "SK_IDX"})));
    return t;
}

std::vector<TableDef> buildAllTables() {
    std::vector<TableDef> all = buildDataTables();
    // The temporary list lives until the loop ends, so its definitions can be moved out instead of
    // copied. Data-folder tables come first, and findTable would return the first of two equal
    // names, so a user table must not reuse a data-folder name.
    for (TableDef& def : buildUserTables())
        all.push_back(std::move(def));
    return all;
}

} // namespace

// The result is also the column position in a table made by createStatements, because the columns
// are written in this order. It is -1 for an unknown name.
int TableDef::fieldIndex(const QString& fieldName) const {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The pointer leads into this definition's own field list and is valid only while the definition
// lives and its list is not changed. Those from allTables stay in place until the program ends.
const FieldDef* TableDef::field(const QString& fieldName) const {
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

const IndexDef* TableDef::index(const QString& indexName) const {
    for (const IndexDef& def : indexes) {
        if (def.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

const std::vector<TableDef>& allTables() {
    // Built on the first call and, by the rules for local statics, once only, even when several
    // threads ask at the same time. Since the list never changes, callers may keep pointers into
    // it.
    static const std::vector<TableDef> tables = buildAllTables();
    return tables;
}

// Walks the list from the start, comparing without regard to case; an unknown name gives a null
// pointer, which callers must check for.
const TableDef* findTable(const QString& tableName) {
    for (const TableDef& def : allTables()) {
        if (def.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &def;
    }
    return nullptr;
}

// The position in this list is the section kind less one, so reordering the names would send a
// kind to another table.
const QStringList& sectionEndTableNames() {
    static const QStringList list = names({"KCEN_H27OD", "CCEN_H27OD", "QCEN_H27OD", "VCEN_H27OD"});
    return list;
}

// Kind 1 gives KCEN_H27OD and kind 4 gives VCEN_H27OD. Kind 5, though a section kind elsewhere,
// has no such table and gives an empty name, as does any other number.
QString sectionEndTableName(int sectionKind) {
    if (sectionKind < 1 || sectionKind > 4)
        return {};
    return sectionEndTableNames().at(sectionKind - 1);
}

// Holds 34 of the 39 data-folder tables: the four section-end tables and CEN_RSN are not in it.
// Code that needs all of them must go through allTables.
const QStringList& dataTableOpenOrder() {
    static const QStringList list =
        names({"DRM_11",    "DRM_41",   "DRM_42",     "DRM_43",   "DRM_44",      "DRM_45",
               "DRM_46",    "DRM_21",   "DRM_21C",    "DRM_22",   "DRM_22A",     "DRM_22B",
               "DRM_22C",   "DRM_22D",  "DRM_22E",    "CDTHKSS",  "DRM_53",      "M1_CODE",
               "CDSKTS",    "CDPREF",   "CMH27SERCH", "CMH27MNG", "CDITEM",      "CEN_H22OD",
               "SCTDRMTBL", "SCTUNPOS", "CMH27ALL",   "CMH27KAS", "CMH27TRFHED", "CMH27TRFDAT",
               "CMH22KAS",  "TBKEINEN", "TBAREA",     "TBJGDM"});
    return list;
}

// Names the same 13 tables as buildUserTables, in the same order; a table added there has to be
// added here by hand.
const QStringList& userTableOrder() {
    static const QStringList list =
        names({"TBRank", "TBProt", "TBProtItem", "TBFormat", "TBPosition", "TBKKNDat", "TBKKNHed",
               "TBLINKDat", "TBPolygon", "TBPolygonPoints", "TBPolygonDat", "TBPolygonRank",
               "TBSeekHis"});
    return list;
}

// Doubling an inner quote keeps it part of the name: a"b becomes "a""b". Quoting also lets names
// that are SQL words or hold spaces serve as identifiers.
QString quotedIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString sqlTypeName(const FieldDef& field) {
    switch (field.type) {
    case FieldType::Text:
        // The width is kept in the declared type for readers of the file; it
        // leaves the text affinity as it is.
        return field.length > 0 ? QStringLiteral("TEXT(%1)").arg(field.length)
                                : QStringLiteral("TEXT");
    // In SQLite a key of one column declared exactly INTEGER becomes the row id itself. That holds
    // for TBAREA, TBPolygon and TBPolygonDat, so this word must not be replaced by another integer
    // type name.
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Real:
        return QStringLiteral("REAL");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    // SQLite gives this type name numeric affinity, but a text such as "2020-01-31 08:30:00.000"
    // is no number and stays text, the only form TableRow::dateTime reads.
    case FieldType::DateTime:
        return QStringLiteral("DATETIME");
    case FieldType::Blob:
        return QStringLiteral("BLOB");
    }
    // Reached only by a value outside the enumeration, since each listed type returns above.
    return QStringLiteral("TEXT");
}

// The table name in front is needed because tables reuse index names: IDX_DORKKN becomes
// CMH27SERCH_IDX_DORKKN for one table and CMH27ALL_IDX_DORKKN for another.
QString storedIndexName(const TableDef& table, const IndexDef& index) {
    return table.name + QLatin1Char('_') + index.name;
}

// Shares the naming scheme of storedIndexName, so no table may define an index called KEY of its
// own.
QString storedKeyIndexName(const TableDef& table) {
    return table.name + QStringLiteral("_KEY");
}

namespace {

QString quotedList(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << quotedIdentifier(field);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

// For DRM_11 the result is a single statement with four columns and PRIMARY KEY ("M2_CODE").
// DRM_41 gives two, the table without a primary key and the index DRM_41_KEY. The statements hold
// no IF NOT EXISTS, so running them where the table already exists fails.
QStringList createStatements(const TableDef& table) {
    QStringList columns;
    for (const FieldDef& field : table.fields)
        columns << quotedIdentifier(field.name) + QLatin1Char(' ') + sqlTypeName(field);
    // A table without key fields gets neither this clause nor the key index below, since an empty
    // column list is no valid SQL. TBFormat is such a table and keeps only its IDX_Name.
    if (table.uniqueKey && !table.keyFields.isEmpty())
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(table.keyFields));

    QStringList statements;
    // Both texts go in through one arg call, which replaces the markers in a single pass, so a
    // "%1" inside a field name is not taken for a marker.
    statements << QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(quotedIdentifier(table.name), columns.join(QStringLiteral(", ")));
    if (!table.uniqueKey && !table.keyFields.isEmpty()) {
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(quotedIdentifier(storedKeyIndexName(table)),
                               quotedIdentifier(table.name), quotedList(table.keyFields));
    }
    for (const IndexDef& index : table.indexes) {
        // The key fields follow the index's own, so that rows with equal index
        // values come in key order straight from the index.
        QStringList fields = index.fields;
        for (const QString& key : table.keyFields) {
            // A key field the index already names is not added twice. IDX_ROSEN becomes PREF,
            // DR_CD, RSN_NO, SCT_NO, while IDX_KHNIDX already has SCT_NO and stays as it is.
            if (!fields.contains(key, Qt::CaseInsensitive))
                fields << key;
        }
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(quotedIdentifier(storedIndexName(table, index)),
                               quotedIdentifier(table.name), quotedList(fields));
    }
    return statements;
}

} // namespace m27
