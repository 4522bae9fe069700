#pragma once

#include <QString>

// Trimming and cleaning that know the full-width space (U+3000), which
// Japanese input and the delivered tables use as freely as the ASCII space.
namespace m27 {

// Removes leading and trailing control characters and spaces, then leading
// and trailing spaces and full-width spaces. A text made only of these
// becomes empty.
QString trimText(const QString& text);

// Removes every full-width space anywhere in the text.
QString removeFullWidthSpaces(const QString& text);

// Removes every comma and double quote, so that a value can neither break nor
// quote a CSV field.
QString removeCommasAndQuotes(const QString& text);

} // namespace m27
