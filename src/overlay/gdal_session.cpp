/*
 * Registers GDAL's drivers once, then quiets errors per thread, so a session must end where it
 * began.
 */
#include "overlay/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>
#include <mutex>

namespace m27 {

GdalSession::GdalSession() {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    CPLPushErrorHandler(CPLQuietErrorHandler);
}

GdalSession::~GdalSession() {
    CPLPopErrorHandler();
}

} // namespace m27
