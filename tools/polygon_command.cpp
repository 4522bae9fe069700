/*
 * Imports one polygon file into a tree's store, in stages that go from cheap to costly. The
 * arguments are read and range-checked first, then the tables are opened, then the polygon file.
 * The name field waits until the file is open, because it is looked up among the fields found
 * there. Errors leave through fail with one line on stderr and exit code 2; success reports the
 * count and the datum used.
 */
#include "core/datum_table.h"
#include "data/startup_checks.h"
#include "overlay/polygon_file_import.h"
#include "tool_commands.h"

#include <QDir>
#include <QTextStream>

// m27tool polygons: imports areas or lines from a shapefile, GeoJSON file or
// GeoPackage into the polygon data of an installed tree, as the polygon list
// window does, without a window.
namespace m27::tool {

namespace {

// Returns the exit code, so that a caller can report and leave in one `return fail(...)`. The
// temporary stream writes its text out when it is destroyed at the end of the statement.
int fail(const QString& text) {
    QTextStream(stderr) << "m27tool polygons: " << text << "\n";
    return 2;
}

// "R,G,B" as a stored colour; empty when it is not three numbers 0..255.
std::optional<StoredColor> colorArgument(const QString& text) {
    // Empty parts are kept, so "10,,20" has three parts and fails at the conversion of the middle
    // one.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return std::nullopt;
    int rgb[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return std::nullopt;
    }
    return storedColor(rgb[0], rgb[1], rgb[2]);
}

} // namespace

int polygonCommand(const QStringList& args) {
    QString root;
    QString file;
    QString nameField;
    std::optional<bool> worldDatum; // empty: what the file declares, else Tokyo
    PolygonFileImportOptions options;
    // The branches below read `args[++i]` without a bounds check of their own. An option that
    // takes a value must therefore also stand in this list, or it would read past the end when
    // given last.
    const QStringList valued = {QStringLiteral("--root"),       QStringLiteral("--import"),
                                QStringLiteral("--name-field"), QStringLiteral("--fill"),
                                QStringLiteral("--outline"),    QStringLiteral("--transparency"),
                                QStringLiteral("--width")};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (valued.contains(a) && i + 1 >= args.size())
            return fail(a + QStringLiteral(" needs a value"));
        if (a == QLatin1String("--root")) {
            root = args[++i];
        } else if (a == QLatin1String("--import")) {
            file = args[++i];
        } else if (a == QLatin1String("--name-field")) {
            nameField = args[++i];
        } else if (a == QLatin1String("--world")) {
            worldDatum = true;
        } else if (a == QLatin1String("--tokyo")) {
            worldDatum = false;
        } else if (a == QLatin1String("--fill") || a == QLatin1String("--outline")) {
            // `a` still refers to the option after the step forward, so the error text and the
            // choice of colour below use its name.
            const std::optional<StoredColor> color = colorArgument(args[++i]);
            if (!color)
                return fail(a + QStringLiteral(" takes R,G,B"));
            (a == QLatin1String("--fill") ? options.style.fillColor : options.style.outlineColor) =
                *color;
        } else if (a == QLatin1String("--transparency")) {
            bool ok = false;
            // A failed conversion yields 0, which lies within the range; only `ok` tells "abc"
            // from a real 0.
            options.style.transparency = args[++i].toInt(&ok);
            if (!ok || options.style.transparency < 0 || options.style.transparency > 100)
                return fail(QStringLiteral("--transparency takes 0 to 100"));
        } else if (a == QLatin1String("--width")) {
            bool ok = false;
            options.style.outlineWidth = args[++i].toInt(&ok);
            if (!ok || options.style.outlineWidth < 1 ||
                options.style.outlineWidth > kMostPolygonOutlineWidth)
                return fail(QStringLiteral("--width takes 1 to 10"));
        } else {
            return fail(QStringLiteral("unknown argument ") + a);
        }
    }
    if (root.isEmpty() || file.isEmpty())
        return fail(QStringLiteral("--root and --import are needed"));

    const QDir rootDir(root);
    OpenedData opened;
    if (!openTables(rootDir.filePath(QStringLiteral("H27Data")), false, opened,
                    rootDir.filePath(QStringLiteral("Bin/TBData"))))
        return fail(QStringLiteral("cannot open the tables of ") + root);
    QString error;
    const std::optional<PolygonFile> openedFile = openPolygonFile(file, &error);
    if (!openedFile)
        return fail(error);
    if (!nameField.isEmpty()) {
        // The loop does not stop at a match, so of two fields with the same name the later one is
        // used.
        for (std::size_t i = 0; i < openedFile->fields.size(); ++i)
            if (openedFile->fields[i].name == nameField)
                options.nameField = int(i);
        if (options.nameField < 0)
            return fail(QStringLiteral("the file has no field ") + nameField);
    }
    // A switch on the command line wins over the file's own declaration, and Tokyo is the
    // fallback. With --tokyo, a file that declares the world datum is still imported as Tokyo.
    options.worldDatum = worldDatum.value_or(openedFile->declaresWorldDatum.value_or(false));
    const PolygonFileImportResult result =
        importPolygonFile(opened.store, *openedFile, options, opened.datum);
    if (!result.ok)
        return fail(result.error);
    QTextStream(stdout) << "polygons: " << result.imported << " imported from " << file
                        << (options.worldDatum ? " (world geodetic system)" : " (Tokyo datum)")
                        << "\n";
    return 0;
}

} // namespace m27::tool
