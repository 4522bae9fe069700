/*
 * Puts a kind selector above the name field of the shared search window and searches only the
 * chosen kind. Changing the kind reloads the history, because historyField() follows the same
 * index: 31 for the first kind, 36 for the sixth.
 */
#include "search/place_search_window.h"

#include <QComboBox>
#include <QFormLayout>

namespace m27 {

PlaceSearchWindow::PlaceSearchWindow(QWidget* parent)
    : NameSearchWindow({QStringLiteral("地名等検索"), QStringLiteral("検索名称"),
                        QStringLiteral("地名等が選択されていません。")},
                       parent) {
    kinds_ = new QComboBox;
    kinds_->addItems(placeKindTexts());
    kinds_->setCurrentIndex(0);
    form().insertRow(0, QStringLiteral("地名等種別"), kinds_);
    connect(kinds_, &QComboBox::currentIndexChanged, this, &PlaceSearchWindow::loadHistory);
}

int PlaceSearchWindow::kindIndex() const {
    // A combo box without a selection reports -1, which searchPlaces() would take as every kind
    // and historyField() would turn into 30.
    return qMax(0, kinds_->currentIndex());
}

PlaceSearchResult PlaceSearchWindow::find(const TableStore& store, const QString& part) const {
    return searchPlaces(store, part, kindIndex());
}

void PlaceSearchWindow::showEvent(QShowEvent* event) {
    NameSearchWindow::showEvent(event);
    kinds_->setFocus();
}

} // namespace m27
