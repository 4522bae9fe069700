/*
 * Draws one view of a tree into an image and saves it, with timing for each pass. The arguments
 * fill local values and a MapSwitches, openMapTree supplies the engine and the centre, and the
 * snapshot is built and then adjusted by applyMapSwitches before the first draw. The same
 * snapshot, frame and engine serve each repeated pass, and the frame of the last pass becomes the
 * PNG. Failures return 2 with a line on stderr, while timings and the summary go to stdout.
 */
#include "map/centred_view.h"
#include "map/map_engine.h"
#include "map_options.h"
#include "tool_commands.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

// m27tool render: draws the map of an installed tree headless, as the
// viewer would, and writes it as a PNG.
namespace m27::tool {

namespace {

int fail(const QString& text) {
    QTextStream(stderr) << "m27tool render: " << text << "\n";
    return 2;
}

} // namespace

int renderCommand(const QStringList& args) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(QStringLiteral("needs a GUI application object (fonts)"));
    QString root;
    QString centre;
    QString out;
    qint64 scale = 20000;
    QSize size(1920, 1080);
    MapSwitches switches;
    switches.groups = QStringLiteral("12345");
    int kind = 0;
    int repeat = 1;
    bool polygons = false;
    QString tileBase;
    // Lets a trailing option be reported as lacking its value. Without its entry here it would
    // match no branch and be called an unknown argument.
    const QStringList valued = {QStringLiteral("--rank"),   QStringLiteral("--rank-style"),
                                QStringLiteral("--root"),   QStringLiteral("--center"),
                                QStringLiteral("--scale"),  QStringLiteral("--size"),
                                QStringLiteral("--groups"), QStringLiteral("--kind"),
                                QStringLiteral("--repeat"), QStringLiteral("--out")};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (valued.contains(a) && !hasValue)
            return fail(a + QStringLiteral(" needs a value"));
        if (a == QLatin1String("--root") && hasValue) {
            root = args[++i];
        } else if (a == QLatin1String("--center") && hasValue) {
            centre = args[++i];
        } else if (a == QLatin1String("--scale") && hasValue) {
            scale = args[++i].toLongLong();
        } else if (a == QLatin1String("--size") && hasValue) {
            // "1920x1080" gives two parts, while "1920" or "1920X1080" gives one and is refused. A
            // part that is not a number becomes 0 and fails the size check after the loop.
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() != 2)
                return fail(QStringLiteral("--size takes WIDTHxHEIGHT"));
            size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (a == QLatin1String("--groups") && hasValue) {
            switches.groups = args[++i];
        } else if (a == QLatin1String("--labels")) {
            switches.labels = true;
        } else if (a == QLatin1String("--ends")) {
            switches.ends = true;
        } else if (a == QLatin1String("--kind") && hasValue) {
            // Kinds are 1 to 4 for the user and 0 to 3 inside, so "2" is stored as 1. Unreadable
            // text becomes -1 and fails the range check below.
            kind = args[++i].toInt() - 1;
        } else if (a == QLatin1String("--repeat") && hasValue) {
            // Zero, negative or unreadable counts become 1, so the draw loop runs at least once
            // and there is a frame to save.
            repeat = qMax(1, args[++i].toInt());
        } else if (a == QLatin1String("--base")) {
            switches.base = true;
        } else if (a == QLatin1String("--polygons")) {
            polygons = true;
        } else if (a == QLatin1String("--tiles")) {
            // The tree's [TILE] settings; a following address other than an
            // option replaces their URL.
            switches.tiles = true;
            if (hasValue && !args[i + 1].startsWith(QLatin1String("--")))
                tileBase = args[++i];
        } else if (a == QLatin1String("--rank") && hasValue) {
            switches.rankItem = args[++i];
        } else if (a == QLatin1String("--rank-style") && hasValue) {
            switches.rankStyle = args[++i];
        } else if (a == QLatin1String("--out") && hasValue) {
            out = args[++i];
        } else {
            return fail(QStringLiteral("unknown argument ") + a);
        }
    }
    if (root.isEmpty() || centre.isEmpty() || out.isEmpty())
        return fail(QStringLiteral("--root, --center and --out are required"));
    // A size of 32767 still passes. A scale that was not a number has become 0 and is refused
    // here.
    if (scale <= 0 || size.width() <= 0 || size.height() <= 0 || size.width() > 32767 ||
        size.height() > 32767)
        return fail(QStringLiteral("scale and size must be positive (size at most 32767)"));
    if (kind < 0 || kind > 3)
        return fail(QStringLiteral("--kind is 1 to 4"));

    MapTree tree;
    QString error;
    if (!openMapTree(root, centre, tileBase, tree, &error))
        return fail(error);
    // The tree owns the engine, so this reference is good only while `tree` lives.
    MapEngine& engine = *tree.engine;
    RenderSnapshot snapshot =
        centredSnapshot(tree.centreX, tree.centreY, scale, size, 96, tree.groundSize->lookup());
    snapshot.shownSectionKind = kind;
    // The user's polygon data with their names, from the tree's user tables.
    snapshot.display.showPolygons = snapshot.display.showPolygonNames = polygons;
    // Has to follow the building of the snapshot, since it edits it in place. After a false result
    // the snapshot may be half changed, and it is not drawn.
    if (!applyMapSwitches(switches, root, tree, snapshot, &error))
        return fail(error);

    QTextStream stdOut(stdout);
    // Declared outside the loop so that the results of the last pass are still there for the
    // summary and the save.
    RenderFrame frame;
    RenderOutcome outcome;
    for (int run = 1; run <= repeat; ++run) {
        QElapsedTimer timer;
        timer.start();
        outcome = engine.draw(snapshot, frame);
        // Nanoseconds to milliseconds: 12,500,000 becomes 12.5. The "(first)" and "(cached)"
        // labels below follow the pass number alone, not what the engine took from a cache.
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        stdOut << "draw " << run << ": " << frame.linkBuffer.count() << " segments recorded in "
               << QString::number(ms, 'f', 1) << " ms" << (run == 1 ? " (first)" : " (cached)")
               << "\n";
        // The first failed pass ends the command before a PNG is written; its timing line has
        // already gone to stdOut.
        if (!outcome.error.isEmpty())
            return fail(QStringLiteral("a road shape file could not be read: ") + outcome.error);
    }
    stdOut << "meshes " << outcome.meshColumns << " x " << outcome.meshRows << ", "
           << outcome.statusText << "\n";
    // A tile failure is not fatal: its text goes to stderr, the picture is still saved, and the
    // exit code stays 0 if that works.
    if (switches.tiles) {
        const TileStepResult& tileResult = engine.tiles().lastResult();
        stdOut << tileResult.attribution << "\n";
        if (tileResult.failed)
            QTextStream(stderr) << tileResult.failureText << "\n";
    }
    // The format is fixed here, so the file holds PNG data whatever extension `out` has.
    if (!frame.image.save(out, "PNG"))
        return fail(QStringLiteral("cannot write ") + out);
    return 0;
}

} // namespace m27::tool
