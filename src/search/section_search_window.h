#pragma once

#include "search/section_number_search.h"

#include <QDialog>
#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;

namespace m27 {

class TableStore;

// "H27区間番号検索" and "H22区間番号検索": a number of one of the four kinds,
// checked against the tables. OK closes the window only when the number was
// found; the window then holds what it found.
class SectionSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit SectionSearchWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store) { store_ = store; }
    // FY2010 numbers instead of FY2015 ones; sets the captions.
    void setPreviousCensus(bool previous);
    bool previousCensus() const { return previous_; }

    SectionNumberKind kind() const;
    void setKind(SectionNumberKind kind);
    QComboBox& numberField() { return *number_; }

    // Checks the typed number; true (and the window accepted) when found.
    bool search();

    // What the last successful search found.
    const QString& foundSection() const { return foundSection_; }
    const std::optional<PreviousSectionPoint>& foundPoint() const { return foundPoint_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void kindChosen();
    void loadHistory();

    TableStore* store_ = nullptr;
    bool previous_ = false;
    QGroupBox* panel_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QComboBox* number_ = nullptr;
    QString foundSection_;
    std::optional<PreviousSectionPoint> foundPoint_;
};

} // namespace m27
