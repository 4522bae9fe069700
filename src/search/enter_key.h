#pragma once

#include <functional>

class QWidget;

namespace m27 {

// Runs `action` on Enter in `field` and keeps the key from the dialog, so
// that Enter does not press the dialog's default button as well.
void onEnterKey(QWidget* field, std::function<void()> action);

} // namespace m27
