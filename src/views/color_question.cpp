/*
 * Converts the stored colour for Qt's dialog and back, keeping red, green and blue; cancelling
 * yields an invalid QColor, returned as nullopt.
 */
#include "views/color_question.h"

#include "map/draw_style.h"

#include <QColorDialog>

namespace m27 {

std::optional<StoredColor> askStoredColor(StoredColor current, QWidget* parent,
                                          const QString& title) {
    const QColor chosen = QColorDialog::getColor(colorOf(current), parent, title);
    if (!chosen.isValid())
        return std::nullopt;
    return storedColor(chosen.red(), chosen.green(), chosen.blue());
}

} // namespace m27
