#pragma once

// The map library: view arithmetic, the drawing cycle and the layers. It
// knows no widgets; the main window, the tools and the tests drive it.
namespace m27::map {} // namespace m27::map
