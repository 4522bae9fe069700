/*
 * Creates a line edit with the input method switched off; the caller's alignment sets the
 * horizontal side, and vertical centring is added.
 */
#include "views/code_field.h"

#include <QLineEdit>

namespace m27 {

QLineEdit* newCodeField(int maxLength, Qt::Alignment alignment, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(maxLength);
    field->setAlignment(alignment | Qt::AlignVCenter);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setInputMethodHints(Qt::ImhPreferLatin);
    return field;
}

} // namespace m27
