/*
 * Runs the section export from the command line. The arguments are first read into a range and a
 * set of options; anything unknown, incomplete or out of range ends the run with the usage text
 * before a file is touched. Then the store and the parameter file are opened below the given root,
 * and both are handed to the export, which writes the output. The exit code is 2 for wrong usage,
 * 1 for a failure while opening or exporting, and 0 on success.
 */
#include "core/parameter_file.h"
#include "data/table_store.h"
#include "export/section_export.h"
#include "tool_commands.h"

#include <QDir>
#include <QTextStream>

// m27tool export: the section export of the viewer without its window, over
// an installed program tree, writing the same bytes.
namespace m27::tool {

namespace {

const char* const kUsage =
    "usage: m27tool export --root DIR --layout 0|1|2 [--pref N[-M]] [--kind K[-L]]\n"
    "                      [--route R[-S]] [--hours 0|1|2] [--user-items] --out FILE\n"
    "       FILE ending in .gpkg: a GeoPackage with each line a feature (EPSG:6668);\n"
    "       any other name: CSV in code page 932\n";

// "N" or "N-M" into an inclusive range; false for anything else.
bool readRange(const QString& text, int& first, int& last) {
    // "13" gives 13 to 13 and "13-14" gives 13 to 14. "14-13" fails for its order, "1-2-3" for its
    // three parts, and "-5" because the part before the dash is empty. The outputs are assigned
    // even on failure, so callers must check the result.
    const QStringList parts = text.split(QLatin1Char('-'));
    bool ok1 = false;
    bool ok2 = true;
    first = parts.value(0).toInt(&ok1);
    last = parts.size() == 2 ? parts[1].toInt(&ok2) : first;
    return parts.size() <= 2 && ok1 && ok2 && first >= 0 && last >= first;
}

} // namespace

int exportCommand(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString root;
    QString outPath;
    ExportRange range;
    ExportOptions options;
    bool layoutGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but comes last matches none of its branches and falls
        // through to the usage error.
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--root") && hasValue) {
            root = args[++i];
        } else if (a == QLatin1String("--out") && hasValue) {
            outPath = args[++i];
        } else if (a == QLatin1String("--layout") && hasValue) {
            const int layout = args[++i].toInt(&ok);
            // The cast below happens even for a number outside 0 to 2, but the check at the end of
            // the loop returns before the options are used.
            ok = ok && layout >= 0 && layout <= 2;
            options.layout = SectionCsvLayout(layout);
            layoutGiven = ok;
        } else if (a == QLatin1String("--hours") && hasValue) {
            const int hours = args[++i].toInt(&ok);
            ok = ok && hours >= 0 && hours <= 2;
            options.hours = HoursChoice(hours);
        } else if (a == QLatin1String("--pref") && hasValue) {
            ok = readRange(args[++i], range.firstPrefecture, range.lastPrefecture);
        } else if (a == QLatin1String("--kind") && hasValue) {
            ok = readRange(args[++i], range.firstRoadKind, range.lastRoadKind);
        } else if (a == QLatin1String("--route") && hasValue) {
            ok = readRange(args[++i], range.firstRoute, range.lastRoute);
        } else if (a == QLatin1String("--user-items")) {
            options.userItems = true;
        } else {
            ok = false;
        }
        if (!ok) {
            err << kUsage;
            return 2;
        }
    }
    // These three have no default. An omitted range or hours option leaves what ExportRange and
    // ExportOptions start with.
    if (root.isEmpty() || outPath.isEmpty() || !layoutGiven) {
        err << kUsage;
        return 2;
    }
    const QDir dir(root);
    TableStore store;
    const StoreOpenResult opened = store.open(dir.filePath(QStringLiteral("H27Data")),
                                              dir.filePath(QStringLiteral("Bin/TBData")));
    if (!opened.ok) {
        err << "m27tool export: " << root << " のデータを開けません: " << opened.error << "\n";
        return 1;
    }
    ParameterTable parameters;
    if (!loadParameterFile(parameters, dir.filePath(QStringLiteral("Bin/MIRELO27_P1.dat"))).ok) {
        err << "m27tool export: パラメータファイルを読めません\n";
        return 1;
    }
    // Has to be set before the export call, which receives the options as they are then.
    options.roadShapeFolder = dir.filePath(QStringLiteral("DRMData"));
    const ExportResult result = exportSections(store, parameters, range, options, outPath);
    if (!result.written) {
        err << "m27tool export: " << result.error << "\n";
        return 1;
    }
    out << "export: " << result.counters.sections << " sections, " << result.counters.lines
        << " lines written to " << outPath << "\n";
    return 0;
}

} // namespace m27::tool
