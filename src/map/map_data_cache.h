#pragma once

#include "core/mesh_tables.h"
#include "data/section_item_numbers.h"
#include "map/link_values.h"
#include "map/lru_cache.h"
#include "map/mesh_table_rows.h"
#include "map/road_mesh_decoder.h"
#include "map/road_mesh_reader.h"

#include <QHash>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace m27 {

class TableStore;

// What the map reads from the data folder, kept between draws: decoded road
// shape files, the per-mesh table rows of the road layer, the section
// directory rows met so far, and which meshes have base-map data.
//
// Bounds: decoded meshes are held up to a byte budget (default 512 MB;
// a decoded link costs about 60 bytes plus 8 bytes a shape point), least
// recently used first out; per-mesh table rows up to an entry budget
// (default 16384 meshes, more than the whole country). The section
// directory and label rows grow with the sections drawn (tens of bytes
// each, a few MB for the whole census).
//
// The data folder is read only, so nothing here goes stale while the store
// is open. One thread only (the files of a draw may be read ahead on a
// second one, see readAhead).
class MapDataCache {
public:
    static constexpr std::size_t kDefaultMeshBudget = 512u * 1024u * 1024u; // [bytes]
    static constexpr std::size_t kDefaultRowsBudget = 16384;                // [meshes]
    static constexpr int kKeptItems = 4; // item value tables kept

    // `drmFolder` holds the road shape files; `store` the data-folder tables
    // (may be null: then no table rows are found).
    MapDataCache(const TableStore* store, QString drmFolder,
                 std::size_t meshBudget = kDefaultMeshBudget,
                 std::size_t rowsBudget = kDefaultRowsBudget);

    const TableStore* store() const { return store_; }
    const QString& drmFolder() const { return drmFolder_; }

    // The decoded road shape file of a mesh and group, or null when there is
    // no such file. A file that exists but cannot be read is reported by
    // `error` and not cached.
    std::shared_ptr<const DecodedRoadMesh> roadMesh(int meshIndex, const QString& meshCode,
                                                    int group, QString* error = nullptr);

    // Starts reading the files of a draw on a second thread, in the order the
    // draw will ask for them; files already cached are left out. Ends the
    // reading of the draw before.
    void readAhead(const std::vector<RoadMeshRequest>& requests);
    // Files to read ahead from which readAhead also reads the whole section
    // directory in one pass: a view of that many meshes not read yet meets
    // most of the census, and one pass costs less than a query per mesh.
    static constexpr std::size_t kWholeDirectoryFiles = 1500;
    // Ends the reading ahead; files read and not asked for are dropped.
    void stopReadingAhead() { readAhead_.reset(); }
    // Whether the file of a mesh and group is in the cache (without making
    // it the most recent).
    bool holdsRoadMesh(int meshIndex, int group) const {
        return meshes_.contains(meshKey(meshIndex, group));
    }

    // Asks the processor to bring the start of a cached mesh's links,
    // points and link sections into its cache while something else is drawn:
    // a redraw of a wide view meets each mesh's few links once, and would
    // otherwise wait for memory at each of them in turn. Nothing happens for
    // a mesh not cached; the order of use is left as it is.
    void prefetchRoadMesh(int meshIndex, int group) const;

    // The table rows of a mesh; their parts are loaded by the load* calls.
    std::shared_ptr<MeshTableRows> tableRows(int meshIndex);
    void loadSharedSections(MeshTableRows& rows, const QString& meshCode);
    void loadSectionEnds(MeshTableRows& rows, const QString& meshCode, int shownSectionKind);
    void loadNodes(MeshTableRows& rows, const QString& meshCode);
    void loadPosts(MeshTableRows& rows, const QString& meshCode);
    void loadRoutePlates(MeshTableRows& rows, const QString& meshCode);
    // The base map of a mesh, one query per table the first time a layer
    // asks for it.
    void loadBaseShapes(MeshTableRows& rows, const QString& meshCode, BaseShapeTable table);
    void loadFacilityNames(MeshTableRows& rows, const QString& meshCode);
    void loadPlaceNames(MeshTableRows& rows, const QString& meshCode);
    void loadIntersectionNames(MeshTableRows& rows, const QString& meshCode);

    // The section directory row of a section, or null when the directory
    // lacks it. The sections of the mesh are read in one query the first
    // time one of them is asked for.
    const SectionAttributes* section(const FixedText<11>& sectionNo, MeshTableRows& rows,
                                     const QString& meshCode);

    // The census sections of the links of a decoded mesh: the section
    // directory row of each link's own section, and for a link that several
    // sections share (sectionCount above 1) the sections of `SCTDRMTBL` on
    // it, each once, with their rows. Looked up once and kept with the cached
    // mesh, so that a redraw of a wide view makes no lookup per link. Valid
    // until the next call and while no further mesh is read.
    struct SharedSection {
        FixedText<11> sectionNo;
        const SectionAttributes* attributes = nullptr; // null: the directory lacks it
    };
    struct LinkSections {
        // Per link: its own section's row in `rows`, -1 off the census and
        // where the directory lacks the section.
        std::vector<qint32> own;
        // The rows of the sections met, in the order met: copies side by
        // side, so that a redraw reads them without a cache miss per section.
        std::vector<SectionAttributes> rows;
        const SectionAttributes* ownRow(std::size_t link) const {
            return own[link] < 0 ? nullptr : &rows[std::size_t(own[link])];
        }
        // Per link and one more: the link's shared sections are
        // shared[sharedFirst[i]] ... shared[sharedFirst[i + 1] - 1].
        std::vector<quint32> sharedFirst;
        std::vector<SharedSection> shared;
    };
    const LinkSections& linkSections(int meshIndex, int group, const DecodedRoadMesh& mesh,
                                     MeshTableRows& rows, const QString& meshCode);

    // Whether `DRM_41` holds rows for the mesh. The first meshes are asked
    // one by one (a city view needs a dozen); past kLandQuestionsBeforeList
    // the list of all meshes is read in one pass, which a wide view of
    // thousands of meshes needs anyway.
    bool hasLandData(int meshIndex);
    static constexpr std::size_t kLandQuestionsBeforeList = 16;

    // The first basic section of a survey unit (firstSectionOfUnit), remembered.
    QString unitSection(int kind, qint32 first, qint32 second);

    // What the traffic label of a unit shows, from its first section's row of
    // `CMH27KAS`: volumeKind, observationKind, the 12-hour and 24-hour volumes.
    struct TrafficRow {
        bool found = false;
        qint64 volumeKind = 0;
        qint64 observationKind = 0;
        QString daytimeVolume;
        QString dailyVolume;
    };
    const TrafficRow& trafficRow(const QString& sectionNo);

    // The numbers of an item for every section (the values a rank map
    // classes), read in one pass the first time a draw asks and kept until
    // forgetItemNumbers: the census table does not change while the program
    // runs, and whoever changes user values forgets them. Never null.
    std::shared_ptr<const SectionItemNumbers> itemNumbers(const QString& itemName);
    void forgetItemNumbers() { itemNumbers_.clear(); }

    // The link values of every link (what a link rank map classes), read in
    // one pass the first time a draw asks and kept until forgetLinkValues:
    // whoever imports or deletes link values forgets them. Never null.
    std::shared_ptr<const LinkValues> linkValues();
    void forgetLinkValues() { linkValues_.reset(); }

    // Files read and decoded so far; a redraw from the cache adds none.
    qint64 filesRead() const { return filesRead_; }
    std::size_t meshBytes() const { return meshes_.used(); }
    void setMeshBudget(std::size_t bytes) { meshes_.setBudget(bytes); }
    void clear();

private:
    // The cache key of a mesh's file of a road group: cell index by group.
    // Meshes outside the national grid get a key the cache does not take.
    static std::size_t meshKey(int meshIndex, int group) {
        if (meshIndex < 0 || meshIndex >= kMeshCellCount || group < 1 || group > kRoadGroups)
            return SIZE_MAX;
        return std::size_t(meshIndex) * kRoadGroups + std::size_t(group - 1);
    }
    static constexpr int kRoadGroups = 5;
    // Null entries stand for files that do not exist.
    struct CachedMesh {
        std::shared_ptr<const DecodedRoadMesh> mesh;
        // linkSections of the mesh, once a draw has asked for them.
        LinkSections sections;
        bool sectionsFound = false;
    };
    void findLinkSections(const DecodedRoadMesh& mesh, MeshTableRows& rows, const QString& meshCode,
                          LinkSections& out);

    void loadMeshSections(const QString& meshCode);
    // Every row of the section directory, once.
    void loadAllSections();

    const TableStore* store_;
    QString drmFolder_;
    LruCache<CachedMesh> meshes_;
    LinkSections uncachedSections_;
    LruCache<MeshTableRows> rows_;
    std::unordered_map<FixedText<11>, std::optional<SectionAttributes>, FixedTextHash> sections_;
    std::optional<MeshFlagTable> land_;
    std::unordered_map<int, bool> landAsked_; // meshes asked before the list is read
    QHash<QString, QString> unitSections_;
    QHash<QString, TrafficRow> traffic_;
    QHash<QString, std::shared_ptr<const SectionItemNumbers>> itemNumbers_;
    std::shared_ptr<const LinkValues> linkValues_;
    qint64 filesRead_ = 0;
    std::unique_ptr<RoadMeshReadAhead> readAhead_;
    bool allSectionsLoaded_ = false;
};

} // namespace m27
