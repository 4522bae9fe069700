#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace m27 {

// The name of a saved view: "表示位置保存" offers the saved names in a
// drop-down to save the view under; "名前の変更" holds the name to change in
// a plain field. OK closes the window only on a name that is not empty.
class SavedViewNameWindow : public QDialog {
    Q_OBJECT
public:
    explicit SavedViewNameWindow(QWidget* parent = nullptr);

    // Saving: the saved names offered in key order, the field empty.
    void prepareForSaving(const QStringList& savedNames);
    // Renaming: the field holds the name to change.
    void prepareForRenaming(const QString& name);
    bool renaming() const { return renaming_; }

    QComboBox& nameList() { return *list_; }
    QLineEdit& nameEdit() { return *edit_; }
    // The name as it stands in the visible field.
    QString name() const;

    // OK: accepted when a name was entered, otherwise the message.
    bool confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool renaming_ = false;
    QComboBox* list_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

} // namespace m27
