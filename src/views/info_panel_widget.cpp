/*
 * Builds the panel's value labels and keeps them in step with the content last looked up. The
 * constructor makes the labels first, places them in the upper grid or on one of four tab pages,
 * then colours them and shows the empty content. A lookup passes from the model's function to
 * showContent, which stores the result and rewrites the labels. The array labels_, indexed by
 * InfoLabel, is shared by layout, colours, texts and the click filter. Tab visibility is set
 * separately by showTabsForKind, so a lookup leaves the tabs alone.
 */
#include "views/info_panel_widget.h"

#include "data/section_kind.h"

#include <QClipboard>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace m27 {

namespace {

// The design colours of the value labels before the settings are applied:
// white on dark blue.
constexpr StoredColor kDesignBackground = storedColor(0, 0, 128);
constexpr StoredColor kDesignText = storedColor(255, 255, 255);

// The values are padded with blanks to line up, which needs a fixed pitch.
const QString kValueFontFamily = QStringLiteral("ＭＳ ゴシック");

QColor toColor(StoredColor color) {
    return QColor(colorRed(color), colorGreen(color), colorBlue(color));
}

// The tab bar's style with less room beside each caption than the
// application's style gives.
class CompactTabStyle : public QProxyStyle {
public:
    // Caps only the horizontal room of a tab and passes other metrics through. The cap never
    // widens a tab: a base value of 24 becomes 8, while a base value of 6 stays 6.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(value, kTabTextRoom) : value;
    }

private:
    static constexpr int kTabTextRoom = 8; // [px] beside the caption, both sides together
};

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

QLabel* estimateNote(QWidget* parent) {
    auto* note = new QLabel(QStringLiteral("※斜体は推計値"), parent);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(palette);
    return note;
}

} // namespace

InfoPanelWidget::InfoPanelWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("infoPanel"));
    // The labels have to exist before any layout code runs, because valueLabel() just reads
    // labels_, which holds null pointers until makeValueLabel fills it.
    for (int i = 0; i < kInfoLabelCount; ++i)
        makeValueLabel(InfoLabel(i));

    // Upper part: numbers, route and connections.
    header_ = new QWidget(this);
    header_->setObjectName(QStringLiteral("sectionHeader"));
    auto* top = new QGridLayout(header_);
    top->setContentsMargins(2, 2, 2, 2);
    top->setHorizontalSpacing(4);
    top->setVerticalSpacing(2);
    int row = 0;
    // Captures row by reference, so each call moves the shared counter on and the rows follow the
    // order of the calls. The value spans columns 1 and 2; only the basic section's row splits
    // them.
    auto addRow = [&](const QString& text, InfoLabel label) {
        top->addWidget(caption(text, header_), row, 0);
        top->addWidget(valueLabel(label), row, 1, 1, 2);
        ++row;
    };
    // This caption is kept in a member, unlike the others, because setFullSectionNumberShown must
    // hide it together with its value.
    fullNumberCaption_ = caption(QStringLiteral("区間番号"), header_);
    top->addWidget(fullNumberCaption_, row, 0);
    top->addWidget(valueLabel(InfoLabel::FullSectionNumber), row, 1, 1, 2);
    ++row;
    top->addWidget(caption(QStringLiteral("基本区間"), header_), row, 0);
    top->addWidget(valueLabel(InfoLabel::SectionNumber), row, 1);
    // The branch suffix is two characters beside the number. Its width is
    // fixed, not ignored like the other values', or the layout would push it
    // past the panel's right edge.
    QLabel* suffix = valueLabel(InfoLabel::BranchSuffix);
    // Three digits' width plus 4 pixels leaves some slack around the two characters. The
    // measurement uses the label's own font, so makeValueLabel must already have set it.
    suffix->setFixedWidth(suffix->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 4);
    suffix->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    top->addWidget(suffix, row, 2);
    ++row;
    addRow(QStringLiteral("道路状況"), InfoLabel::RoadConditionUnit);
    addRow(QStringLiteral("交通量"), InfoLabel::TrafficVolumeUnit);
    addRow(QStringLiteral("旅行速度"), InfoLabel::TravelSpeedUnit);
    addRow(QStringLiteral("道路種別"), InfoLabel::RoadKind);
    addRow(QStringLiteral("管理区分"), InfoLabel::Management);
    addRow(QStringLiteral("路線番号"), InfoLabel::RouteNumber);
    addRow(QStringLiteral("路線名"), InfoLabel::RouteName);
    // A heading across all three columns. The connected section of each side goes without a
    // caption on the row below the side's name, hence the explicit row++ here and in those lines.
    top->addWidget(caption(QStringLiteral("接続情報"), header_), row++, 0, 1, 3);
    addRow(QStringLiteral("起点側"), InfoLabel::StartConnectionName);
    top->addWidget(valueLabel(InfoLabel::StartConnectedSection), row++, 1, 1, 2);
    addRow(QStringLiteral("終点側"), InfoLabel::EndConnectionName);
    top->addWidget(valueLabel(InfoLabel::EndConnectedSection), row++, 1, 1, 2);
    // Column 1 takes the spare width, which the value labels need because their Ignored policy
    // asks for none themselves.
    top->setColumnStretch(1, 1);

    // The four tabs of values. Their captions stay whole at the panel's
    // usual width: the tabs are drawn with less room around the text, and
    // rather than scroll, the tab bar asks for the width it needs.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("valueTabs"));
    tabs_->setUsesScrollButtons(false);
    tabs_->tabBar()->setElideMode(Qt::ElideNone);
    // A widget doesn't take ownership of a style passed to setStyle, so the tab bar is made its
    // parent and deletes it.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(tabs_->tabBar());
    tabs_->tabBar()->setStyle(tabStyle);
    // Pages are numbered in the order of these calls, and showTabsForKind addresses them by the
    // Tab enum. The calls below must therefore keep the enum's order.
    auto makeTab = [&](const char* name, const QString& title) {
        auto* page = new QWidget(tabs_);
        page->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(2, 2, 2, 2);
        grid->setVerticalSpacing(2);
        grid->setColumnStretch(2, 1);
        tabs_->addTab(page, title);
        return std::make_pair(page, grid);
    };
    // Without a value the caption becomes a subheading across all three columns. With an empty
    // caption column 0 stays blank, as for the 24-hour volume under the 12-hour one.
    auto place = [](QGridLayout* grid, int r, const QString& text, QLabel* value, QWidget* page) {
        if (!text.isEmpty())
            grid->addWidget(caption(text, page), r, 0, 1, value ? 1 : 3);
        if (value)
            grid->addWidget(value, r, 1, 1, 2);
    };
    // The stretch goes to the first unused row and pushes the content to the top. With a note, r
    // is raised first: for r = 3 the note takes row 3 and the stretch row 4.
    auto finish = [](QGridLayout* grid, int r, QWidget* page, bool note) {
        if (note)
            grid->addWidget(estimateNote(page), r++, 0, 1, 3);
        grid->setRowStretch(r, 1);
    };

    auto [basicTab, basicGrid] = makeTab("BasicSectionTab", QStringLiteral("基本区間"));
    place(basicGrid, 0, QStringLiteral("区間延長"), valueLabel(InfoLabel::SectionLength), basicTab);
    place(basicGrid, 1, QStringLiteral("H22基本区間番号"),
          valueLabel(InfoLabel::PreviousSectionNumber), basicTab);
    place(basicGrid, 2, QStringLiteral("混雑度"), valueLabel(InfoLabel::CongestionDegree),
          basicTab);
    finish(basicGrid, 3, basicTab, true);

    auto [roadTab, roadGrid] = makeTab("RoadConditionTab", QStringLiteral("道路状況"));
    place(roadGrid, 0, QStringLiteral("車線数"), valueLabel(InfoLabel::Lanes), roadTab);
    place(roadGrid, 1, QStringLiteral("代表沿道状況"), valueLabel(InfoLabel::Roadside), roadTab);
    place(roadGrid, 2, QStringLiteral("交差点密度"), nullptr, roadTab);
    place(roadGrid, 3, QStringLiteral("信号あり"), valueLabel(InfoLabel::SignalisedIntersections),
          roadTab);
    place(roadGrid, 4, QStringLiteral("信号なし"), valueLabel(InfoLabel::UnsignalisedIntersections),
          roadTab);
    finish(roadGrid, 5, roadTab, false);

    auto [trafficTab, trafficGrid] = makeTab("TrafficVolumeTab", QStringLiteral("交通量"));
    place(trafficGrid, 0, QStringLiteral("12h・24hの別"), valueLabel(InfoLabel::ObservationHours),
          trafficTab);
    place(trafficGrid, 1, QStringLiteral("観測地点地名"), valueLabel(InfoLabel::CountingPoint),
          trafficTab);
    place(trafficGrid, 2, QStringLiteral("交通量(合計)"), valueLabel(InfoLabel::Volume12h),
          trafficTab);
    place(trafficGrid, 3, QString(), valueLabel(InfoLabel::Volume24h), trafficTab);
    finish(trafficGrid, 4, trafficTab, true);

    auto [speedTab, speedGrid] = makeTab("TravelSpeedTab", QStringLiteral("旅行速度"));
    place(speedGrid, 0, QStringLiteral("混雑時"), nullptr, speedTab);
    place(speedGrid, 1, QStringLiteral("上り"), valueLabel(InfoLabel::PeakSpeedUp), speedTab);
    place(speedGrid, 2, QStringLiteral("下り"), valueLabel(InfoLabel::PeakSpeedDown), speedTab);
    place(speedGrid, 3, QStringLiteral("非混雑時"), nullptr, speedTab);
    place(speedGrid, 4, QStringLiteral("上り"), valueLabel(InfoLabel::OffPeakSpeedUp), speedTab);
    place(speedGrid, 5, QStringLiteral("下り"), valueLabel(InfoLabel::OffPeakSpeedDown), speedTab);
    finish(speedGrid, 6, speedTab, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(header_);
    layout->addWidget(tabs_, 1);

    // Both calls run over the whole of labels_, so they come after all labels are made. Showing
    // the empty content here gives the panel its placeholder before the first lookup.
    applyLabelColors(kDesignBackground, kDesignText);
    showContent(InfoPanelContent::empty());
}

// Creates one label and files it in labels_ under its enum value. The panel is its first parent;
// adding it to the layout of the header or a tab page moves it there.
QLabel* InfoPanelWidget::makeValueLabel(InfoLabel label) {
    auto* value = new QLabel(this);
    value->setObjectName(infoLabelName(label));
    // Without this a label doesn't paint its own background, and the Window colour from
    // applyLabelColors would not appear.
    value->setAutoFillBackground(true);
    // The default format guesses from the text, so a table value that looks like markup would be
    // rendered instead of shown as it is.
    value->setTextFormat(Qt::PlainText);
    // A long route name must not widen the panel.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont font = value->font();
    font.setFamily(kValueFontFamily);
    // If the named family isn't installed, the hint steers Qt towards another fixed-pitch font, so
    // that the blank padding still lines up.
    font.setStyleHint(QFont::Monospace);
    value->setFont(font);
    // QLabel has no click signal, so the panel watches the label's mouse events in eventFilter.
    value->installEventFilter(this);
    labels_[size_t(label)] = value;
    return value;
}

bool InfoPanelWidget::lookUpSection(const TableStore& store, const QString& sectionNumber,
                                    int sectionKind) {
    // The m27:: qualifier is needed, since the plain name would find this member function instead
    // of the model's. A failed lookup is shown too, so the values of the previous section don't
    // linger.
    showContent(m27::lookUpSection(store, sectionNumber, sectionKind));
    return content_.found;
}

void InfoPanelWidget::showContent(const InfoPanelContent& content) {
    content_ = content;
    for (int i = 0; i < kInfoLabelCount; ++i) {
        const InfoLabel id = InfoLabel(i);
        QLabel* label = valueLabel(id);
        label->setText(content.text(id));
        QFont font = label->font();
        // Set for both states, so a label that held an estimate goes back to upright when the next
        // value isn't one.
        font.setItalic(content.italic(id));
        label->setFont(font);
        label->setToolTip(content.toolTip(id));
    }
}

void InfoPanelWidget::setFullSectionNumberShown(bool shown) {
    fullNumberCaption_->setVisible(shown);
    valueLabel(InfoLabel::FullSectionNumber)->setVisible(shown);
}

QString InfoPanelWidget::shownSection() const {
    // Read from the label itself, so the answer changes with each showContent, including back to
    // empty.
    return valueLabel(InfoLabel::SectionNumber)->text();
}

void InfoPanelWidget::applyLabelColors(StoredColor background, StoredColor text) {
    QLabel* first = valueLabel(InfoLabel::SectionNumber);
    QPalette palette = first->palette();
    palette.setColor(QPalette::Window, toColor(background));
    palette.setColor(QPalette::WindowText, toColor(text));
    first->setPalette(palette);
    // The others receive the first label's whole palette, not just the two colours, so they end up
    // identical to it in the other roles as well.
    for (QLabel* label : labels_) {
        if (label != first)
            label->setPalette(first->palette());
    }
}

void InfoPanelWidget::setPanelWidth(int width) {
    panelWidth_ = width;
    // sizeHint() depends on panelWidth_, so a surrounding layout must be told to ask again. The
    // resize below changes the width at once and keeps the height.
    updateGeometry();
    resize(width, height());
}

QSize InfoPanelWidget::sizeHint() const {
    return {panelWidth_, QWidget::sizeHint().height()};
}

void InfoPanelWidget::showTabsForKind(int kind) {
    if (kind == kBasicSection) {
        // The current tab isn't changed here, so after a unit was shown its tab stays in front
        // while the other three reappear.
        for (int tab = BasicSectionTab; tab <= TravelSpeedTab; ++tab)
            tabs_->setTabVisible(tab, true);
        return;
    }
    if (!isUnitKind(kind))
        return;
    // The last branch stands for travel speed only because isUnitKind has already turned away
    // kinds that aren't units.
    const int own = kind == kRoadConditionUnit   ? RoadConditionTab
                    : kind == kTrafficVolumeUnit ? TrafficVolumeTab
                                                 : TravelSpeedTab;
    // The unit's tab is shown and made current before the others are hidden. In the reverse order,
    // hiding the current tab would make the tab bar pick another one in between.
    tabs_->setTabVisible(own, true);
    tabs_->setCurrentIndex(own);
    for (int tab = BasicSectionTab; tab <= TravelSpeedTab; ++tab) {
        if (tab != own)
            tabs_->setTabVisible(tab, false);
    }
}

void InfoPanelWidget::copyLabelText(QLabel* label) {
    if (label)
        QGuiApplication::clipboard()->setText(label->text());
}

bool InfoPanelWidget::eventFilter(QObject* watched, QEvent* event) {
    // Acts on release of the left button, and only for labels found in labels_. Returning true
    // ends the handling of that event; everything else goes on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label &&
            std::find(labels_.begin(), labels_.end(), label) != labels_.end()) {
            copyLabelText(label);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace m27
