#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace m27 {

// Routes the program's messages to modal message boxes titled with the
// application title; `parent` supplies the window they belong to (may give
// null). The boxes speak Japanese through Qt's translations.
void installMessageBoxes(std::function<QWidget*()> parent);

// The text as a message box shows it: the stored messages use CR LF.
QString messageBoxText(const QString& text);

} // namespace m27
