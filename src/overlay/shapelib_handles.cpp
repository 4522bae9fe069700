/*
 * Opens shapelib files for reading with hooks whose error callback does nothing, so a failed open
 * shows as a null handle.
 */
#include "overlay/shapelib_handles.h"

#include <QFile>

namespace m27 {

namespace {

const SAHooks& quietHooks() {
    static const SAHooks hooks = [] {
        SAHooks h;
        // Defaults come first; filled in later, they would overwrite the silent callback.
        SASetupDefaultHooks(&h);
        h.Error = [](const char*) {};
        return h;
    }();
    return hooks;
}

} // namespace

ShpFile openShp(const QString& path) {
    SAHooks hooks = quietHooks();
    return ShpFile(SHPOpenLL(QFile::encodeName(path).constData(), "rb", &hooks));
}

DbfFile openDbf(const QString& path) {
    SAHooks hooks = quietHooks();
    return DbfFile(DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks));
}

} // namespace m27
