#pragma once

#include <QIcon>
#include <QString>

namespace m27 {

// The commands that carry a drawn icon on the tool bar and in the tool windows.
enum class ToolIcon {
    WideArea,
    MoveTool,
    DisplayMode,
    Redraw,
    ZoomIn,
    ZoomOut,
    Print,
    StopDrawing,
    DragMove,
    Centre,
    LinkPick,
    NodeSearch,
    UnplacedPosition,
};

// The icon's SVG in the resources, e.g. ":/icons/zoom-in.svg".
QString toolIconPath(ToolIcon icon);

// The icon drawn into pixmaps at 16, 24, 32 and 48 px, and at those sizes
// times the screen's device pixel ratio, so no SVG icon-engine plugin is
// needed where the program runs. Built once per icon and then shared; call
// it from the GUI thread. A file that cannot be read gives a null icon.
QIcon toolIcon(ToolIcon icon);

} // namespace m27
