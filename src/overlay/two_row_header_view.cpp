/*
 * Paints a column header in two rows, with group names above and column names below. setGroups()
 * stores the texts, and groupOf() finds a column's group for both the text queries and the
 * painting. Qt asks for one section at a time, so a merged cell is built up from the pieces its
 * columns paint.
 */
#include "overlay/two_row_header_view.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace m27 {

TwoRowHeaderView::TwoRowHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

void TwoRowHeaderView::setGroups(std::vector<Group> groups, QStringList lowerTexts) {
    groups_ = std::move(groups);
    lowerTexts_ = std::move(lowerTexts);
    // The texts live here and not in the model, so the header has to be told to lay itself out and
    // repaint.
    updateGeometries();
    viewport()->update();
}

const TwoRowHeaderView::Group* TwoRowHeaderView::groupOf(int column) const {
    // Both ends of a group are inclusive, and the first match wins.
    for (const Group& group : groups_) {
        if (column >= group.first && column <= group.last)
            return &group;
    }
    return nullptr;
}

QString TwoRowHeaderView::upperText(int column) const {
    const Group* group = groupOf(column);
    return group ? group->text : QString();
}

QString TwoRowHeaderView::lowerText(int column) const {
    const Group* group = groupOf(column);
    if (group && group->bothRows)
        return group->text;
    // value() gives an empty text for a column beyond the list.
    return lowerTexts_.value(column);
}

void TwoRowHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const Group* group = groupOf(logicalIndex);
    if (!group) {
        paintCell(painter, rect, QString());
        return;
    }
    // Every column of a group paints the whole merged cell, clipped to its
    // own width: together they show one cell with its text centred over all.
    const int left = sectionViewportPosition(group->first);
    // With the group's first column at 50 and two columns of 80, the cell runs from 50 to 130 + 80
    // = 210. This relies on the columns standing in logical order.
    const int right = sectionViewportPosition(group->last) + sectionSize(group->last);
    const int upperHeight = group->bothRows ? rect.height() : rect.height() / 2;
    painter->save();
    painter->setClipRect(rect);
    paintCell(painter, QRect(left, rect.top(), right - left, upperHeight), group->text);
    if (!group->bothRows) {
        paintCell(
            painter,
            QRect(rect.left(), rect.top() + upperHeight, rect.width(), rect.height() - upperHeight),
            lowerTexts_.value(logicalIndex));
    }
    painter->restore();
}

void TwoRowHeaderView::paintCell(QPainter* painter, const QRect& rect, const QString& text) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.text = text;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    option.fontMetrics = QFontMetrics(font());
    painter->setFont(font());
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

QSize TwoRowHeaderView::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Room for two lines of text plus 8 pixels: a font height of 15 gives 38. The width stays as
    // the base class worked it out.
    size.setHeight(2 * QFontMetrics(font()).height() + 8);
    return size;
}

} // namespace m27
