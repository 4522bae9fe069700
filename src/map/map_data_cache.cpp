/*
 * Reads road mesh files and database tables on demand for drawing the map, and keeps the results
 * in memory. Decoded meshes and per-mesh table rows sit in two least-recently-used caches. The
 * load functions each fill one optional part of a mesh's rows, once. The section directory is
 * shared by all meshes, and findLinkSections joins it to a mesh's links, with the result kept in
 * that mesh's cache entry. A draw can call readAhead first, so that roadMesh finds files already
 * read. Without a store the table answers are empty, while mesh files are still read.
 */
#include "map/map_data_cache.h"

#include "core/mesh_code.h"
#include "core/text_number.h"
#include "core/text_trim.h"
#include "data/table_schema.h"
#include "data/table_store.h"
#include "data/unit_lookup.h"

namespace m27 {

namespace {

template <int N> FixedText<N> fixedOf(const QString& text) {
    FixedText<N> t;
    t.set(text);
    return t;
}

// Node texts go in untrimmed, unlike section numbers. Rows are keyed by these texts and looked up
// by the nodes of decoded links, so both sides must give the same four-character text.
FixedText<4> nodeOf(const QString& text) {
    return fixedOf<4>(text);
}

} // namespace

// The two budgets have different units. Meshes are inserted with their size in bytes, rows with a
// cost of 1, so meshBudget is in bytes and rowsBudget is a number of meshes. The key counts are
// fixed here: one key per mesh cell and road group for meshes, one per cell for rows.
MapDataCache::MapDataCache(const TableStore* store, QString drmFolder, std::size_t meshBudget,
                           std::size_t rowsBudget)
    : store_(store), drmFolder_(std::move(drmFolder)),
      meshes_(std::size_t(kMeshCellCount) * kRoadGroups, meshBudget),
      rows_(std::size_t(kMeshCellCount), rowsBudget) {}

// Everything has to go together. The link sections kept in meshes_ hold pointers into sections_,
// and the sectionsLoaded flags in rows_ say what sections_ already contains. References and raw
// pointers handed out earlier end here; shared pointers stay good for their holders.
void MapDataCache::clear() {
    readAhead_.reset();
    meshes_.clear();
    rows_.clear();
    sections_.clear();
    allSectionsLoaded_ = false;
    land_.reset();
    landAsked_.clear();
    unitSections_.clear();
    traffic_.clear();
    itemNumbers_.clear();
    linkValues_.reset();
}

// Read on the first call and kept until clear(). The result is kept even when it is empty, so a
// table without values is not read again.
std::shared_ptr<const LinkValues> MapDataCache::linkValues() {
    if (!linkValues_)
        linkValues_ =
            std::make_shared<const LinkValues>(store_ ? LinkValues::read(*store_) : LinkValues());
    return linkValues_;
}

// An item that gives no numbers is kept too, and so is not read twice. When kKeptItems are held,
// the whole map is emptied before the new item goes in; a caller still holding an older item keeps
// it through its shared pointer.
std::shared_ptr<const SectionItemNumbers> MapDataCache::itemNumbers(const QString& itemName) {
    if (const auto it = itemNumbers_.constFind(itemName); it != itemNumbers_.constEnd())
        return *it;
    auto numbers = std::make_shared<const SectionItemNumbers>(
        store_ ? SectionItemNumbers::read(*store_, itemName) : SectionItemNumbers());
    // A few items at most: a user switches between the items of one study.
    if (itemNumbers_.size() >= kKeptItems)
        itemNumbers_.clear();
    itemNumbers_.insert(itemName, numbers);
    return numbers;
}

// Only files not held yet count towards the two limits. With 8 wanted files no reader is made and
// roadMesh reads each one itself; with 9 one is made. The section directory is loaded first, on
// the calling thread.
void MapDataCache::readAhead(const std::vector<RoadMeshRequest>& requests) {
    // The reader of the previous draw goes even when nothing new is wanted, so roadMesh cannot
    // take a file from an old request.
    readAhead_.reset();
    std::vector<RoadMeshRequest> wanted;
    for (const RoadMeshRequest& r : requests)
        if (!holdsRoadMesh(r.meshIndex, r.group))
            wanted.push_back(r);
    // A view of many meshes not read yet meets most of the census: the whole
    // section directory in one pass costs less than a query per mesh.
    if (wanted.size() > kWholeDirectoryFiles)
        loadAllSections();
    // A draw of a few meshes is over before a thread would have started.
    if (wanted.size() > 8)
        readAhead_ = std::make_unique<RoadMeshReadAhead>(drmFolder_, std::move(wanted));
}

// A null result has two meanings. A file that could not be read sets `error` and is not cached, so
// the next call tries again. A file that does not exist leaves `error` alone and is cached as an
// entry without a mesh, so the disk is not asked again. `error` is not reset on success, so the
// caller has to start with an empty text.
std::shared_ptr<const DecodedRoadMesh>
MapDataCache::roadMesh(int meshIndex, const QString& meshCode, int group, QString* error) {
    const std::size_t key = meshKey(meshIndex, group);
    // A hit can still return null: that is the entry of a missing file.
    if (const CachedMesh* cached = meshes_.find(key))
        return cached->mesh;
    RoadMeshFile file;
    // A file that was not requested ahead, or that the reader cannot give, is read here on the
    // calling thread.
    if (!readAhead_ || !readAhead_->take(meshIndex, group, &file))
        file = readRoadMeshFile(drmFolder_, meshCode, group);
    if (!file.error.isEmpty()) {
        if (error)
            *error = file.error;
        return nullptr;
    }
    auto entry = std::make_shared<CachedMesh>();
    if (file.missing) {
        meshes_.insert(key, entry, sizeof(CachedMesh));
        return nullptr;
    }
    ++filesRead_;
    entry->mesh = file.mesh;
    // The link sections that a draw adds to the entry are counted from the
    // start, two shared sections for each link that has them.
    std::size_t sharing = 0;
    // The cost is fixed at insertion, before findLinkSections has run, so the space it will need
    // is estimated now. With 100 links, 10 of them having several sections, `sharing` is 20 and
    // the estimate is 100 * 8 bytes plus 20 * sizeof(SharedSection).
    for (const DecodedLink& link : file.mesh->links)
        sharing += link.sectionCount > 1 ? 2 : 0;
    const std::size_t sectionBytes = file.mesh->links.size() * (sizeof(qint32) + sizeof(quint32)) +
                                     sharing * sizeof(SharedSection);
    // This insertion may drop other meshes, which ends raw pointers to their entries. The new
    // entry itself stays, even when it alone is over the budget.
    meshes_.insert(key, entry, file.mesh->byteSize() + sizeof(CachedMesh) + sectionBytes);
    return file.mesh;
}

// A hint to the processor only: nothing is read from disk or worked out. It uses peek, so that a
// mesh prefetched but not drawn does not count as used.
void MapDataCache::prefetchRoadMesh(int meshIndex, int group) const {
    const CachedMesh* cached = meshes_.peek(meshKey(meshIndex, group));
    if (!cached || !cached->mesh)
        return;
    const DecodedRoadMesh& mesh = *cached->mesh;
    __builtin_prefetch(mesh.links.data());
    __builtin_prefetch(mesh.points.data());
    // Before findLinkSections has run these arrays are empty, so there is nothing to fetch.
    if (cached->sectionsFound) {
        __builtin_prefetch(cached->sections.own.data());
        __builtin_prefetch(cached->sections.rows.data());
    }
}

std::shared_ptr<MeshTableRows> MapDataCache::tableRows(int meshIndex) {
    // A mesh outside the national grid has no rows to keep: its own empty
    // rows, read again when asked.
    const std::size_t key = meshIndex < 0 ? SIZE_MAX : std::size_t(meshIndex);
    if (auto rows = rows_.findShared(key))
        return rows;
    auto rows = std::make_shared<MeshTableRows>();
    // SIZE_MAX is never below the key count, so findShared misses and insert stores nothing; the
    // caller then holds the only reference. For a cached mesh the shared pointer keeps the rows
    // alive if a later insertion drops them.
    rows_.insert(key, rows, 1);
    return rows;
}

void MapDataCache::loadSharedSections(MeshTableRows& rows, const QString& meshCode) {
    if (rows.sharedSections)
        return;
    // The optional is set before the read, here and in the other load functions. It then means
    // "asked", not "has rows", so a mesh without rows, or a cache without a store, is not asked
    // again.
    rows.sharedSections.emplace();
    if (!store_)
        return;
    store_->walkEqual(
        QStringLiteral("SCTDRMTBL"), {meshCode}, QStringLiteral("NODE_IDX"),
        [&](const TableRow& row) {
            // Rows are gathered by link, and a section listed twice stays twice; findLinkSections
            // drops the repeats.
            const NodePairKey key = nodePairKey(nodeOf(row.text("ND_1")), nodeOf(row.text("ND_2")));
            (*rows.sharedSections)[key].push_back(fixedOf<11>(row.text("SCT_NO").trimmed()));
            return true;
        });
}

void MapDataCache::loadSectionEnds(MeshTableRows& rows, const QString& meshCode,
                                   int shownSectionKind) {
    // A kind outside 0 to 3 falls back to 0. Each kind has its own slot, so changing the shown
    // kind and back reads nothing twice. Table names count from 1: kind 2 fills slot 2 from
    // sectionEndTableName(3), and kind 7 fills slot 0 from sectionEndTableName(1).
    const int kind = (shownSectionKind >= 0 && shownSectionKind <= 3) ? shownSectionKind : 0;
    auto& ends = rows.sectionEnds[std::size_t(kind)];
    if (ends)
        return;
    ends.emplace();
    if (!store_)
        return;
    store_->walkEqual(
        sectionEndTableName(kind + 1), {meshCode}, QString(), [&](const TableRow& row) {
            SectionEndRow end;
            end.sectionKey = fixedOf<11>(row.text("SCT_NO").trimmed());
            end.origin = qint32(row.integer("ORG"));
            end.originFlag = qint32(row.integer("ORG_F"));
            end.destination = qint32(row.integer("DST"));
            end.destinationFlag = qint32(row.integer("DST_F"));
            end.observation = qint32(row.integer("OBS"));
            end.observationX = qint32(row.integer("OBS_X"));
            end.observationY = qint32(row.integer("OBS_Y"));
            const NodePairKey key = nodePairKey(nodeOf(row.text("ND_1")), nodeOf(row.text("ND_2")));
            (*ends)[key].push_back(end);
            return true;
        });
}

void MapDataCache::loadNodes(MeshTableRows& rows, const QString& meshCode) {
    if (rows.nodes)
        return;
    rows.nodes.emplace();
    if (!store_)
        return;
    store_->walkEqual(QStringLiteral("DRM_21"), {meshCode}, QString(), [&](const TableRow& row) {
        NodeRow node;
        node.x = qint32(row.integer("ND_X"));
        node.y = qint32(row.integer("ND_Y"));
        rows.nodes->emplace(nodeKey(nodeOf(row.text("ND"))), node);
        return true;
    });
}

void MapDataCache::loadPosts(MeshTableRows& rows, const QString& meshCode) {
    if (rows.posts)
        return;
    rows.posts.emplace();
    if (!store_)
        return;
    store_->walkEqual(QStringLiteral("DRM_53"), {meshCode}, QString(), [&](const TableRow& row) {
        const NodePairKey key = nodePairKey(nodeOf(row.text("ND_1")), nodeOf(row.text("ND_2")));
        auto& list = (*rows.posts)[key];
        if (!list.empty())
            return true; // the first row of a link, as a find by key gives
        const qint64 count = row.integer("CHU_N");
        for (int n = 1; n <= count; ++n) {
            // Field names carry a two-digit number: for n = 3 the post comes from X03, Y03 and
            // NO03. A count of zero or less reads no post.
            const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const int field = row.fieldIndex(QStringLiteral("X") + number);
            if (field < 0)
                break; // more posts than the row has fields
            KilometrePost post;
            post.x = qint32(row.integer(field));
            post.y = qint32(row.integer(QStringLiteral("Y") + number));
            post.number = row.text(QStringLiteral("NO") + number);
            list.push_back(post);
        }
        return true;
    });
}

void MapDataCache::loadRoutePlates(MeshTableRows& rows, const QString& meshCode) {
    if (rows.routePlates)
        return;
    rows.routePlates.emplace();
    if (!store_)
        return;
    store_->walkEqual(QStringLiteral("CEN_RSN"), {meshCode}, QString(), [&](const TableRow& row) {
        RoutePlateRow plate;
        // Trimmed like the keys of sections_, so that the same section number compares equal in
        // both.
        plate.sectionNo = fixedOf<11>(row.text("SCT_NO").trimmed());
        plate.serial = qint32(row.integer("RSN_ID"));
        plate.x = qint32(row.integer("RSN_X"));
        plate.y = qint32(row.integer("RSN_Y"));
        const NodePairKey key = nodePairKey(nodeOf(row.text("ND_1")), nodeOf(row.text("ND_2")));
        (*rows.routePlates)[key].push_back(plate);
        return true;
    });
}

void MapDataCache::loadBaseShapes(MeshTableRows& rows, const QString& meshCode,
                                  BaseShapeTable table) {
    auto& shapes = rows.baseShapes[std::size_t(table)];
    if (shapes)
        return;
    shapes.emplace();
    if (!store_)
        return;
    // Facility rows are grouped by SST_CODE, those of the other tables by R_NO. The assembler
    // takes the rows one at a time, and `shapes` stays empty until finish() is called after the
    // walk.
    const bool facility = table == BaseShapeTable::Facility;
    BaseShapeAssembler assembler(facility ? QStringLiteral("SST_CODE") : QStringLiteral("R_NO"),
                                 table == BaseShapeTable::Water ||
                                     table == BaseShapeTable::Boundary);
    store_->walkEqual(baseShapeTableName(table), {meshCode}, QString(), [&](const TableRow& row) {
        assembler.add(row);
        return true;
    });
    *shapes = assembler.finish();
}

void MapDataCache::loadFacilityNames(MeshTableRows& rows, const QString& meshCode) {
    if (rows.facilityNames)
        return;
    rows.facilityNames.emplace();
    if (!store_)
        return;
    store_->walkEqual(QStringLiteral("DRM_44"), {meshCode}, QString(), [&](const TableRow& row) {
        // Kind 0 means the code is not one of the facilities shown; such a row is dropped here, so
        // the list holds nonzero kinds only.
        const int kind = facilityKind(row.integer("SST_CD"));
        if (kind == 0)
            return true;
        FacilityNameRow name;
        name.kind = qint8(kind);
        name.x = qint32(row.integer("XZ"));
        name.y = qint32(row.integer("YZ"));
        name.text = removeFullWidthSpaces(row.text("KNJ_SST"));
        rows.facilityNames->push_back(std::move(name));
        return true;
    });
}

void MapDataCache::loadPlaceNames(MeshTableRows& rows, const QString& meshCode) {
    if (rows.placeNames)
        return;
    rows.placeNames.emplace();
    if (!store_)
        return;
    store_->walkEqual(QStringLiteral("DRM_46"), {meshCode}, QString(), [&](const TableRow& row) {
        const qint64 category = row.integer("CTG");
        const int kind = placeNameKind(category);
        if (kind == 0)
            return true;
        PlaceNameRow name;
        name.kind = qint8(kind);
        // Decided from the raw category, since the kind alone is what remains of it in the row.
        // `direction` is filled whether or not the name is rotated.
        name.rotated = category == 61 || category == 71;
        name.level = qint32(row.integer("Level"));
        name.direction = qint32(row.integer("DEGREE"));
        name.x = qint32(row.integer("XZ"));
        name.y = qint32(row.integer("YZ"));
        name.text = removeFullWidthSpaces(row.text("KNJ_NAME"));
        rows.placeNames->push_back(std::move(name));
        return true;
    });
}

void MapDataCache::loadIntersectionNames(MeshTableRows& rows, const QString& meshCode) {
    if (rows.intersectionNames)
        return;
    rows.intersectionNames.emplace();
    if (!store_)
        return;
    store_->walkEqual(QStringLiteral("DRM_21C"), {meshCode}, QString(), [&](const TableRow& row) {
        // The node stays as text in a plain list here, not as a key as in loadNodes, so repeated
        // nodes all remain.
        rows.intersectionNames->push_back({row.text("ND"), trimText(row.text("NAME_KNJ"))});
        return true;
    });
}

namespace {

SectionAttributes attributesOf(const TableRow& row) {
    SectionAttributes a;
    a.prefecture = qint32(row.integer("PREF"));
    a.roadKind = qint32(row.integer("DR_CD"));
    a.routeNumber = qint32(row.integer("RSN_NO"));
    a.managementCode = qint32(row.integer("KNR_CD"));
    a.roadUnitFirst = qint32(row.integer("B01"));
    a.roadUnitSecond = qint32(row.integer("B02"));
    a.trafficUnitFirst = qint32(row.integer("C01"));
    a.trafficUnitSecond = qint32(row.integer("C02"));
    a.speedUnitFirst = qint32(row.integer("D01"));
    a.speedUnitSecond = qint32(row.integer("D02"));
    return a;
}

// The order is a contract: readStoredSection reads column 0 as the number and columns 1 to 10 into
// its `fields` array by position. A new column has to be added here, in attributesOf, and in that
// array with its loop count.
const QString kSectionFields = QStringLiteral(
    "\"SCT_NO\", \"PREF\", \"DR_CD\", \"RSN_NO\", \"KNR_CD\", \"B01\", \"B02\", \"C01\", "
    "\"C02\", \"D01\", \"D02\"");

// The ASCII characters that QString::trimmed() strips: space and the codes 9 to 13.
bool isAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A row of kSectionFields as the database stores it in a delivered table: the
// section number as plain ASCII text and every other field as an integer.
// Read straight from the statement, with what text() and integer() would
// make of it; false for any other row, which is then read as a TableRow.
bool readStoredSection(const SqliteStatement& statement, FixedText<11>& number,
                       SectionAttributes& a) {
    const std::optional<QByteArrayView> text = statement.storedText(0);
    if (!text)
        return false;
    qsizetype begin = 0, end = text->size();
    // Any byte outside ASCII sends the row to the slower path, because decoding and trimming it
    // needs QString, which also strips wider spaces.
    for (qsizetype i = 0; i < end; ++i)
        if (static_cast<unsigned char>((*text)[i]) >= 0x80)
            return false;
    // For "  123 " begin stops at 2 and end at 5. A text of spaces only ends with begin equal to
    // end, an empty number.
    while (begin < end && isAsciiSpace((*text)[begin]))
        ++begin;
    while (end > begin && isAsciiSpace((*text)[end - 1]))
        --end;
    qint32* const fields[] = {&a.prefecture,       &a.roadKind,          &a.routeNumber,
                              &a.managementCode,   &a.roadUnitFirst,     &a.roadUnitSecond,
                              &a.trafficUnitFirst, &a.trafficUnitSecond, &a.speedUnitFirst,
                              &a.speedUnitSecond};
    // A field not stored as an integer fails the row after earlier fields may already be set. The
    // caller must then replace the whole of `a`, as loadAllSections does.
    for (int i = 0; i < 10; ++i) {
        const std::optional<qint64> value = statement.storedInteger(i + 1);
        if (!value)
            return false;
        *fields[i] = qint32(*value);
    }
    number.set(text->data() + begin, int(end - begin));
    return true;
}

} // namespace

void MapDataCache::loadMeshSections(const QString& meshCode) {
    if (!store_)
        return;
    // The sections whose links the directory of shared links places in the
    // mesh: in a census mesh that is every section drawn there.
    const QString sql = QStringLiteral("SELECT ") + kSectionFields +
                        QStringLiteral(" FROM \"CMH27SERCH\" WHERE \"SCT_NO\" IN (SELECT "
                                       "\"SCT_NO\" FROM \"SCTDRMTBL\" WHERE \"M2_CODE\" = ?)");
    // Sections already known keep their entry, since emplace does not overwrite. A section missing
    // from the result gets no entry here; section() settles that case.
    store_->queryEach(TableDatabase::DataFolder, sql, {meshCode}, [&](const TableRow& row) {
        sections_.emplace(fixedOf<11>(row.text(0).trimmed()), attributesOf(row));
        return true;
    });
}

void MapDataCache::loadAllSections() {
    if (allSectionsLoaded_ || !store_)
        return;
    // From here on section() takes a number not in the map as having no row, and asks the store no
    // more. The flag stays up until clear().
    allSectionsLoaded_ = true;
    sections_.reserve(sections_.size() + 131072);
    // A hundred thousand rows: read as stored, without a row of values each.
    std::shared_ptr<const RowLayout> layout;
    store_->queryEachStatement(TableDatabase::DataFolder,
                               QStringLiteral("SELECT ") + kSectionFields +
                                   QStringLiteral(" FROM \"CMH27SERCH\""),
                               {}, [&](const SqliteStatement& statement) {
                                   FixedText<11> number;
                                   SectionAttributes a;
                                   if (!readStoredSection(statement, number, a)) {
                                       // The layout is made for the first row that needs the
                                       // slower path and shared by later ones; when every row is
                                       // stored as expected it is never made.
                                       if (!layout)
                                           layout = statement.layout(0);
                                       const TableRow row = statement.row(layout, 0, -1);
                                       number = fixedOf<11>(row.text(0).trimmed());
                                       a = attributesOf(row);
                                   }
                                   sections_.emplace(number, a);
                                   return true;
                               });
}

// Looks in the map first, then runs the mesh's query once, then asks for the single section. The
// pointer leads into sections_ and is kept in cached link sections, so entries must stay in place
// as others are added.
const SectionAttributes* MapDataCache::section(const FixedText<11>& sectionNo, MeshTableRows& rows,
                                               const QString& meshCode) {
    auto it = sections_.find(sectionNo);
    if (it == sections_.end() && allSectionsLoaded_)
        rows.sectionsLoaded = true; // the whole directory is here already
    if (it == sections_.end() && !rows.sectionsLoaded) {
        rows.sectionsLoaded = true;
        loadMeshSections(meshCode);
        it = sections_.find(sectionNo);
    }
    if (it == sections_.end()) {
        std::optional<SectionAttributes> found;
        if (store_ && !allSectionsLoaded_) {
            if (auto row = store_->find(QStringLiteral("CMH27SERCH"), {sectionNo.toString()}))
                found = attributesOf(*row);
        }
        // A section without a row is stored as an empty optional. The next call finds that entry
        // and returns null without a query.
        it = sections_.emplace(sectionNo, found).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Fills flat arrays by link number. own[i] is an index into `rows`, or -1. The shared sections of
// link i are those from sharedFirst[i] up to, not including, sharedFirst[i + 1]. With three links
// of which only the middle one has two shared sections, sharedFirst is 0, 0, 2, 2.
void MapDataCache::findLinkSections(const DecodedRoadMesh& mesh, MeshTableRows& rows,
                                    const QString& meshCode, LinkSections& out) {
    out.own.assign(mesh.links.size(), -1);
    out.rows.clear();
    out.sharedFirst.assign(mesh.links.size() + 1, 0);
    out.shared.clear();
    qint32 last = -1;
    const FixedText<11>* lastNo = nullptr;
    for (std::size_t i = 0; i < mesh.links.size(); ++i) {
        const DecodedLink& link = mesh.links[i];
        // Set before any `continue`, so that a link skipped below gets an empty range.
        out.sharedFirst[i] = quint32(out.shared.size());
        if (link.sectionNo.isEmpty())
            continue;
        // Links of one section follow one another.
        if (!lastNo || link.sectionNo != *lastNo) {
            // Only neighbouring links share a row. Sections A, A, B, A give the rows A, B, A and
            // own 0, 0, 1, 2. A link without a section keeps -1 and does not break the run around
            // it.
            const SectionAttributes* row = section(link.sectionNo, rows, meshCode);
            last = row ? qint32(out.rows.size()) : -1;
            if (row)
                out.rows.push_back(*row);
            lastNo = &link.sectionNo;
        }
        out.own[i] = last;
        if (link.sectionCount <= 1)
            continue;
        loadSharedSections(rows, meshCode);
        const auto it = rows.sharedSections->find(nodePairKey(link.node1, link.node2));
        if (it == rows.sharedSections->end())
            continue;
        // Repeats are looked for from here on, within this link only; another link may list the
        // same section again.
        const std::size_t first = out.shared.size();
        for (const FixedText<11>& sectionNo : it->second) {
            bool known = false;
            for (std::size_t k = first; k < out.shared.size() && !known; ++k)
                known = out.shared[k].sectionNo == sectionNo;
            // A section without a row is still listed, with a null pointer.
            if (!known)
                out.shared.push_back({sectionNo, section(sectionNo, rows, meshCode)});
        }
    }
    // Closes the range of the last link.
    out.sharedFirst[mesh.links.size()] = quint32(out.shared.size());
}

const MapDataCache::LinkSections& MapDataCache::linkSections(int meshIndex, int group,
                                                             const DecodedRoadMesh& mesh,
                                                             MeshTableRows& rows,
                                                             const QString& meshCode) {
    CachedMesh* cached = meshes_.find(meshKey(meshIndex, group));
    // Compared by address, so sections found for another decoding of the same file are not used,
    // nor is the entry of a missing file.
    if (!cached || cached->mesh.get() != &mesh) {
        // A mesh the cache could not keep (a budget of nothing).
        findLinkSections(mesh, rows, meshCode, uncachedSections_);
        // One shared buffer: the next mesh that is not cached overwrites it, so the caller has to
        // finish with this result first.
        return uncachedSections_;
    }
    if (!cached->sectionsFound) {
        // `cached` stays valid during the call, as finding sections inserts nothing into meshes_.
        findLinkSections(mesh, rows, meshCode, cached->sections);
        cached->sectionsFound = true;
    }
    return cached->sections;
}

// Starts with one small query per mesh and remembers each answer, yes or no. Once
// kLandQuestionsBeforeList meshes have been asked about, the next new one loads the list of all
// meshes with land data, and later calls look only there.
bool MapDataCache::hasLandData(int meshIndex) {
    if (land_)
        return land_->getAt(meshIndex);
    if (meshIndex < 0 || meshIndex >= kMeshCellCount || !store_)
        return false;
    if (const auto asked = landAsked_.find(meshIndex); asked != landAsked_.end())
        return asked->second;
    if (landAsked_.size() < kLandQuestionsBeforeList) {
        bool found = false;
        store_->queryEach(TableDatabase::DataFolder,
                          QStringLiteral("SELECT 1 FROM \"DRM_41\" WHERE \"M2_CODE\" = ? LIMIT 1"),
                          {meshCodeOfIndex(meshIndex)}, [&](const TableRow&) {
                              found = true;
                              return false;
                          });
        landAsked_.emplace(meshIndex, found);
        return found;
    }
    land_.emplace();
    landAsked_.clear();
    store_->queryEach(TableDatabase::DataFolder,
                      QStringLiteral("SELECT DISTINCT \"M2_CODE\" FROM \"DRM_41\""), {},
                      [&](const TableRow& row) {
                          land_->set(row.text(0), true);
                          return true;
                      });
    return land_->getAt(meshIndex);
}

QString MapDataCache::unitSection(int kind, qint32 first, qint32 second) {
    // The separators keep the numbers apart: 1, 23, 4 gives "1:23:4" and 12, 3, 4 gives "12:3:4".
    // A unit without a section is kept as an empty text and not searched again.
    const QString key = QStringLiteral("%1:%2:%3").arg(kind).arg(first).arg(second);
    auto it = unitSections_.constFind(key);
    if (it != unitSections_.constEnd())
        return *it;
    const QString sectionNo = store_ ? firstSectionOfUnit(*store_, kind, first, second) : QString();
    unitSections_.insert(key, sectionNo);
    return sectionNo;
}

// A section without a traffic row, or an empty number, gets a row with `found` false, which is
// kept as well. The reference leads into traffic_ and ends with clear().
const MapDataCache::TrafficRow& MapDataCache::trafficRow(const QString& sectionNo) {
    auto it = traffic_.find(sectionNo);
    if (it != traffic_.end())
        return *it;
    TrafficRow t;
    if (store_ && !sectionNo.isEmpty()) {
        if (auto row = store_->find(QStringLiteral("CMH27KAS"), {sectionNo})) {
            t.found = true;
            t.volumeKind = readInt(row->text("C04"));
            t.observationKind = readInt(row->text("C05"));
            t.daytimeVolume = row->text("C_A3_11");
            t.dailyVolume = row->text("C_D3_11");
        }
    }
    return *traffic_.insert(sectionNo, t);
}

} // namespace m27
