/*
 * Builds the export dialog and drives one export from it. run() checks the range, asks for the
 * output path, locks the input controls and calls exportSections on the same thread. The progress
 * callback updates the bar and the counts, then lets Qt handle pending events, which is how a
 * click on the stop button gets through. stop() and reject() merely set a flag that the callback
 * returns to the export. The store and the parameters must be set before run() does anything.
 */
#include "export/section_export_window.h"

#include "core/file_in_use.h"
#include "core/text_number.h"
#include "core/user_message.h"
#include "export/csv_save_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace m27 {

namespace {

// Indexed by the SectionCsvLayout value, which is also the radio button's id, so the order must
// stay that of the enum.
const char16_t* const kLayoutTexts[] = {u"交通調査基本区間データ", u"時間帯別交通量データ",
                                        u"経年データ"};

QString countTextOf(const CsvCounters& counters) {
    return QStringLiteral("出力区間数：%1    出力レコード数：%2")
        .arg(counters.sections)
        .arg(counters.lines);
}

} // namespace

SectionExportWindow::SectionExportWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("区間データ出力"));
    auto* layout = new QVBoxLayout(this);

    auto* kinds = new QGroupBox(QStringLiteral("出力データ指定"));
    auto* kindGrid = new QGridLayout(kinds);
    layouts_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromUtf16(kLayoutTexts[i]));
        layouts_->addButton(button, i);
        // Two buttons per row: ids 0 and 1 come side by side, id 2 below them.
        kindGrid->addWidget(button, i / 2, i % 2);
    }
    layouts_->button(0)->setChecked(true);
    layout->addWidget(kinds);

    rangePanel_ = new QWidget;
    auto* grid = new QGridLayout(rangePanel_);
    grid->setContentsMargins(0, 0, 0, 0);
    firstPrefecture_ = new QComboBox;
    lastPrefecture_ = new QComboBox;
    firstRoadKind_ = new QComboBox;
    lastRoadKind_ = new QComboBox;
    firstRoute_ = new QLineEdit(QStringLiteral("1"));
    lastRoute_ = new QLineEdit(QStringLiteral("9999"));
    // Digits only and at most four of them, so a route lies between 0 and 9999; the field may also
    // be empty.
    for (QLineEdit* route : {firstRoute_, lastRoute_}) {
        route->setMaxLength(4);
        route->setFixedWidth(60);
        route->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), route));
    }
    const auto row = [&](int r, const QString& caption, QWidget* first, QWidget* last) {
        grid->addWidget(new QLabel(caption), r, 0);
        grid->addWidget(first, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("～")), r, 2);
        grid->addWidget(last, r, 3);
    };
    row(0, QStringLiteral("都　道　府　県"), firstPrefecture_, lastPrefecture_);
    row(1, QStringLiteral("道　路　種　別"), firstRoadKind_, lastRoadKind_);
    row(2, QStringLiteral("路　線　番　号"), firstRoute_, lastRoute_);
    hoursLabel_ = new QLabel(QStringLiteral("出力時間帯"));
    hours_ = new QComboBox;
    // The position is cast to HoursChoice when a run starts, so these entries must keep the enum's
    // order.
    hours_->addItems({QStringLiteral("昼間12時間・24時間"), QStringLiteral("昼間12時間"),
                      QStringLiteral("24時間")});
    grid->addWidget(hoursLabel_, 3, 0);
    grid->addWidget(hours_, 3, 1);
    userItems_ = new QCheckBox(QStringLiteral("基本区間単位の取込データを出力"));
    grid->addWidget(userItems_, 4, 0, 1, 4);
    layout->addWidget(rangePanel_);

    message_ = new QLabel;
    counts_ = new QLabel;
    progress_ = new QProgressBar;
    progress_->setTextVisible(false);
    layout->addWidget(message_);
    layout->addWidget(counts_);
    layout->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    start_ = new QPushButton(QStringLiteral("データ出力 >>"));
    stop_ = new QPushButton(QStringLiteral("< 出力中止 >"));
    auto* close = new QPushButton(QStringLiteral("閉じる(&C)"));
    stop_->hide();
    buttons->addWidget(start_);
    buttons->addWidget(stop_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // idClicked comes from user clicks, not from setChecked(), so the constructor and
    // chooseLayout() call layoutChosen() themselves.
    connect(layouts_, &QButtonGroup::idClicked, this, &SectionExportWindow::layoutChosen);
    connect(start_, &QPushButton::clicked, this, &SectionExportWindow::run);
    connect(stop_, &QPushButton::clicked, this, &SectionExportWindow::stop);
    // reject() is virtual, so this button reaches the override below, as Escape does.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    chooseOutputFile = [this](const QString& proposed) {
        return chooseCsvOrGeoPackageFile(this, proposed);
    };
    layoutChosen();
}

// The lists must fit range(): each prefecture text starts with its two-digit code, in ascending
// order because the range check compares positions, and road kinds are listed from kind 1 without
// gaps.
void SectionExportWindow::setChoices(const QStringList& prefectures, const QStringList& roadKinds) {
    for (QComboBox* box : {firstPrefecture_, lastPrefecture_}) {
        box->clear();
        box->addItems(prefectures);
    }
    for (QComboBox* box : {firstRoadKind_, lastRoadKind_}) {
        box->clear();
        box->addItems(roadKinds);
    }
    lastPrefecture_->setCurrentIndex(lastPrefecture_->count() - 1);
    lastRoadKind_->setCurrentIndex(lastRoadKind_->count() - 1);
}

void SectionExportWindow::chooseLayout(SectionCsvLayout layout) {
    layouts_->button(int(layout))->setChecked(true);
    layoutChosen();
}

SectionCsvLayout SectionExportWindow::layout() const {
    // checkedId() is -1 when no button is checked; that falls back to layout 0.
    return SectionCsvLayout(qMax(0, layouts_->checkedId()));
}

void SectionExportWindow::layoutChosen() {
    const SectionCsvLayout chosen = layout();
    hoursLabel_->setVisible(chosen == SectionCsvLayout::HourlyTraffic);
    hours_->setVisible(chosen == SectionCsvLayout::HourlyTraffic);
    userItems_->setVisible(chosen == SectionCsvLayout::BasicSections);
}

// A prefecture text beginning "13" gives 13; the third road kind has index 2 and gives 3.
ExportRange SectionExportWindow::range() const {
    ExportRange r;
    r.firstPrefecture = int(readInt(firstPrefecture_->currentText().left(2)));
    r.lastPrefecture = int(readInt(lastPrefecture_->currentText().left(2)));
    r.firstRoadKind = firstRoadKind_->currentIndex() + 1;
    r.lastRoadKind = lastRoadKind_->currentIndex() + 1;
    r.firstRoute = int(readInt(firstRoute_->text()));
    r.lastRoute = int(readInt(lastRoute_->text()));
    return r;
}

QString SectionExportWindow::messageText() const {
    return message_->text();
}

QString SectionExportWindow::countText() const {
    return counts_->text();
}

void SectionExportWindow::showCounts(const CsvCounters& counters) {
    counts_->setText(countTextOf(counters));
}

void SectionExportWindow::run() {
    // Events are handled during an export, so run() can be called again before it has returned;
    // running_ turns such a call away.
    if (!store_ || !parameters_ || running_)
        return;
    message_->clear();
    counts_->clear();
    progress_->setValue(0);
    const QStringList errors =
        exportRangeErrors(firstPrefecture_->currentIndex(), lastPrefecture_->currentIndex(),
                          firstRoadKind_->currentIndex(), lastRoadKind_->currentIndex(),
                          firstRoute_->text(), lastRoute_->text());
    if (!errors.isEmpty()) {
        showUserMessage(MessageKind::Information, exportRangeMessage(errors));
        return;
    }
    const SectionCsvLayout chosen = layout();
    const QString path = chooseOutputFile(sectionCsvFileName(chosen));
    if (path.isEmpty() || !checkOutputNotInUse(path))
        return;

    running_ = true;
    // Clears a stop left from an earlier run, which would otherwise end this one at its first
    // report.
    stopRequested_ = false;
    stop_->show();
    // The first button's parent is the group box, so this disables all layout choices. The stop
    // button lies outside both disabled areas and stays usable.
    layouts_->button(0)->parentWidget()->setEnabled(false);
    start_->setEnabled(false);
    rangePanel_->setEnabled(false);
    message_->setText(QString::fromUtf16(kLayoutTexts[int(chosen)]) +
                      QStringLiteral("  出力中です。"));
    showCounts({});
    // Paints the message and zero counts at once, since no events are handled until the first
    // progress report, 100 or 200 rows into the scan.
    repaint();

    ExportOptions options;
    options.layout = chosen;
    options.hours = HoursChoice(qMax(0, hours_->currentIndex()));
    // The box keeps its tick while hidden for another layout; exportSections ignores it there.
    options.userItems = userItems_->isChecked();
    options.roadShapeFolder = roadShapeFolder_;
    const ExportResult result = exportSections(
        *store_, *parameters_, range(), options, path, [this](const ExportProgress& p) {
            showCounts(p.counters);
            // The maximum goes first because QProgressBar ignores a value outside its range. Both
            // are capped, as the bar takes int and the counts are 64-bit.
            progress_->setMaximum(int(qMin<qint64>(p.total, INT_MAX)));
            progress_->setValue(int(qMin<qint64>(p.examined, INT_MAX)));
            // Runs before the flag is read, so a stop() made in here ends the export at this same
            // step.
            if (progressShown)
                progressShown();
            QApplication::processEvents();
            return !stopRequested_;
        });

    // The controls are given back before any closing message appears, so the window is ready for
    // another run whatever the outcome.
    stop_->hide();
    layouts_->button(0)->parentWidget()->setEnabled(true);
    start_->setEnabled(true);
    rangePanel_->setEnabled(true);
    running_ = false;
    showCounts(result.counters);
    // Fills the bar by hand: the total covers the whole table, and rows after the last report were
    // never shown.
    progress_->setValue(progress_->maximum());
    // Must be tested before written, which is false after a stop too; otherwise a stop would bring
    // up an error box with an empty text.
    if (result.stopped) {
        message_->setText(QStringLiteral("出力は中断されました。"));
        return;
    }
    if (!result.written) {
        message_->clear();
        showUserMessage(MessageKind::Error, result.error);
        return;
    }
    message_->setText(QStringLiteral("出力は終了しました。"));
    showUserMessage(MessageKind::Information, QStringLiteral("出力が終了しました。"));
}

void SectionExportWindow::reject() {
    // Closing during a run stops it first; the window closes once it ended.
    if (running_) {
        // Takes effect at the next progress report; the dialog must not be dismissed while run()
        // is still working with its widgets.
        stopRequested_ = true;
        return;
    }
    QDialog::reject();
}

} // namespace m27
