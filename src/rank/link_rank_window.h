#pragma once

#include "core/window_settings.h"
#include "map/render_snapshot.h"
#include "rank/link_rank_editor.h"
#include "rank/named_rank_window.h"

class QComboBox;
class QTableWidget;

namespace m27 {

class RankClassGrid;

// "リンク単位ランク表示設定": on the left the class editor of the link rank
// map (named class sets, over a LinkRankEditor), on the right the link data
// with its import and delete-all. It tells the main window when to draw
// again and when the link values changed.
class LinkRankWindow : public NamedRankWindow {
    Q_OBJECT
public:
    LinkRankWindow(int mostClasses, QWidget* parent = nullptr);

    // The settings' MAX; the grid starts again empty.
    void setMostClasses(int mostClasses);
    // The names of the saved class sets (the start-up list).
    void setNames(const QStringList& names);

    void applySettings(const LinkRankSettings& settings);
    void storeSettings(LinkRankSettings& settings) const;

    // What a draw takes: the switches and, while the map is on, the set.
    RankSwitches switches() const;
    RankSet rankSet(const RankSet& previous) const { return editor_.rankSet(previous); }
    // Switches the link rank map off, as ticking the census rank map does.
    void switchMapOff();

    LinkRankEditor& editor() { return editor_; }
    // The controls, for the tests that click them.
    QComboBox* styleChoice() const { return styleChoice_; }
    QTableWidget* classGrid() const;
    // The data grid on the link's row, when the link has imported data.
    bool showLinkRow(const QString& meshCode, const QString& node1, const QString& node2);

signals:
    void showMapChanged(bool on);
    // An import or delete-all changed the link values.
    void linkDataChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ClassGridEditor& gridEditor() override { return editor_; }
    NamedClassSets& namedSets() override { return editor_; }
    void refreshGrid() override;
    void chooseColor(int row);

    LinkRankEditor editor_;
    QComboBox* styleChoice_ = nullptr;
    RankClassGrid* grid_ = nullptr;
};

} // namespace m27
