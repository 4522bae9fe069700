/*
 * Supplies the program's tool icons, drawn from SVG resources at several pixel sizes. toolIcon
 * looks in a cache first; on a miss drawIcon gets the resource path from toolIconPath, which also
 * makes sure the resources are registered, and renders the pixmaps.
 */
#include "app/tool_icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <cmath>
#include <set>

// The resources live in the static library; naming their initialiser here
// links them into every program that asks for an icon.
static void initialiseIconResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function has to stay at global
    // scope.
    Q_INIT_RESOURCE(icons);
}

namespace m27 {

QString toolIconPath(ToolIcon icon) {
    // The comma expression runs the registration once, on the first call, before a path is handed
    // out.
    static const bool resourcesReady = (initialiseIconResources(), true);
    Q_UNUSED(resourcesReady);
    const char* name = "";
    switch (icon) {
    case ToolIcon::WideArea:
        name = "wide-area";
        break;
    case ToolIcon::MoveTool:
        name = "move-tool";
        break;
    case ToolIcon::DisplayMode:
        name = "display-mode";
        break;
    case ToolIcon::Redraw:
        name = "redraw";
        break;
    case ToolIcon::ZoomIn:
        name = "zoom-in";
        break;
    case ToolIcon::ZoomOut:
        name = "zoom-out";
        break;
    case ToolIcon::Print:
        name = "print";
        break;
    case ToolIcon::StopDrawing:
        name = "stop-drawing";
        break;
    case ToolIcon::DragMove:
        name = "drag-move";
        break;
    case ToolIcon::Centre:
        name = "centre";
        break;
    case ToolIcon::LinkPick:
        name = "link-pick";
        break;
    case ToolIcon::NodeSearch:
        name = "node-search";
        break;
    case ToolIcon::UnplacedPosition:
        name = "unplaced-position";
        break;
    }
    // ToolIcon::ZoomIn, for example, gives ":/icons/zoom-in.svg". A new icon needs both a case
    // above and a resource of that name.
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

namespace {

QIcon drawIcon(ToolIcon icon) {
    QSvgRenderer renderer(toolIconPath(icon));
    // An unreadable resource gives a null icon, which toolIcon caches like any other, so loading
    // is not tried again.
    if (!renderer.isValid())
        return {};
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The set drops sizes that occur twice: a ratio of 1.5 adds 24, 36, 48 and 72 to the base
    // sizes, leaving 16, 24, 32, 36, 48 and 72.
    std::set<int> sides;
    for (const int side : {16, 24, 32, 48}) {
        sides.insert(side);
        sides.insert(static_cast<int>(std::lround(side * ratio)));
    }
    QIcon result;
    for (const int side : sides) {
        QPixmap pixmap(side, side);
        // A new pixmap has undefined content, so it is cleared before the drawing is laid over it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        // Painting must be finished before the icon takes its copy of the pixmap.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace

QIcon toolIcon(ToolIcon icon) {
    // Kept to the end of the process: the pixmaps must not outlive the
    // application in a static destructor.
    static auto* const cache = new QHash<int, QIcon>;
    const int key = static_cast<int>(icon);
    const auto found = cache->constFind(key);
    if (found != cache->constEnd())
        return *found;
    const QIcon drawn = drawIcon(icon);
    cache->insert(key, drawn);
    return drawn;
}

} // namespace m27
