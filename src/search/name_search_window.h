#pragma once

#include "search/place_search.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;

namespace m27 {

class TableStore;

// What the facility and place search windows share: part of a name typed
// (with the field's recent entries offered), the names found in a list, and
// OK on one of them. The window keeps its last results between openings and
// reloads the history each time it is shown.
class NameSearchWindow : public QDialog {
    Q_OBJECT
public:
    void setStore(TableStore* store) { store_ = store; }

    QComboBox& nameField() { return *name_; }
    QComboBox& resultList() { return *results_; }
    QString status() const;

    // Searches for the name field's text and lists what was found; true when
    // something was. A search with hits stores the text in the history.
    bool search();
    // The chosen result's point, then the window accepted; otherwise the
    // "not chosen" message and the window stays.
    bool choose();
    // The world point of the hit OK was given on.
    const std::optional<WorldPointHit>& chosenPoint() const { return chosen_; }

protected:
    struct Texts {
        QString title;
        QString nameLabel;
        QString notChosenMessage;
    };
    NameSearchWindow(const Texts& texts, QWidget* parent);

    virtual PlaceSearchResult find(const TableStore& store, const QString& part) const = 0;
    virtual int historyField() const = 0;
    // Whether the hit limit is that of places (500) rather than facilities.
    virtual bool searchesPlaces() const = 0;

    // The name field's list from the history of the current field number.
    void loadHistory();
    // The form: a subclass may put rows in front of the name.
    QFormLayout& form() { return *form_; }

    void showEvent(QShowEvent* event) override;

private:
    QString notChosenMessage_;
    TableStore* store_ = nullptr;
    QFormLayout* form_ = nullptr;
    QComboBox* name_ = nullptr;
    QComboBox* results_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<PlaceHit> hits_;
    std::optional<WorldPointHit> chosen_;
};

} // namespace m27
