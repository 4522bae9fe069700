/*
 * Lays out two choice boxes and a number field, and reports only what the user does in them.
 * Filling the choices or restoring stored positions raises neither choiceMade nor routeLeft, so
 * the caller has to refresh its list itself after those calls. An event filter on the two boxes
 * handles the Enter key.
 */
#include "views/route_filter_fields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace m27 {

RouteFilterFields::RouteFilterFields(const QString& routeText, QWidget* parent) : QWidget(parent) {
    layout_ = new QGridLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    prefecture_ = new QComboBox;
    roadKind_ = new QComboBox;
    route_ = new QLineEdit(routeText);
    route_->setMaxLength(4);
    // The pattern also accepts an empty text, so the field can be cleared and still emit
    // editingFinished.
    route_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), route_));
    route_->setFixedWidth(48);
    layout_->addWidget(new QLabel(QStringLiteral("都道府県")), 0, 0);
    layout_->addWidget(prefecture_, 0, 1, 1, 2);
    layout_->addWidget(new QLabel(QStringLiteral("道路種別")), 1, 0);
    layout_->addWidget(roadKind_, 1, 1, 1, 2);
    layout_->addWidget(new QLabel(QStringLiteral("路線番号")), 2, 0);
    layout_->addWidget(route_, 2, 1);
    layout_->setColumnStretch(2, 1);
    // activated comes from a choice by the user, unlike currentIndexChanged, which setChoices()
    // and restore() would also trigger.
    connect(prefecture_, &QComboBox::activated, this, &RouteFilterFields::choiceMade);
    connect(roadKind_, &QComboBox::activated, this, &RouteFilterFields::choiceMade);
    connect(route_, &QLineEdit::editingFinished, this, &RouteFilterFields::routeLeft);
    prefecture_->installEventFilter(this);
    roadKind_->installEventFilter(this);
}

void RouteFilterFields::setChoices(const QStringList& prefectures, const QStringList& roadKinds) {
    // The positions must be read before clear(), which resets them to -1. A position past the end
    // of the new list moves to its last entry: 5 in a list of three becomes 2. With no earlier
    // choice the first entry is taken.
    const int p = prefecture_->currentIndex();
    const int k = roadKind_->currentIndex();
    prefecture_->clear();
    prefecture_->addItems(prefectures);
    roadKind_->clear();
    roadKind_->addItems(roadKinds);
    // Empty lists (no tables) have no entry to choose: qMax keeps the bound
    // valid, and index 0 of an empty list selects nothing.
    prefecture_->setCurrentIndex(qBound(0, p, qMax(0, prefecture_->count() - 1)));
    roadKind_->setCurrentIndex(qBound(0, k, qMax(0, roadKind_->count() - 1)));
}

void RouteFilterFields::restore(int prefectureIndex, int roadKindIndex, const QString& route) {
    if (prefectureIndex >= 0 && prefectureIndex < prefecture_->count())
        prefecture_->setCurrentIndex(prefectureIndex);
    if (roadKindIndex >= 0 && roadKindIndex < roadKind_->count())
        roadKind_->setCurrentIndex(roadKindIndex);
    route_->setText(route.left(4));
}

void RouteFilterFields::addBesideRoute(QWidget* widget) {
    layout_->addWidget(widget, 2, 2);
}

bool RouteFilterFields::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == prefecture_)
                roadKind_->setFocus();
            else if (watched == roadKind_)
                route_->setFocus();
            // Returning true consumes the key, so it reaches neither the box nor a default button
            // of the surrounding window. Enter in the route field is not filtered and ends the
            // editing there.
            return watched == prefecture_ || watched == roadKind_;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace m27
