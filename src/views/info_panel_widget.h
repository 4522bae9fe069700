#pragma once

#include "core/stored_color.h"
#include "views/info_panel_model.h"

#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QTabWidget;

// The contents of the main window's right-hand data panel (dataPanel_): the
// section's numbers, route and connections on top (sectionHeader) and the four
// tabs of values below (valueTabs). It shows what lookUpSection
// of the model worked out; clicking a value puts its text on the clipboard.
namespace m27 {

class TableStore;

class InfoPanelWidget : public QWidget {
    Q_OBJECT

public:
    // The tabs of valueTabs, in page order.
    enum Tab {
        BasicSectionTab = 0,
        RoadConditionTab = 1,
        TrafficVolumeTab = 2,
        TravelSpeedTab = 3
    };

    explicit InfoPanelWidget(QWidget* parent = nullptr);

    // Looks the section up and shows it; the entry point of a pick, a search
    // or a list choice. Returns whether the section or unit was found.
    bool lookUpSection(const TableStore& store, const QString& sectionNumber, int sectionKind);
    // Replaces every label's text, style and tooltip.
    void showContent(const InfoPanelContent& content);
    const InfoPanelContent& content() const { return content_; }

    // The section shown (the text of sectionNumberLabel), which the rank and data-label
    // windows look values up for; empty when none or a unit is shown.
    QString shownSection() const;

    // The full section number row (caption and value, the placeholder
    // "00-0-0000-0000-00" when nothing is picked) is for in-house use only.
    void setFullSectionNumberShown(bool shown);

    // Background and text colour of the value labels (settings BKCOL, FTCOL),
    // set on sectionNumberLabel and copied from it to every other value label.
    void applyLabelColors(StoredColor background, StoredColor text);
    // The panel's width (setting PNLWID).
    void setPanelWidth(int width);
    QSize sizeHint() const override;

    // Kind 1 shows all four tabs; 2, 3 and 4 only their own, made current;
    // other kinds leave the tabs as they are.
    void showTabsForKind(int kind);

    QLabel* valueLabel(InfoLabel label) const { return labels_[size_t(label)]; }
    QTabWidget* valueTabs() const { return tabs_; }
    QWidget* sectionHeader() const { return header_; }

    // Puts the clicked value label's text on the clipboard.
    void copyLabelText(QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* makeValueLabel(InfoLabel label);

    std::array<QLabel*, kInfoLabelCount> labels_{};
    QWidget* header_ = nullptr;
    QLabel* fullNumberCaption_ = nullptr; // "区間番号" beside the full section number
    QTabWidget* tabs_ = nullptr;
    InfoPanelContent content_;
    int panelWidth_ = 200;
};

} // namespace m27
