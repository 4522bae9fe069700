#pragma once

#include "core/stored_color.h"

#include <QString>
#include <optional>

class QWidget;

namespace m27 {

// Qt's colour dialog opened on `current`, the choice as a stored colour;
// empty when the user cancels. An empty `title` keeps the dialog's own.
std::optional<StoredColor> askStoredColor(StoredColor current, QWidget* parent,
                                          const QString& title = {});

} // namespace m27
