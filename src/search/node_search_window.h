#pragma once

#include "search/node_search.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace m27 {

class TableStore;

// "ノード番号検索": a DRM node (4 digits) or link (8 digits) within a second
// mesh. OK closes the window only when the node, or the link's first node,
// is found; the main window then centres the map on it and, for a link,
// highlights it.
class NodeSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit NodeSearchWindow(QWidget* parent = nullptr);

    void setStore(const TableStore* store) { store_ = store; }
    // The mesh under the centre of the map, put into the mesh field before
    // the window is shown. The node field keeps its last text.
    void setMesh(const QString& meshCode);

    // Searches what the fields hold; true (and the window accepted) when
    // found.
    bool choose();

    // What the last successful OK found.
    const QString& meshCode() const { return result_.meshCode; }
    // The node text as searched: 4 characters for a node, 8 for a link.
    const QString& nodeText() const { return result_.searchedText; }
    bool isLink() const { return result_.isLink; }
    WorldPoint worldPoint() const { return result_.world; }

    QLineEdit& meshField() { return *mesh_; }
    QLineEdit& nodeField() { return *node_; }
    QPushButton& okButton() { return *ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    const TableStore* store_ = nullptr;
    QLineEdit* mesh_ = nullptr;
    QLineEdit* node_ = nullptr;
    QPushButton* ok_ = nullptr;
    NodeSearchResult result_;
};

} // namespace m27
