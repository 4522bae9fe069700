/*
 * Builds one PDF page from the options: it checks them, opens the tree, sets the page layout,
 * derives a view from the page size and lets printMapPage and composeMapPage draw it. The order
 * matters, because the view's size comes from the writer's size in pixels, which depends on
 * resolution, paper and margins. The switches go into the request's snapshot just before printing.
 * Failures return 2 with a line on stderr; success prints the page size, the scale factors and the
 * title line.
 */
#include "map/centred_view.h"
#include "map/map_engine.h"
#include "map_options.h"
#include "print/print_job.h"
#include "tool_commands.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTextStream>

// m27tool print: one landscape map page of an installed tree as a PDF file,
// composed by the code the viewer prints with.
namespace m27::tool {

namespace {

int fail(const QString& text) {
    QTextStream(stderr) << "m27tool print: " << text << "\n";
    return 2;
}

constexpr double kPageMarginMm = 5; // [mm] the printable area's margin on each side

} // namespace

int printCommand(const QStringList& args) {
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication without GUI support.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(QStringLiteral("needs a GUI application object (fonts)"));
    QString root;
    QString centre;
    QString out;
    QString title = QStringLiteral("平成27年度 道路交通センサス");
    QString paper = QStringLiteral("A4");
    MapSwitches switches;
    // The default shows the five road groups; --groups replaces this text rather than adding to
    // it.
    switches.groups = QStringLiteral("12345");
    QString tileBase;
    qint64 scale = 20000;
    int dpi = 600;
    // Options that must have a value. The check in the loop relies on this list to keep
    // `args[++i]` within bounds. --tiles is left out because its value is optional.
    const QStringList valued = {
        QStringLiteral("--root"),  QStringLiteral("--center"), QStringLiteral("--scale"),
        QStringLiteral("--title"), QStringLiteral("--rank"),   QStringLiteral("--paper"),
        QStringLiteral("--dpi"),   QStringLiteral("--groups"), QStringLiteral("--out")};
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (valued.contains(a) && !hasValue)
            return fail(a + QStringLiteral(" needs a value"));
        if (a == QLatin1String("--root"))
            root = args[++i];
        else if (a == QLatin1String("--center"))
            centre = args[++i];
        else if (a == QLatin1String("--scale"))
            scale = args[++i].toLongLong();
        else if (a == QLatin1String("--title"))
            title = args[++i];
        else if (a == QLatin1String("--rank"))
            switches.rankItem = args[++i];
        else if (a == QLatin1String("--paper"))
            paper = args[++i].toUpper();
        else if (a == QLatin1String("--dpi"))
            dpi = args[++i].toInt();
        else if (a == QLatin1String("--groups"))
            switches.groups = args[++i];
        else if (a == QLatin1String("--out"))
            out = args[++i];
        else if (a == QLatin1String("--base"))
            switches.base = true;
        else if (a == QLatin1String("--labels"))
            switches.labels = true;
        else if (a == QLatin1String("--ends"))
            switches.ends = true;
        else if (a == QLatin1String("--tiles")) {
            switches.tiles = true;
            // In `--tiles --base` the next word is an option, so tileBase stays empty and --base
            // is read in the next round.
            if (hasValue && !args[i + 1].startsWith(QLatin1String("--")))
                tileBase = args[++i];
        } else
            return fail(QStringLiteral("unknown argument ") + a);
    }
    if (root.isEmpty() || centre.isEmpty() || out.isEmpty())
        return fail(QStringLiteral("--root, --center and --out are required"));
    // Text that is not a number was converted to 0 and is refused here; the dpi test below catches
    // it in the same way.
    if (scale <= 0)
        return fail(QStringLiteral("--scale must be positive"));
    if (dpi < 72 || dpi > 2400)
        return fail(QStringLiteral("--dpi is 72 to 2400"));
    if (paper != QLatin1String("A4") && paper != QLatin1String("A3"))
        return fail(QStringLiteral("--paper is A4 or A3"));
    MapTree tree;
    QString error;
    if (!openMapTree(root, centre, tileBase, tree, &error))
        return fail(error);

    // Created only after the arguments have passed and the tree is open, so earlier failures leave
    // the output path alone.
    QPdfWriter writer(out);
    writer.setCreator(QStringLiteral("m27tool"));
    writer.setTitle(title);
    writer.setResolution(dpi);
    const bool pageSet = writer.setPageLayout(
        QPageLayout(QPageSize(paper == QLatin1String("A3") ? QPageSize::A3 : QPageSize::A4),
                    QPageLayout::Landscape,
                    QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                    QPageLayout::Millimeter));
    if (!pageSet)
        return fail(QStringLiteral("the page layout was refused"));

    // The view whose lower-left corner the page starts at: the page's area
    // on a 96-dpi screen, centred on the point asked for.
    constexpr int kScreenDpi = 96;
    // For A4 at 600 dpi the printable area is about 6780 pixels wide, and 6780 * 96 / 600 gives
    // 1084 after the division drops the fraction. qMax keeps each side at 1 or more.
    const QSize screenArea(qMax(1, writer.width() * kScreenDpi / dpi),
                           qMax(1, writer.height() * kScreenDpi / dpi));
    const CentredView view = centredView(tree.centreX, tree.centreY, scale, screenArea, kScreenDpi,
                                         tree.groundSize->lookup());
    MapPageRequest request;
    request.view = view.snapshot;
    request.metresPerUnitX = view.metresPerUnitX;
    request.metresPerUnitY = view.metresPerUnitY;
    request.title = title;
    request.printedAt = QDateTime::currentDateTime();
    // A reference into the request, so what applyMapSwitches sets reaches composeMapPage. Changes
    // to `view.snapshot` would not, as it has been copied by now.
    RenderSnapshot& s = request.view;
    if (!applyMapSwitches(switches, root, tree, s, &error))
        return fail(error);

    const PrintJobOutcome printed =
        printMapPage(writer, [&](QPainter& painter, QSize page, int ppi) {
            return composeMapPage(*tree.engine, painter, page, ppi, request);
        });
    // Output failures are tested first and name the PDF; a road file that could not be read is
    // reported separately below.
    if (!printed.started || !printed.finished)
        return fail(QStringLiteral("cannot write ") + out);
    if (!printed.page.error.isEmpty())
        return fail(QStringLiteral("a road shape file could not be read: ") + printed.page.error);
    QTextStream stdOut(stdout);
    const PrintMapping& m = printed.page.mapping;
    stdOut << "page " << m.pageWidth << " x " << m.pageHeight << " px at " << dpi << " dpi, "
           << QString::number(m.pixelsPerUnitX, 'f', 6) << " x "
           << QString::number(m.pixelsPerUnitY, 'f', 6) << " px per unit\n"
           << printed.page.titleLine << "\n";
    // Depends on tiles having been shown on the page, not on --tiles having been given.
    if (printed.page.tiles.shown)
        stdOut << printed.page.tiles.attribution << "\n";
    return 0;
}

} // namespace m27::tool
