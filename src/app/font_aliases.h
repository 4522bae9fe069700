#pragma once

#include <QString>

namespace m27 {

// Points fontconfig at the project's alias file, which maps the Windows
// Japanese face names ("ＭＳ ゴシック", "ＭＳ Ｐ明朝", …) to the IPA faces.
// Must run before the QApplication is created. A FONTCONFIG_FILE already set
// in the environment is left as it is, and so is a missing alias file.
void useFontAliases(const QString& aliasFile);

} // namespace m27
