#pragma once

#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <vector>

namespace m27 {

// A horizontal header of two rows: the lower row names each column, the upper
// row names groups of neighbouring columns in one merged cell. A group of a
// single column may take both rows, its name then standing alone.
class TwoRowHeaderView : public QHeaderView {
    Q_OBJECT
public:
    struct Group {
        int first = 0; // columns first..last
        int last = 0;
        QString text;
        bool bothRows = false; // the group's cell covers the lower row too
    };

    explicit TwoRowHeaderView(QWidget* parent = nullptr);

    // Groups must cover every column once, in column order.
    void setGroups(std::vector<Group> groups, QStringList lowerTexts);

    // What the header shows over a column, for the upper and the lower row
    // (the group's name twice for a group that takes both rows).
    QString upperText(int column) const;
    QString lowerText(int column) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    const Group* groupOf(int column) const;
    void paintCell(QPainter* painter, const QRect& rect, const QString& text) const;

    std::vector<Group> groups_;
    QStringList lowerTexts_;
};

} // namespace m27
