#pragma once

#include <QDialog>

class QComboBox;

namespace m27 {

class TableStore;

// "２次メッシュ検索": a second mesh by its code and a scale; the view then
// shows that mesh at its lower-left corner. OK closes the window only on a
// scale within the limits and a code of the land meshes.
class MeshSearchWindow : public QDialog {
    Q_OBJECT
public:
    explicit MeshSearchWindow(QWidget* parent = nullptr);

    void setStore(TableStore* store) { store_ = store; }
    // The mesh under the view's lower-left corner and the current scale,
    // put into the fields each time the window is shown.
    void setStartingView(const QString& meshCode, qint64 scale);
    void setScaleLimits(qint64 minScale, qint64 maxScale);

    QComboBox& meshField() { return *mesh_; }
    QComboBox& scaleField() { return *scale_; }

    // Checks the fields; true (the code in the history and the window
    // accepted) when they hold a mesh and scale to show.
    bool choose();
    // What the last successful OK took.
    const QString& meshCode() const { return meshCode_; }
    qint64 scale() const { return chosenScale_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void scaleEntered();

    TableStore* store_ = nullptr;
    QComboBox* mesh_ = nullptr;
    QComboBox* scale_ = nullptr;
    QString startMesh_;
    qint64 startScale_ = 0;
    qint64 minScale_ = 0;
    qint64 maxScale_ = 0;
    QString meshCode_;
    qint64 chosenScale_ = 0;
};

} // namespace m27
