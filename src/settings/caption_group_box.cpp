/*
 * Turns the caption of a group box into a click target by testing each left-button release against
 * the caption's rectangle in the current style.
 */
#include "settings/caption_group_box.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace m27 {

CaptionGroupBox::CaptionGroupBox(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent) {}

QRect CaptionGroupBox::captionRect() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
}

void CaptionGroupBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && captionRect().contains(event->position().toPoint()))
        emit captionClicked();
    // Passed on in either case, so the group box keeps its own mouse handling.
    QGroupBox::mouseReleaseEvent(event);
}

} // namespace m27
