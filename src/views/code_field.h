#pragma once

#include <Qt>

class QLineEdit;
class QWidget;

namespace m27 {

// A field for codes and numbers (mesh codes, node and section numbers,
// coordinates): at most `maxLength` characters, typed without the input
// method, in Latin letters.
QLineEdit* newCodeField(int maxLength, Qt::Alignment alignment = Qt::AlignLeft,
                        QWidget* parent = nullptr);

} // namespace m27
