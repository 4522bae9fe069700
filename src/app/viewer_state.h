#pragma once

#include "core/mesh_tables.h"
#include "core/parameter_file.h"
#include "core/settings_io.h"
#include "data/startup_checks.h"
#include "map/viewport.h"

#include <memory>

namespace m27 {

// What the main window owns for the whole run and the other windows read:
// the settings, the opened tables, the census item list, the mesh tables and
// the view. Kept apart from the window so that tests and tools can build it
// without widgets.
struct ViewerState {
    AppSettings settings;
    std::unique_ptr<OpenedData> data; // set once the start-up checks passed
    ParameterTable parameters;        // the census item list, loaded at the first tick
    MeshNameTable meshNames;
    MeshViewFlags meshFlags;
    Viewport viewport;

    TableStore* store() { return data ? &data->store : nullptr; }

    // Fills the mesh-name table from every row of "DRM_11". Returns the
    // number of names stored.
    int loadMeshNames();
};

} // namespace m27
