/*
 * Produces a whole sample tree in one pass whose steps depend on each other. It prepares the
 * folders and two empty databases, derives the world, the roads and the census sections from size
 * and seed, and fills the databases mesh by mesh. Writing the meshes also collects the section
 * links, which the census tables need afterwards. Only when the data database is committed and
 * closed does the table store open it to draw the area pictures. A step that fails returns its
 * error text at once, and files written up to then stay on disk.
 */
#include "sample_generator.h"

#include "area_pictures.h"
#include "base_map.h"
#include "census_sections.h"
#include "census_tables.h"
#include "code_tables.h"
#include "core/program_paths.h"
#include "data/schema_creation.h"
#include "data/sqlite_database.h"
#include "data/table_store.h"
#include "drm_mesh_writer.h"
#include "mesh_roads.h"
#include "program_files.h"
#include "road_network.h"
#include "section_links.h"
#include "table_writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace m27::sample {

namespace {

SampleResult failed(const QString& error) {
    SampleResult r;
    r.error = error;
    return r;
}

} // namespace

SampleResult generateSample(const SampleOptions& options, const SampleProgress& progress) {
    auto say = [&](const QString& line) {
        if (progress)
            progress(line);
    };
    const QDir root(options.outDir);
    // Hidden and system entries count as well, so a folder that holds nothing but a dot file, such
    // as the marker itself, still needs force.
    const bool empty = !root.exists() || root.isEmpty(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
    if (!empty && !options.force)
        return failed(QStringLiteral("%1 is not empty; add --force to write the sample into it")
                          .arg(QDir::toNativeSeparators(options.outDir)));
    const QString marker = root.filePath(QLatin1String(kSampleMarkerFileName));
    // A tree of someone else's keeps its user data and program files.
    const bool foreignTree = !empty && !QFileInfo::exists(marker);
    const QString bin = root.filePath(QStringLiteral("Bin"));
    const QString userFolder = QDir(bin).filePath(QStringLiteral("TBData"));
    const QString dataFolder = root.filePath(QStringLiteral("H27Data"));
    const QString shapeFolder = root.filePath(QStringLiteral("DRMData"));
    for (const QString& folder : {bin, dataFolder, shapeFolder}) {
        if (!QDir().mkpath(folder))
            return failed(QStringLiteral("cannot create %1").arg(folder));
    }
    // The user tables of a foreign tree are never opened for writing: the
    // store gets an empty user database of its own instead.
    QTemporaryDir scratchUserFolder;
    // A foreign tree without a user database gets one in its own folder; only a database that
    // already exists there diverts the writing to the scratch folder.
    const bool ownUserTables =
        !foreignTree || !QFileInfo::exists(TableStore::userDatabasePath(userFolder));
    const QString storeUserFolder = ownUserTables ? userFolder : scratchUserFolder.path();
    if (!QDir().mkpath(storeUserFolder))
        return failed(QStringLiteral("cannot create %1").arg(storeUserFolder));

    // Start from nothing, so that a second run gives the same files.
    const QString dataPath = TableStore::dataDatabasePath(dataFolder);
    const QString userPath = TableStore::userDatabasePath(storeUserFolder);
    QFile::remove(dataPath);
    QFile::remove(userPath);
    // The text files go in a foreign tree too. Shapes of meshes that only an earlier, larger run
    // covered would otherwise stay beside the new ones.
    for (const QString& name : QDir(shapeFolder).entryList({QStringLiteral("*.txt")}, QDir::Files))
        QFile::remove(QDir(shapeFolder).filePath(name));

    QString error;
    if (!createTableDatabase(dataPath, TableDatabase::DataFolder, &error) ||
        !createTableDatabase(userPath, TableDatabase::UserFolder, &error))
        return failed(error);
    say(QStringLiteral("world model"));
    const WorldModel world(options.size, options.seed);
    // Joined to each writer with &&, so a file that must be kept skips its writer and does not
    // count as a failure.
    const auto absentOrOurs = [&](const QString& name) {
        return !foreignTree || !QFileInfo::exists(QDir(bin).filePath(name));
    };
    if ((absentOrOurs(settingsFileName(QLatin1String(kDefaultProgramName))) &&
         !writeSettingsFile(world, bin, &error)) ||
        (absentOrOurs(parameterFileName(QLatin1String(kDefaultProgramName))) &&
         !writeParameterFile(bin, &error)))
        return failed(error);
    say(QStringLiteral("road network"));
    const RoadNetwork network(world);
    const CensusSections sections(world, network);

    // Both databases are filled through connections of their own, each in
    // one transaction, with a prepared statement per table and set of fields.
    {
        // The connection and its writers live only in this block and are gone before the store
        // opens the same file further down.
        SqliteDatabase userDb;
        if (!userDb.open(userPath, SqliteDatabase::Access::ReadWrite, &error) ||
            !userDb.begin(&error))
            return failed(error);
        TableWriters userTables(userDb);
        writeItemCatalogue(userTables);
        writeRankClasses(userTables);
        // The calls above return nothing that is checked here; a row that failed shows up only
        // through finish(), so it has to be asked before the commit.
        error = userTables.finish();
        if (!error.isEmpty() || !userDb.commit(&error))
            return failed(error);
    }

    SqliteDatabase dataDb;
    // A negative cache size is in KiB, so this is 128 MiB. With synchronous off SQLite does not
    // wait for the disk, and a power cut may ruin the file, but each run builds it anew. SQLite
    // refuses to change synchronous inside a transaction, so begin() comes last.
    if (!dataDb.open(dataPath, SqliteDatabase::Access::ReadWrite, &error) ||
        !dataDb.exec(QStringLiteral("PRAGMA cache_size = -131072"), &error) ||
        !dataDb.exec(QStringLiteral("PRAGMA synchronous = OFF"), &error) || !dataDb.begin(&error))
        return failed(error);
    // One list per section, sized before the first mesh. The mesh writer gets it by reference, and
    // the census step reads it after the loop.
    SectionLinks sectionLinks(sections.sections().size());
    CensusSummary census;
    qint64 linkCount = 0;
    {
        // The block ends the writers, which work on dataDb, before the commit and the close.
        TableWriters tables(dataDb);
        DrmMeshWriter drm(world, network, sections, tables, shapeFolder, sectionLinks);
        BaseMapWriter baseMap(world, network, tables);
        // The lambda gives a failed mesh and a failed table row one common way out, so that the
        // rollback below stands in one place.
        const bool written = [&] {
            writeCodeTables(world, tables);
            writeMeshTables(world, tables);
            int done = 0;
            for (const Mesh& mesh : world.meshes()) {
                baseMap.write(mesh);
                // The roads are built for one mesh at a time and dropped after it, which keeps
                // memory from growing with the road data of the whole sample.
                const MeshRoads roads = buildMeshRoads(world, network, sections, mesh);
                if (!drm.write(mesh, roads)) {
                    error = drm.error();
                    return false;
                }
                // A line comes after each 200 meshes, so the 4 meshes of Tiny and the 64 of Region
                // report nothing here.
                if (++done % 200 == 0)
                    say(QStringLiteral("%1 / %2 meshes").arg(done).arg(world.meshes().size()));
            }
            say(QStringLiteral("census tables"));
            census = writeCensusTables(world, network, sections, sectionLinks, tables);
            error = tables.finish();
            return error.isEmpty();
        }();
        linkCount = drm.linkCount();
        if (!written) {
            dataDb.rollback();
            return failed(error);
        }
    }
    if (!dataDb.commit(&error))
        return failed(error);
    dataDb.close();

    TableStore store;
    StoreOpenOptions open;
    open.writableDataFolder = true;
    open.withRouteTable = true;
    // storeUserFolder may be the scratch folder, which QTemporaryDir deletes when this function
    // returns; the store is closed well before that.
    const StoreOpenResult opened = store.open(dataFolder, storeUserFolder, open);
    if (!opened.ok)
        return failed(opened.error);
    // The region pictures are drawn from the finished shape files.
    say(QStringLiteral("area pictures"));
    // An empty text means success. The store is closed before the text is looked at, so both
    // outcomes close it.
    const QString pictureError = writeAreaPictures(store, shapeFolder);
    store.close();
    if (!pictureError.isEmpty())
        return failed(pictureError);
    // The marker is written after all other steps, so a first run that stopped early leaves none,
    // and the next forced run treats that tree as foreign. A foreign tree never receives one and
    // stays foreign however often it is written to.
    if (!foreignTree) {
        QFile mark(marker);
        if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            mark.write("Made by m27tool sample; a forced run may replace every file.\n") < 0)
            return failed(QStringLiteral("cannot write %1").arg(marker));
    }
    SampleResult result;
    result.ok = true;
    result.meshes = int(world.meshes().size());
    result.links = linkCount;
    result.sections = census.sections;
    result.units = census.units;
    return result;
}

} // namespace m27::sample
