/*
 * Hands fontconfig the alias file through the environment, as an absolute path that no later
 * folder change breaks.
 */
#include "app/font_aliases.h"

#include <QFileInfo>

namespace m27 {

void useFontAliases(const QString& aliasFile) {
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        return;
    if (!QFileInfo::exists(aliasFile))
        return;
    qputenv("FONTCONFIG_FILE", QFileInfo(aliasFile).absoluteFilePath().toLocal8Bit());
}

} // namespace m27
