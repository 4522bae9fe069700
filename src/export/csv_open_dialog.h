#pragma once

#include <QString>

class QWidget;

namespace m27 {

// The open dialog every CSV import offers: CSV files first. Returns the
// chosen path, or empty when the dialog was cancelled.
QString chooseCsvFileToRead(QWidget* parent);

} // namespace m27
