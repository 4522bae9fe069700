#pragma once

#include "settings/clickable_label.h"

namespace m27 {

// The two labels that show one font in the display-mode windows: the face
// name and the size in points.
struct FontLabelPair {
    ClickableLabel* name = nullptr;
    ClickableLabel* size = nullptr;
};

// Makes the pair, named `baseName` + "Name" and + "Size".
FontLabelPair makeFontLabels(const QString& baseName, QWidget* parent);

} // namespace m27
