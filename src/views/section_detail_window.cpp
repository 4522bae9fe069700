/*
 * Shows the details of one road section in a window of fixed size: a header, eight tabs of labels,
 * tables and charts, and a button that writes the section out as CSV. The constructor builds the
 * widgets once, and value() records the value labels in labels_ under their field names.
 * showSection() then empties the window, looks the section up into model_ and fills the labels,
 * grids and charts from it. It finds nothing until store_ is set, and writeOutput() needs
 * parameters_ as well. The output is made afresh from the store for section_ and the open tab, not
 * from the texts on the screen. The window is put in its place once, at the first show after
 * applySettings(), and storeSettings() gives that place back.
 */
#include "views/section_detail_window.h"

#include "core/cp932_codec.h"
#include "core/file_in_use.h"
#include "core/user_message.h"
#include "data/table_store.h"
#include "export/csv_save_dialog.h"
#include "views/detail_charts.h"

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QShowEvent>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <utility>

namespace m27 {

namespace {

// The client size [px]: the tables' width, and the height that holds every
// tab's values in the 9-point fonts we ship; the chart tabs add the chart's
// width.
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 640;
// Both chart views take 20 px less than this, 400, as their minimum width, which leaves room for
// the page margins and the gap beside the table.
constexpr int kChartWidth = 420;
constexpr int kRowHeight = 18;

// Stands for a missing value. showHourly() also compares texts with it, so that a dash is not set
// in italics, and the model's texts therefore have to use the same character.
const QString kDash = QStringLiteral("-");

// The label has no parent yet; the layout it is added to passes it on to the widget that carries
// the layout. Plain text keeps Qt from reading a caption as rich text.
QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont gridFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"), pointSize);
    font.setBold(bold);
    return font;
}

// Makes a read-only grid with no rows and with both of Qt's own headers hidden, because the titles
// are ordinary cells written by setHeader(). The widths are read by column index, so the list
// needs at least as many entries as there are columns. Rows are added later with setRowCount().
QTableWidget* makeGrid(int columns, const std::vector<int>& widths) {
    auto* grid = new QTableWidget(0, columns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // The columns are narrow: a value is clipped at worst, never cut to "…".
    grid->setTextElideMode(Qt::ElideNone);
    grid->setWordWrap(false);
    grid->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 1px; }"));
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, widths[size_t(c)]);
    return grid;
}

// A header cell: bold, centred, greyed like a fixed row.
void setHeader(QTableWidget* grid, int row, int column, const QString& text, int pointSize = 9) {
    // The grid takes ownership of the item and deletes the one that stood in the cell before. The
    // row must already exist, so callers set the row count first.
    auto* item = new QTableWidgetItem(text);
    item->setFont(gridFont(pointSize, true));
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(QApplication::palette().button());
    grid->setItem(row, column, item);
}

// Fills a cell with a new item, replacing any earlier one. That is why resetGrids() can write a
// dash and a show method can write the real value over it, with its own font size and slant.
void setValue(QTableWidget* grid, int row, int column, const QString& text, bool italic,
              int pointSize = 9, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    // The number formats pad on the left; the cell aligns on its own.
    auto* item = new QTableWidgetItem(text.trimmed());
    QFont font = gridFont(pointSize, false);
    font.setItalic(italic);
    item->setFont(font);
    item->setTextAlignment(alignment);
    grid->setItem(row, column, item);
}

} // namespace

// Qt::Window keeps this a top-level window even when it has a parent, which still deletes it. With
// only the title and close hints there is no maximise button, in keeping with the fixed size that
// tabChanged() sets.
SectionDetailWindow::SectionDetailWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("区間情報詳細"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(buildHeader());
    headerRow->addStretch();
    layout->addLayout(headerRow);

    tabs_ = new QTabWidget;
    // Narrow tabs, so that all eight stand in one row across the window.
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    // The order of the tabs is part of the logic: tabChanged() and writeOutput() cast the tab
    // index straight to DetailTab. A tab that is moved or inserted here needs the same change in
    // that enum.
    tabs_->addTab(buildBasicTab(), QStringLiteral("基本区間"));
    tabs_->addTab(buildRoadTab1(), QStringLiteral("道路状況１"));
    tabs_->addTab(buildRoadTab2(), QStringLiteral("道路状況２"));
    tabs_->addTab(buildTrafficTab(), QStringLiteral("交通量"));
    tabs_->addTab(buildSpeedTab(), QStringLiteral("旅行速度"));
    tabs_->addTab(buildHourlyTab(), QStringLiteral("時間交通量"));
    tabs_->addTab(buildHistoryTab(), QStringLiteral("経　年"));
    tabs_->addTab(buildLinkTab(), QStringLiteral("リンク"));
    layout->addWidget(tabs_, 1);

    auto* bottom = new QHBoxLayout;
    // This legend explains the italic flags of the model, which the labels and grids turn into a
    // slanted font.
    auto* note = caption(QStringLiteral("※斜体は推定値"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    bottom->addWidget(note);
    bottom->addStretch();
    outputButton_ = new QPushButton(QStringLiteral("データ出力 >>"));
    outputButton_->setObjectName(QStringLiteral("outputButton"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    bottom->addWidget(outputButton_);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(outputButton_, &QPushButton::clicked, this, &SectionDetailWindow::writeOutput);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(tabs_, &QTabWidget::currentChanged, this, &SectionDetailWindow::tabChanged);

    // writeOutput() asks for the path through this callable instead of calling the dialog itself.
    // It takes the proposed file name and returns the chosen path; an empty path ends the output
    // without a message.
    chooseOutputFile = [this](const QString& proposed) { return chooseCsvFile(this, proposed); };

    // Compact group boxes: the tabs hold many values in a small window.
    for (QGroupBox* box : findChildren<QGroupBox*>()) {
        // This runs after all the tabs are built because findChildren() finds only the boxes that
        // exist already. It overrides the margins and spacing that the build methods gave to a
        // box's own layout, such as the vertical spacing of 2 in the basic tab, which becomes 1.
        // Layouts nested inside a box keep theirs.
        if (QLayout* inner = box->layout()) {
            inner->setContentsMargins(4, 1, 4, 2);
            inner->setSpacing(1);
        }
    }

    // Needs every label, grid and chart to exist, so it comes after the tabs are built. It gives a
    // new window the same empty state as one whose section has been taken away.
    clear();
    tabs_->setCurrentIndex(0);
    // The call is explicit because the first tab is already current, so setCurrentIndex(0) emits
    // no signal. Without it the window would have no fixed size until the user changed tabs.
    tabChanged(0);
}

// Makes a sunken value label and registers it under the field name, which is how showSection()
// finds it and clear() empties it. A name may be used once only: a second label with the same name
// would take over the entry, and the first would no longer be filled. The text can be selected
// with the mouse for copying.
QLabel* SectionDetailWindow::value(const QString& field, int width) {
    auto* label = new QLabel;
    label->setObjectName(field);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setFixedWidth(width);
    label->setFixedHeight(kRowHeight);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labels_.insert(field, label);
    return label;
}

QWidget* SectionDetailWindow::buildHeader() {
    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The layout of the window has a margin of 4 px on either side, so the panel gets 492 - 8 =
    // 484 px. On the chart tabs it keeps this width, and the stretch beside it in the header row
    // takes up the rest.
    panel->setFixedWidth(kClientWidth - 8);
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(4, 2, 4, 2);
    g->setVerticalSpacing(1);
    g->addWidget(caption(QStringLiteral("区間番号")), 0, 0);
    g->addWidget(caption(QStringLiteral("基本区間")), 0, 1);
    g->addWidget(value(QStringLiteral("A01"), 110), 0, 2);
    g->addWidget(caption(QStringLiteral("道路状況")), 0, 3);
    g->addWidget(value(QStringLiteral("B01"), 90), 0, 4);
    g->addWidget(caption(QStringLiteral("交通量")), 1, 1);
    g->addWidget(value(QStringLiteral("C01"), 110), 1, 2);
    g->addWidget(caption(QStringLiteral("旅行速度")), 1, 3);
    g->addWidget(value(QStringLiteral("D01"), 90), 1, 4);
    g->addWidget(caption(QStringLiteral("道路種別")), 2, 0, 1, 2);
    g->addWidget(value(QStringLiteral("A06"), 110), 2, 2);
    g->addWidget(caption(QStringLiteral("管理区分")), 2, 3);
    g->addWidget(value(QStringLiteral("A08"), 90), 2, 4);
    g->addWidget(caption(QStringLiteral("路線番号")), 3, 0, 1, 2);
    g->addWidget(value(QStringLiteral("A07"), 110), 3, 2);
    g->addWidget(caption(QStringLiteral("路線名")), 4, 0, 1, 2);
    // The name can be long, so it spans the last three columns of the header grid, 300 px in all.
    g->addWidget(value(QStringLiteral("F11"), 300), 4, 2, 1, 3);

    auto* connections = new QGroupBox(QStringLiteral("接続情報"));
    auto* c = new QGridLayout(connections);
    c->setContentsMargins(4, 0, 4, 2);
    c->setVerticalSpacing(1);
    c->addWidget(caption(QStringLiteral("接続区分")), 0, 1);
    c->addWidget(caption(QStringLiteral("基本区間")), 0, 2);
    c->addWidget(caption(QStringLiteral("路線名等")), 0, 3);
    c->addWidget(caption(QStringLiteral("起点側")), 1, 0);
    c->addWidget(value(QStringLiteral("A10_1_1"), 100), 1, 1);
    c->addWidget(value(QStringLiteral("A10_1_3"), 90), 1, 2);
    c->addWidget(value(QStringLiteral("A10_1_4"), 200), 1, 3);
    c->addWidget(caption(QStringLiteral("終点側")), 2, 0);
    c->addWidget(value(QStringLiteral("A10_2_1"), 100), 2, 1);
    c->addWidget(value(QStringLiteral("A10_2_3"), 90), 2, 2);
    c->addWidget(value(QStringLiteral("A10_2_4"), 200), 2, 3);
    // The box goes below the five lines of the header, across all five of its columns. Its three
    // rows are the titles, the start side (A10_1_...) and the end side (A10_2_...).
    g->addWidget(connections, 5, 0, 1, 5);
    return panel;
}

namespace {

// A tab of caption / value lines.
struct TabForm {
    // The page has to be declared before the grid, because members are initialised in order and
    // the grid is installed on the page. The struct deletes neither; the page passes to the tab
    // widget through done() and takes the grid with it.
    QWidget* page = new QWidget;
    QGridLayout* grid = new QGridLayout(page);
    int row = 0;
    TabForm() {
        grid->setContentsMargins(6, 4, 6, 4);
        grid->setVerticalSpacing(2);
    }
    // Caption and value share one row: the row advances only in the second statement. With the
    // default column 0 the value stands in column 1.
    void line(const QString& text, QLabel* valueLabel, int column = 0) {
        grid->addWidget(caption(text), row, column);
        grid->addWidget(valueLabel, row++, column + 1);
    }
    void title(const QString& text) {
        auto* label = caption(text);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        grid->addWidget(label, row++, 0, 1, 4);
    }
    // Caption, then the values of 上り and 下り side by side.
    void pair(const QString& text, QLabel* up, QLabel* down) {
        grid->addWidget(caption(text), row, 0);
        // The two directions sit in a box of their own that spans columns 1 to 3, so their widths
        // do not push the value column of the other lines apart.
        auto* box = new QHBoxLayout;
        box->addWidget(caption(QStringLiteral("上り")));
        box->addWidget(up);
        box->addWidget(caption(QStringLiteral("下り")));
        box->addWidget(down);
        box->addStretch();
        grid->addLayout(box, row++, 1, 1, 3);
    }
    // Call this last. The stretch goes to the row after the last one used and to column 3, so that
    // spare space gathers at the bottom and on the right and the lines stay together at the top
    // left.
    QWidget* done() {
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(3, 1);
        return page;
    }
};

} // namespace

QWidget* SectionDetailWindow::buildBasicTab() {
    TabForm f;
    f.line(QStringLiteral("現道旧道区分"), value(QStringLiteral("A04"), 200));
    f.line(QStringLiteral("市区町村コード"), value(QStringLiteral("A02"), 200));
    f.line(QStringLiteral("自動車専用道路の別"), value(QStringLiteral("A09"), 200));
    f.line(QStringLiteral("区間種別"), value(QStringLiteral("A13"), 200));
    f.line(QStringLiteral("分離区間　分離区分"), value(QStringLiteral("A14_1"), 200));
    f.line(QStringLiteral("交通調査基本区間番号"), value(QStringLiteral("A14_3"), 200));
    f.line(QStringLiteral("区間延長(km)"), value(QStringLiteral("A11"), 80));
    f.line(QStringLiteral("高規格道路の別"), value(QStringLiteral("A15"), 200));
    f.line(QStringLiteral("一般国道指定区間"), value(QStringLiteral("A16"), 200));
    f.line(QStringLiteral("一方通行フラグ"), value(QStringLiteral("A17"), 200));
    // The label is kept in a variable because value() leaves the alignment at Qt's default, to the
    // left, and this number is to stand on the right.
    QLabel* congestion = value(QStringLiteral("E10"), 80);
    congestion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.line(QStringLiteral("混雑度"), congestion);

    auto* group = new QGroupBox(QStringLiteral("平成22年度"));
    auto* g = new QGridLayout(group);
    g->setVerticalSpacing(2);
    g->addWidget(caption(QStringLiteral("交通調査基本区間番号")), 0, 0);
    g->addWidget(value(QStringLiteral("A01_H22"), 100), 0, 1);
    g->addWidget(caption(QStringLiteral("交通量調査単位区間番号")), 1, 0);
    g->addWidget(value(QStringLiteral("C39_1"), 100), 1, 1);
    g->addWidget(caption(QStringLiteral("旅行速度調査単位区間番号")), 2, 0);
    g->addWidget(value(QStringLiteral("D39_1"), 100), 2, 1);
    g->addWidget(caption(QStringLiteral("道路状況調査単位区間番号")), 3, 0);
    g->addWidget(value(QStringLiteral("B39_1"), 100), 3, 1);
    g->addWidget(caption(QStringLiteral("昼間12時間交通量(台)")), 0, 2);
    g->addWidget(value(QStringLiteral("C38_1"), 70), 0, 3);
    g->addWidget(caption(QStringLiteral("24時間交通量(台)")), 1, 2);
    g->addWidget(value(QStringLiteral("C38_2"), 70), 1, 3);
    // These lookups work only after value() has registered both names above. A name missing from
    // labels_ would give a null pointer here.
    for (const char* field : {"C38_1", "C38_2"})
        labels_.value(QString::fromLatin1(field))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* speeds = new QGridLayout;
    speeds->addWidget(caption(QStringLiteral("上り")), 0, 1);
    speeds->addWidget(caption(QStringLiteral("下り")), 0, 2);
    speeds->addWidget(caption(QStringLiteral("混雑時旅行速度(km/h)")), 1, 0);
    speeds->addWidget(value(QStringLiteral("D38_3"), 50), 1, 1);
    speeds->addWidget(value(QStringLiteral("D38_4"), 50), 1, 2);
    speeds->addWidget(caption(QStringLiteral("昼間非混雑時旅行速度(km/h)")), 2, 0);
    speeds->addWidget(value(QStringLiteral("D38_5"), 50), 2, 1);
    speeds->addWidget(value(QStringLiteral("D38_6"), 50), 2, 2);
    g->addLayout(speeds, 4, 0, 1, 4);
    // Widgets placed in the form's grid directly must advance f.row themselves, as here. Otherwise
    // the next line would land in the same row, and done() would stretch a row that is in use.
    f.grid->addWidget(group, f.row++, 0, 1, 4);
    return f.done();
}

QWidget* SectionDetailWindow::buildRoadTab1() {
    // Two columns: the widths on the left, the facilities on the right.
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* rates = new QGroupBox(QStringLiteral("区間率(%)"));
    auto* r = new QGridLayout(rates);
    r->addWidget(caption(QStringLiteral("改良済み")), 0, 0);
    r->addWidget(value(QStringLiteral("B11_2"), 50), 0, 1);
    r->addWidget(caption(QStringLiteral("5.5m以上改良済み")), 1, 0);
    r->addWidget(value(QStringLiteral("B11_3"), 50), 1, 1);
    left->addWidget(rates);

    auto* widths = new QGroupBox(QStringLiteral("幅員(m)"));
    auto* w = new QGridLayout(widths);
    // Caption and field name for each of the four widths, laid out two to a line: entry i goes to
    // row i / 2, with its caption in column 0 or 2. The last entry, i = 3, thus has its caption in
    // row 1, column 2, and its value in column 3. The captions are narrow literals read with
    // fromUtf8(), so the program must be compiled with UTF-8 as its execution character set.
    const char* singles[][2] = {
        {"道路部", "B12_1"}, {"車道部", "B12_2"}, {"車道", "B12_3"}, {"中央帯", "B12_4"}};
    for (int i = 0; i < 4; ++i) {
        w->addWidget(caption(QString::fromUtf8(singles[i][0])), i / 2, (i % 2) * 2);
        w->addWidget(value(QString::fromLatin1(singles[i][1]), 50), i / 2, (i % 2) * 2 + 1);
    }
    w->addWidget(caption(QStringLiteral("上り")), 2, 1);
    w->addWidget(caption(QStringLiteral("下り")), 2, 2);
    // Caption, then the fields for the up and the down direction. They start at row 3, below the
    // direction titles in row 2, which stand over columns 1 and 2.
    const char* pairs[][3] = {{"歩道", "B12_5_1", "B12_5_2"},
                              {"自転車道", "B12_6_1", "B12_6_2"},
                              {"停車帯等", "B12_7_1", "B12_7_2"}};
    for (int i = 0; i < 3; ++i) {
        w->addWidget(caption(QString::fromUtf8(pairs[i][0])), 3 + i, 0);
        w->addWidget(value(QString::fromLatin1(pairs[i][1]), 50), 3 + i, 1);
        w->addWidget(value(QString::fromLatin1(pairs[i][2]), 50), 3 + i, 2);
    }
    left->addWidget(widths);

    auto* lanes = new QGridLayout;
    lanes->addWidget(caption(QStringLiteral("車線数")), 0, 0);
    lanes->addWidget(value(QStringLiteral("B13"), 50), 0, 1);
    lanes->addWidget(caption(QStringLiteral("指定最高速度(km/h)")), 1, 0);
    lanes->addWidget(value(QStringLiteral("B21"), 50), 1, 1);
    left->addLayout(lanes);
    left->addStretch();

    auto* safety = new QGroupBox(QStringLiteral("交通安全施設等設置率(%)"));
    auto* s = new QGridLayout(safety);
    const char* facilities[][2] = {{"歩道", "B14_1"},         {"自転車歩行者道", "B14_2"},
                                   {"自転車道", "B14_3"},     {"自転車レーン", "B14_4"},
                                   {"両側歩道", "B14_5"},     {"両側自転車歩行者道", "B14_6"},
                                   {"両側自転車道", "B14_7"}, {"両側自転車レーン", "B14_8"}};
    // The bound is the number of entries in the table above and has to grow with it.
    for (int i = 0; i < 8; ++i) {
        s->addWidget(caption(QString::fromUtf8(facilities[i][0])), i, 0);
        s->addWidget(value(QString::fromLatin1(facilities[i][1]), 50), i, 1);
    }
    right->addWidget(safety);

    auto* representative = new QGroupBox(QStringLiteral("交通安全施設等代表幅員(m)"));
    auto* p = new QGridLayout(representative);
    p->addWidget(caption(QStringLiteral("歩道")), 0, 0);
    p->addWidget(value(QStringLiteral("B15_1"), 40), 0, 1);
    p->addWidget(caption(QStringLiteral("自転車道")), 0, 2);
    p->addWidget(value(QStringLiteral("B15_2"), 40), 0, 3);
    right->addWidget(representative);

    auto* bus = new QGroupBox(QStringLiteral("バス路線"));
    auto* b = new QGridLayout(bus);
    b->addWidget(caption(QStringLiteral("バス路線延長率(%)")), 0, 0);
    b->addWidget(value(QStringLiteral("B16"), 50), 0, 1);
    // The text after this caption is wide, so it gets a row of its own across both columns instead
    // of standing beside the caption. The signal box below is laid out the same way.
    b->addWidget(caption(QStringLiteral("バス優先・専用レーンの有無")), 1, 0, 1, 2);
    b->addWidget(value(QStringLiteral("B25"), 200), 2, 0, 1, 2);
    right->addWidget(bus);

    auto* signal = new QGroupBox(QStringLiteral("代表信号交差点"));
    auto* q = new QGridLayout(signal);
    q->addWidget(caption(QStringLiteral("青時間比(%)")), 0, 0);
    q->addWidget(value(QStringLiteral("B19_1"), 50), 0, 1);
    q->addWidget(caption(QStringLiteral("右折専用車線の有無等")), 1, 0, 1, 2);
    q->addWidget(value(QStringLiteral("B19_3"), 200), 2, 0, 1, 2);
    right->addWidget(signal);
    right->addStretch();
    return page;
}

QWidget* SectionDetailWindow::buildRoadTab2() {
    TabForm f;
    auto* density = new QGroupBox(QStringLiteral("交差点密度(箇所/km)"));
    auto* d = new QGridLayout(density);
    d->addWidget(caption(QStringLiteral("信号交差点")), 0, 0);
    d->addWidget(value(QStringLiteral("B17"), 50), 0, 1);
    d->addWidget(caption(QStringLiteral("信号のない交差点")), 0, 2);
    d->addWidget(value(QStringLiteral("B18"), 50), 0, 3);
    // The density box takes the first row of the form across all four columns; the lines that
    // follow go on from the row after it.
    f.grid->addWidget(density, f.row++, 0, 1, 4);
    f.line(QStringLiteral("鉄道との平面交差箇所の有無"), value(QStringLiteral("B20"), 220));
    f.pair(QStringLiteral("付加車線及び登坂車線設置箇所の有無"),
           value(QStringLiteral("B22_1"), 100), value(QStringLiteral("B22_2"), 100));
    f.line(QStringLiteral("代表沿道状況"), value(QStringLiteral("B23"), 220));
    f.line(QStringLiteral("中央分離帯の種類"), value(QStringLiteral("B24_1"), 220));
    f.line(QStringLiteral("中央分離帯の設置状況"), value(QStringLiteral("B24_2"), 220));
    f.line(QStringLiteral("軌道の有無"), value(QStringLiteral("B26"), 220));
    f.line(QStringLiteral("自転車通行可能区分"), value(QStringLiteral("B27"), 220));
    f.line(QStringLiteral("異常気象時等通行規制区分"), value(QStringLiteral("B28"), 220));
    f.line(QStringLiteral("リバーシブルレーン運用の有無"), value(QStringLiteral("B29"), 220));
    f.line(QStringLiteral("アクセスコントロール"), value(QStringLiteral("B30"), 220));
    return f.done();
}

QWidget* SectionDetailWindow::buildTrafficTab() {
    TabForm f;
    f.line(QStringLiteral("観測地点交通調査基本区間番号"), value(QStringLiteral("C06_1"), 120));
    f.line(QStringLiteral("交通量調査観測地点地名"), value(QStringLiteral("F14"), 220));
    f.line(QStringLiteral("平成27年度調査交通量観測・非観測の別"),
           value(QStringLiteral("C04"), 180));
    f.line(QStringLiteral("個別調査結果活用の別"), value(QStringLiteral("C11"), 180));
    f.line(QStringLiteral("12時間・24時間観測の別"), value(QStringLiteral("C05"), 180));
    f.line(QStringLiteral("交通量観測年月日"), value(QStringLiteral("C12"), 180));

    auto* volumes = new QGroupBox(QStringLiteral("自動車類交通量（台）"));
    auto* v = new QGridLayout(volumes);
    v->setVerticalSpacing(2);
    v->addWidget(caption(QStringLiteral("小型車")), 0, 1, Qt::AlignCenter);
    v->addWidget(caption(QStringLiteral("大型車")), 0, 2, Qt::AlignCenter);
    v->addWidget(caption(QStringLiteral("合　計")), 0, 3, Qt::AlignCenter);
    v->addWidget(caption(QStringLiteral("昼間12時間")), 1, 0);
    v->addWidget(caption(QStringLiteral("24時間")), 2, 0);
    // The first index is the period, 12 or 24 hours, and the second the vehicle class, in the
    // order of the titles. Row and column 0 of the box hold the titles, hence the + 1 on both when
    // a label is placed: C_D3_11 goes to row 2, column 3.
    const char* fields[2][3] = {{"C_A3_07", "C_A3_10", "C_A3_11"},
                                {"C_D3_07", "C_D3_10", "C_D3_11"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            QLabel* label = value(QString::fromLatin1(fields[r][c]), 80);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->addWidget(label, r + 1, c + 1);
        }
    f.grid->addWidget(volumes, f.row++, 0, 1, 4);
    // std::pair deduces plain pointers from the literals, so entries of different lengths have one
    // type and can stand in one list. The captions are UTF-16 and go through fromUtf16(), while
    // the field names are plain ASCII.
    for (const auto& [text, field] :
         {std::pair{u"昼間12時間ピーク比率(%)", "E12"},
          std::pair{u"昼間12時間大型車混入率(%)", "E13_1"}, std::pair{u"昼夜率", "E11"}}) {
        QLabel* label = value(QString::fromLatin1(field), 80);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.line(QString::fromUtf16(text), label);
    }
    return f.done();
}

QWidget* SectionDetailWindow::buildSpeedTab() {
    TabForm f;
    auto* measured = new QGroupBox(QStringLiteral("旅行速度計測・非計測の別"));
    auto* m = new QGridLayout(measured);
    m->addWidget(caption(QStringLiteral("上り")), 0, 1, Qt::AlignCenter);
    m->addWidget(caption(QStringLiteral("下り")), 0, 2, Qt::AlignCenter);
    m->addWidget(caption(QStringLiteral("混雑時")), 1, 0);
    m->addWidget(value(QStringLiteral("D05_1_1"), 140), 1, 1);
    m->addWidget(value(QStringLiteral("D05_1_2"), 140), 1, 2);
    m->addWidget(caption(QStringLiteral("昼間非混雑時")), 2, 0);
    m->addWidget(value(QStringLiteral("D05_2_1"), 140), 2, 1);
    m->addWidget(value(QStringLiteral("D05_2_2"), 140), 2, 2);
    f.grid->addWidget(measured, f.row++, 0, 1, 4);

    auto* speeds = new QGroupBox(QStringLiteral("旅行速度(km/h)"));
    auto* s = new QGridLayout(speeds);
    s->addWidget(caption(QStringLiteral("上り")), 0, 1, Qt::AlignCenter);
    s->addWidget(caption(QStringLiteral("下り")), 0, 2, Qt::AlignCenter);
    // Each row is a caption followed by its up and down fields, which is why the inner loop reads
    // index c + 1. The line break in the last caption makes a label of two lines.
    const char* rows[][3] = {{"混雑時", "D06_1_1", "D06_1_2"},
                             {"昼間非混雑時", "D06_2_1", "D06_2_2"},
                             {"昼間12時間\n(時間帯別交通量加重)", "D06_3_1", "D06_3_2"}};
    for (int r = 0; r < 3; ++r) {
        s->addWidget(caption(QString::fromUtf8(rows[r][0])), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            QLabel* label = value(QString::fromLatin1(rows[r][c + 1]), 80);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            s->addWidget(label, r + 1, c + 1);
        }
    }
    f.grid->addWidget(speeds, f.row++, 0, 1, 4);
    return f.done();
}

// Puts the hour table and its totals on the left and the chart on the right. The totals are a grid
// of their own, so they stay in view while the hours scroll. The date and weather labels are
// registered like the others, so clear() empties them, but showHourly() fills them through their
// own members.
QWidget* SectionDetailWindow::buildHourlyTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(caption(QStringLiteral("観測年月日")));
    hourlyDate_ = value(QStringLiteral("hourlyDate"), 150);
    top->addWidget(hourlyDate_);
    top->addWidget(caption(QStringLiteral("天候")));
    hourlyWeather_ = value(QStringLiteral("hourlyWeather"), 100);
    top->addWidget(hourlyWeather_);
    top->addStretch();
    left->addLayout(top);
    // One title column and nine value columns: three vehicle columns for each of up, down and both
    // together. The two grids share the list so that each total stands under its column.
    const std::vector<int> widths{48, 45, 45, 45, 45, 45, 45, 45, 45, 45};
    hourlyGrid_ = makeGrid(10, widths);
    totalsGrid_ = makeGrid(10, widths);
    // Three rows of 18 px and 4 px for the frame, 58 px in all. The grid never needs to scroll, so
    // its scroll bar is switched off.
    totalsGrid_->setFixedHeight(3 * kRowHeight + 4);
    totalsGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns take 48 + 45 * 9 = 453 px, and 22 px more are kept for the frame and the
    // vertical scroll bar. The totals get the same 475 px so that the two grids end at the same
    // edge.
    hourlyGrid_->setFixedWidth(48 + 45 * 9 + 22);
    totalsGrid_->setFixedWidth(48 + 45 * 9 + 22);
    left->addWidget(hourlyGrid_, 1);
    left->addWidget(totalsGrid_);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    hourlyChart_ = new QChartView(new QChart);
    hourlyChart_->setRenderHint(QPainter::Antialiasing);
    hourlyChart_->setMinimumWidth(kChartWidth - 20);
    // With this policy the view shows its own actions as its context menu, so adding the action
    // below is enough. The menu entry and the button both lead to copyHourlyChart().
    hourlyChart_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copyAction = new QAction(QStringLiteral("グラフをコピー"), hourlyChart_);
    hourlyChart_->addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &SectionDetailWindow::copyHourlyChart);
    right->addWidget(hourlyChart_, 1);
    auto* copy = new QPushButton(QStringLiteral("グラフをコピー"));
    copy->setObjectName(QStringLiteral("copyChartButton"));
    connect(copy, &QPushButton::clicked, this, &SectionDetailWindow::copyHourlyChart);
    right->addWidget(copy, 0, Qt::AlignRight);
    row->addLayout(right, 1);
    return page;
}

QWidget* SectionDetailWindow::buildHistoryTab() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    // Two title columns and one column for each of the five survey years. The first two are
    // separate because grouped titles have sub-titles beside them. The fixed width is the sum of
    // the columns, 478 px, and 4 px for the frame.
    historyGrid_ = makeGrid(7, {62, 92, 75, 75, 58, 58, 58});
    historyGrid_->setFixedWidth(62 + 92 + 75 * 2 + 58 * 3 + 4);
    historyGrid_->setWordWrap(true); // the long row titles take two or three lines
    historyGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    historyGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->addWidget(historyGrid_, 1);
    auto* note = caption(QStringLiteral("※平成22年度と過年度では区間の設定方法が異なる"));
    note->setStyleSheet(QStringLiteral("color: red;"));
    left->addWidget(note);
    row->addLayout(left);
    historyChart_ = new QChartView(new QChart);
    historyChart_->setRenderHint(QPainter::Antialiasing);
    historyChart_->setMinimumWidth(kChartWidth - 20);
    row->addWidget(historyChart_, 1);
    return page;
}

QWidget* SectionDetailWindow::buildLinkTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    // The running number, then the same five widths twice, for up and down. resetGrids() and
    // showLinks() rely on this split: up begins at column 1 and down at column 6.
    linkGrid_ = makeGrid(11, {40, 54, 40, 40, 36, 36, 54, 40, 40, 36, 36});
    layout->addWidget(linkGrid_);
    return page;
}

// Puts the four grids into the state the show methods start from. Those methods write values and
// add rows but no titles, and some return early when there is no data, so whatever is set here is
// then what the user sees.
void SectionDetailWindow::resetGrids() {
    // Hourly: the two title rows; the totals with their row titles and "-".
    hourlyGrid_->clearContents();
    // Spans outlast clearContents(), so they are removed before being set again. Cutting the grid
    // to two rows drops the hours of the section shown before.
    hourlyGrid_->clearSpans();
    hourlyGrid_->setRowCount(2);
    setHeader(hourlyGrid_, 0, 0, QString());
    setHeader(hourlyGrid_, 1, 0, QStringLiteral("時間"));
    const QString directions[] = {QStringLiteral("上り"), QStringLiteral("下り"),
                                  QStringLiteral("上下計")};
    for (int d = 0; d < 3; ++d) {
        // A direction title covers three columns from 1 + 3 * d: columns 1, 4 and 7 for d = 0, 1
        // and 2. The vehicle titles stand below it in row 1.
        hourlyGrid_->setSpan(0, 1 + 3 * d, 1, 3);
        setHeader(hourlyGrid_, 0, 1 + 3 * d, directions[d]);
        setHeader(hourlyGrid_, 1, 1 + 3 * d, QStringLiteral("小型車"));
        setHeader(hourlyGrid_, 1, 2 + 3 * d, QStringLiteral("大型車"));
        setHeader(hourlyGrid_, 1, 3 + 3 * d, QStringLiteral("合計"));
    }
    totalsGrid_->clearContents();
    totalsGrid_->setRowCount(3);
    const QString periods[] = {QStringLiteral("昼間計"), QStringLiteral("夜間計"),
                               QStringLiteral("日　計")};
    for (int r = 0; r < 3; ++r) {
        setHeader(totalsGrid_, r, 0, periods[r]);
        for (int c = 1; c < 10; ++c)
            setValue(totalsGrid_, r, c, kDash, false);
    }
    hourlyDate_->clear();
    hourlyWeather_->clear();

    // History: titles, every value "-".
    historyGrid_->clearContents();
    historyGrid_->clearSpans();
    historyGrid_->setRowCount(14);
    const QString years[] = {QString(),
                             QString(),
                             QStringLiteral("H27年度"),
                             QStringLiteral("H22年度"),
                             QStringLiteral("H17年度"),
                             QStringLiteral("H11年度"),
                             QStringLiteral("H９年度")};
    for (int c = 0; c < 7; ++c)
        setHeader(historyGrid_, 0, c, years[c], 8);
    // The first grid row of a title, the number of rows it covers, and its text. A title of one
    // row spans both title columns. A title of several rows keeps to column 0 and leaves column 1
    // to the sub-titles, as the speed title does for rows 9 to 12.
    const struct {
        int row;
        int rows;
        const char16_t* title;
    } titles[] = {{1, 1, u"交通調査基本区間番号"}, {2, 1, u"都道府県支庁指定市コード"},
                  {3, 1, u"調査単位区間番号"},     {4, 3, u"平日12時間交通量\n(台/12h)"},
                  {7, 1, u"平日昼夜率"},           {8, 1, u"平日混雑度"},
                  {9, 4, u"平日旅行速度\n(km/h)"}, {13, 1, u"平日混雑時旅行速度(km/h)"}};
    for (const auto& t : titles) {
        const bool subTitled = t.rows > 1;
        historyGrid_->setSpan(t.row, 0, t.rows, subTitled ? 1 : 2);
        setHeader(historyGrid_, t.row, 0, QString::fromUtf16(t.title), 8);
    }
    // One entry for each of the rows 4 to 12. The two empty ones are rows 7 and 8, whose titles
    // span column 1, so no cell may be written there.
    const char16_t* subTitles[] = {
        u"小型車",      u"大型車",        u"合計",         u"", u"", u"混雑時/上り",
        u"混雑時/下り", u"非混雑時/上り", u"非混雑時/下り"};
    for (int i = 0; i < 9; ++i)
        if (subTitles[i][0] != u'\0')
            setHeader(historyGrid_, 4 + i, 1, QString::fromUtf16(subTitles[i]), 8);
    historyGrid_->setRowHeight(0, kRowHeight);
    for (int r = 1; r < 14; ++r) {
        // Rows 4 and 9, where the two grouped titles begin, are 36 px high and the others 22 px.
        // With the 18 px of the year row this makes 18 + 2 * 36 + 11 * 22 = 332 px. The grid has
        // no scroll bars, so rows that are added or raised must still fit the tab.
        historyGrid_->setRowHeight(r, r == 4 || r == 9 ? 2 * kRowHeight : kRowHeight + 4);
        for (int c = 2; c < 7; ++c)
            setValue(historyGrid_, r, c, kDash, false, 10);
    }

    // Links: the two title rows and an empty line.
    linkGrid_->clearContents();
    linkGrid_->clearSpans();
    // The third row stays empty, so a section without links shows one blank line below the titles.
    linkGrid_->setRowCount(3);
    linkGrid_->setSpan(0, 1, 1, 5);
    linkGrid_->setSpan(0, 6, 1, 5);
    setHeader(linkGrid_, 0, 0, QString());
    setHeader(linkGrid_, 0, 1, QStringLiteral("上り"));
    setHeader(linkGrid_, 0, 6, QStringLiteral("下り"));
    setHeader(linkGrid_, 1, 0, QStringLiteral("連番"));
    const QString linkTitles[] = {QStringLiteral("ﾒｯｼｭ"), QStringLiteral("ﾉｰﾄﾞ1"),
                                  QStringLiteral("ﾉｰﾄﾞ2"), QStringLiteral("流入"),
                                  QStringLiteral("流出")};
    for (int i = 0; i < kLinkFields; ++i) {
        setHeader(linkGrid_, 1, 1 + i, linkTitles[i]);
        setHeader(linkGrid_, 1, 6 + i, linkTitles[i]);
    }
}

// Takes the window back to showing no section. The order matters: the charts are drawn from
// model_, so the model is replaced first and the redraw then finds no data.
void SectionDetailWindow::clear() {
    model_ = SectionDetailModel();
    section_.clear();
    // std::as_const keeps the loop from detaching the shared container, which would copy it. The
    // font is reset along with the text, because an estimated value leaves its label in italics
    // and the next section may have no value for that field.
    for (QLabel* label : std::as_const(labels_)) {
        label->clear();
        QFont font = label->font();
        font.setItalic(false);
        label->setFont(font);
    }
    resetGrids();
    drawHourlyChart();
    drawHistoryChart();
}

// Shows the given section and returns whether it was found. Everything is cleared first, since the
// fill below touches only the fields the model has, and leftovers of the last section would
// otherwise remain. Without a store the window stays empty and the result is false.
bool SectionDetailWindow::showSection(const QString& sectionNumber, int kind) {
    clear();
    if (!store_)
        return false;
    model_ = SectionDetailModel::lookUp(*store_, sectionNumber, kind);
    // The number is kept even when the lookup fails; writeOutput() uses it to choose what to
    // write.
    section_ = sectionNumber;
    for (auto it = model_.values().begin(); it != model_.values().end(); ++it) {
        // The model may hold fields that no tab displays. For those the lookup gives a null
        // pointer, and they are skipped.
        QLabel* label = labels_.value(it.key());
        if (!label)
            continue;
        label->setText(it.value().text);
        QFont font = label->font();
        font.setItalic(it.value().italic);
        label->setFont(font);
    }
    showHourly();
    showHistory();
    showLinks();
    drawHourlyChart();
    drawHistoryChart();
    return model_.found();
}

// Returns early when the model has no table to show, which leaves the titles and the dashes of
// resetGrids() in place.
void SectionDetailWindow::showHourly() {
    const HourlyTrafficTable& t = model_.hourlyTraffic();
    if (!t.shown)
        return;
    hourlyDate_->setText(t.dateText);
    hourlyWeather_->setText(t.weatherText);
    // Two title rows come before the hours, so 24 hours make 26 rows and the first hour is in row
    // 2. The rows have to exist before their cells are set.
    hourlyGrid_->setRowCount(int(t.rows.size()) + 2);
    for (size_t b = 0; b < t.rows.size(); ++b) {
        const int row = int(b) + 2;
        setHeader(hourlyGrid_, row, 0, t.rows[b].label);
        for (int c = 0; c < kHourlyValueColumns; ++c)
            setValue(hourlyGrid_, row, c + 1, t.rows[b].texts[size_t(c)], t.estimated, 8);
    }
    for (int r = 0; r < kHourlyTotalRows; ++r)
        for (int c = 0; c < kHourlyValueColumns; ++c) {
            // The hours take the slant from the table's flag as it is, but a total that is only a
            // dash stays upright, since there is no value that could be an estimate.
            const QString& text = t.totals[size_t(r)][size_t(c)];
            setValue(totalsGrid_, r, c + 1, text, t.estimated && text != kDash, 8);
        }
}

// Writes every value cell whatever the model holds, so the dashes of resetGrids() are always
// replaced. The offsets skip the year row and the two title columns: value (0, 0) goes to row 1,
// column 2.
void SectionDetailWindow::showHistory() {
    const CensusHistoryTable& t = model_.history();
    for (int r = 0; r < kHistoryRows; ++r)
        for (int c = 0; c < kHistoryCensuses; ++c) {
            const DetailValue& v = t.cells[size_t(r)][size_t(c)];
            // The section numbers are smaller to fit their eleven digits.
            setValue(historyGrid_, r + 1, c + 2, v.text, v.italic, r == 0 ? 7 : 10);
        }
}

void SectionDetailWindow::showLinks() {
    const std::vector<SectionLinkRow>& rows = model_.links();
    if (rows.empty())
        return;
    // As in the hour table, two title rows come first, so link i stands in row i + 2.
    linkGrid_->setRowCount(int(rows.size()) + 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 2;
        setValue(linkGrid_, row, 0, rows[i].order, false, 9, Qt::AlignCenter);
        for (int f = 0; f < kLinkFields; ++f) {
            // Up and down of one link share a row. Field f goes to columns 1 + f and 6 + f, so the
            // grid has room for five fields in each direction.
            setValue(linkGrid_, row, 1 + f, rows[i].up[size_t(f)], false, 9, Qt::AlignCenter);
            setValue(linkGrid_, row, 6 + f, rows[i].down[size_t(f)], false, 9, Qt::AlignCenter);
        }
    }
}

// Builds the chart anew from the model at each call. Old series and axes are taken off first, or a
// redraw would add to them. With no data only the title is set and the legend is hidden.
void SectionDetailWindow::drawHourlyChart() {
    QChart* chart = hourlyChart_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    const HourlyChartData data = hourlyChartData(model_.hourlyTraffic());
    chart->setTitle(data.title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (data.empty()) {
        chart->legend()->hide();
        return;
    }
    chart->legend()->show();
    auto* series = new QStackedBarSeries;
    const QColor colours[] = {QColor(0x4e, 0x79, 0xa7), QColor(0x1f, 0x3a, 0x5f),
                              QColor(0xf2, 0x8e, 0x2b), QColor(0x9c, 0x4f, 0x0b)};
    // Each stack becomes one bar set, with one value per hour. The colours are picked by index, so
    // there may be at most four stacks, and seriesNames needs a name for each.
    for (size_t s = 0; s < data.stacks.size(); ++s) {
        auto* set = new QBarSet(data.seriesNames[qsizetype(s)]);
        set->setColor(colours[s]);
        set->setBorderColor(colours[s]);
        for (qint64 v : data.stacks[s])
            *set << double(v);
        series->append(set);
    }
    series->setBarWidth(0.8);
    chart->addSeries(series);
    // Every third hour is named, and the peak hour with a mark; 24 names
    // would not fit under the bars.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bar i is centred on the value i, so the range reaches half a step beyond the first and the
    // last bar. For 24 hours it runs from -0.5 to 23.5.
    x->setRange(-0.5, double(data.hours.size()) - 0.5);
    for (int i = 0; i < data.hours.size(); ++i) {
        // peakRow is optional, so it is tested before it is read. With the peak in row 10 the
        // labels stand at 0, 3, 6, 9, 10, 12 and so on, and the one at 10 carries the mark. A peak
        // in a row divisible by three gets a single, marked label.
        const bool peak = data.peakRow && *data.peakRow == i;
        if (i % 3 == 0 || peak)
            x->append(peak ? QStringLiteral("▼") + data.hours[i] : data.hours[i], i);
    }
    x->setGridLineVisible(false);
    QFont small = x->labelsFont();
    small.setPointSize(7);
    x->setLabelsFont(small);
    x->setTitleText(QStringLiteral("時"));
    chart->addAxis(x, Qt::AlignBottom);
    // A series can be attached only to an axis of the same chart, so both are added to the chart
    // before this call.
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    y->setMin(0);
    y->setLabelsFont(small);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    // No upper end is set for this axis; it takes it from the series when attached. Rounding to
    // even tick steps therefore has to come last.
    y->applyNiceNumbers();
}

// Draws the 12-hour volumes over the surveys, as a line with a marker at each value. The markers
// are a series of their own, so a section with a single known volume still shows a point where a
// line alone would show nothing.
void SectionDetailWindow::drawHistoryChart() {
    QChart* chart = historyChart_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    const HistoryChartData data = historyChartData(model_.history());
    chart->legend()->hide();
    if (data.empty()) {
        chart->setTitle(QString());
        return;
    }
    chart->setTitle(QStringLiteral("平日昼間12時間交通量(台)"));
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(8);
    qint64 most = 0;
    for (int i = 0; i < kHistoryCensuses; ++i) {
        // A survey without a volume is left out rather than drawn as zero, and the line then joins
        // its neighbours directly. The x value stays the survey's index, so the later points keep
        // their places over the category names.
        if (!data.volumes[size_t(i)])
            continue;
        line->append(i, double(*data.volumes[size_t(i)]));
        points->append(i, double(*data.volumes[size_t(i)]));
        most = qMax(most, *data.volumes[size_t(i)]);
    }
    chart->addSeries(line);
    chart->addSeries(points);
    auto* x = new QBarCategoryAxis;
    x->append(data.censuses);
    chart->addAxis(x, Qt::AlignBottom);
    line->attachAxis(x);
    points->attachAxis(x);
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%d"));
    // Leaves a tenth of headroom above the highest point: 20000 gives 22000 before rounding. The
    // minimum of 1 keeps the range from collapsing when all volumes are zero. Here the range is
    // set by hand, so it can be rounded before the axis is attached.
    y->setRange(0, double(qMax<qint64>(most, 1)) * 1.1);
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(y);
    points->attachAxis(y);
}

void SectionDetailWindow::copyHourlyChart() {
    // Copies the view as it is drawn on the screen, so the picture has the chart's present size
    // and background.
    QApplication::clipboard()->setPixmap(hourlyChart_->grab());
}

// Fits the window to the tab that was chosen. The link tab has no output, so the button is hidden
// there.
void SectionDetailWindow::tabChanged(int index) {
    const DetailTab tab = DetailTab(index);
    outputButton_->setVisible(tab != DetailTab::Links);
    // The chart tabs widen the window by the chart beside the table.
    const bool charted = tab == DetailTab::HourlyTraffic || tab == DetailTab::History;
    // The size is fixed anew at each change: 492 px wide for the plain tabs and 492 + 420 = 912 px
    // for the two with a chart. The height stays the same.
    setFixedSize(kClientWidth + (charted ? kChartWidth : 0), kClientHeight);
}

// Writes the data for the open tab to a CSV file and reports the outcome. The tab decides the
// layout, and the layout the proposed file name. Nothing is built or written until a path has been
// chosen and has passed the check for a file in use.
void SectionDetailWindow::writeOutput() {
    if (!store_ || !parameters_)
        return;
    const SectionCsvLayout layout = detailOutputLayout(DetailTab(tabs_->currentIndex()));
    const QString path = chooseOutputFile(sectionCsvFileName(layout));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;
    const DetailCsvText csv = detailCsvText(*store_, *parameters_, layout, section_);
    const cp932::WriteResult written = cp932::writeText(path, csv.text);
    // A failed write shows the writer's own error text and stops here, so that no message of
    // success follows it.
    if (!written.ok) {
        showUserMessage(MessageKind::Error, written.error);
        return;
    }
    // A run without a single matching section has still written the file; only the message
    // differs.
    showUserMessage(MessageKind::Information,
                    csv.counters.sections == 0 ? kNothingToOutputMessage : kOutputFinishedMessage);
}

// A position counts only when both coordinates are stored; with one missing the window is centred.
// Resetting placed_ makes the next showEvent() apply the position, while a window already open
// stays where it is.
void SectionDetailWindow::applySettings(const SectionDetailSettings& settings) {
    if (settings.top && settings.left)
        storedPosition_ = QPoint(*settings.left, *settings.top);
    else
        storedPosition_.reset();
    placed_ = false;
}

void SectionDetailWindow::storeSettings(SectionDetailSettings& settings) const {
    // If the window was not shown since the settings were applied, its position means nothing yet.
    // The settings are then left untouched, so the stored place is not lost.
    if (!placed_)
        return;
    // For a top-level window pos() includes the frame, as move() does in showEvent(), so the
    // window does not creep by the frame's width from one run to the next.
    settings.left = pos().x();
    settings.top = pos().y();
}

void SectionDetailWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Tells the listeners after the base class has handled the event.
    emit closed();
}

// Places the window at its first show and leaves it alone at later ones, so it reappears where the
// user moved it.
void SectionDetailWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    // The stored place, or the middle of the screen; the whole frame is kept
    // on the screen's available area.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    // Without a stored place, half of the frame's size is taken from the centre of the screen to
    // get the top left corner.
    QPoint at = storedPosition_.value_or(area.center() - QPoint(frame.width(), frame.height()) / 2);
    // Keeps the right edge on the screen first, then the left. On an area from 0 to 1919 with a
    // frame 500 px wide, a stored x of 1800 becomes 1919 + 1 - 500 = 1420. The + 1 is needed
    // because QRect::right() is the last pixel inside. If the frame is wider than the area, the
    // outer qMax wins and the left edge stays visible; the next line does the same for the height.
    at.setX(qMax(area.left(), qMin(at.x(), area.right() + 1 - frame.width())));
    at.setY(qMax(area.top(), qMin(at.y(), area.bottom() + 1 - frame.height())));
    move(at);
}

} // namespace m27
