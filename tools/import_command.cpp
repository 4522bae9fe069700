/*
 * Reads the arguments in one pass, hands folder, table and CSV path to importTableIntoDataFolder,
 * and turns the result into console text and an exit code. Code 2 means the arguments could not be
 * used and no import was started, 1 that the import failed, 0 that it succeeded.
 */
#include "data/table_import.h"
#include "tool_commands.h"

#include <QTextStream>

// m27tool import: loads a delivered table from a CSV file into a data
// folder. The file's form is described in data/table_import.h.
namespace m27::tool {

namespace {

const char* const kUsage = "usage: m27tool import --data DIR --table NAME [--append] FILE.csv\n";

} // namespace

int importCommand(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString dataFolder;
    QString table;
    QString csvPath;
    TableImportOptions options;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--data") && hasValue) {
            dataFolder = args[++i];
        } else if (a == QLatin1String("--table") && hasValue) {
            table = args[++i];
        } else if (a == QLatin1String("--append")) {
            options.append = true;
        } else if (!a.startsWith(QLatin1String("--")) && csvPath.isEmpty()) {
            // Takes the first bare word; a second one finds csvPath filled and is refused.
            csvPath = a;
        } else {
            err << kUsage;
            return 2;
        }
    }
    if (dataFolder.isEmpty() || table.isEmpty() || csvPath.isEmpty()) {
        err << kUsage;
        return 2;
    }
    // Holds `out` by reference, so `out` must outlive the import. The flush shows each count at
    // once.
    options.progress = [&out](qint64 lines) {
        out << "import: " << lines << " lines\n";
        out.flush();
    };
    const TableImportResult r = importTableIntoDataFolder(dataFolder, table, csvPath, options);
    if (!r.ok) {
        for (const QString& line : r.errors)
            err << line << "\n";
        if (r.unlistedErrors > 0)
            err << "ほかに " << r.unlistedErrors << " 行の誤りがあります\n";
        err << "m27tool import: " << table << " は変更していません\n";
        return 1;
    }
    out << "import: " << r.rows << " rows " << (options.append ? "added to " : "written to ")
        << table << "\n";
    return 0;
}

} // namespace m27::tool
