#pragma once

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace m27 {

// The three filter fields of the route and section lists: "都道府県",
// "道路種別" and "路線番号" (four digits). Enter in a choice moves on to the
// next field, as Tab does.
class RouteFilterFields : public QWidget {
    Q_OBJECT
public:
    explicit RouteFilterFields(const QString& routeText, QWidget* parent = nullptr);

    // The choices, keeping the positions chosen where the new lists have
    // them.
    void setChoices(const QStringList& prefectures, const QStringList& roadKinds);
    // The positions and the route number of stored settings; a position the
    // lists do not have is left as it is.
    void restore(int prefectureIndex, int roadKindIndex, const QString& route);
    // Puts a control to the right of the route number field.
    void addBesideRoute(QWidget* widget);

    QComboBox& prefecture() { return *prefecture_; }
    QComboBox& roadKind() { return *roadKind_; }
    QLineEdit& route() { return *route_; }
    const QComboBox& prefecture() const { return *prefecture_; }
    const QComboBox& roadKind() const { return *roadKind_; }
    const QLineEdit& route() const { return *route_; }

signals:
    // A prefecture or road kind was chosen.
    void choiceMade();
    // The route number field was left (Tab, Enter or a click elsewhere).
    void routeLeft();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGridLayout* layout_ = nullptr;
    QComboBox* prefecture_ = nullptr;
    QComboBox* roadKind_ = nullptr;
    QLineEdit* route_ = nullptr;
};

} // namespace m27
