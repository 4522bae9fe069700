// The main window's in-house items (the typed scale, the window size and the
// pointer's pixel position) and the help menu.
#include "app/main_window.h"
#include "app/map_option_panel.h"
#include "app/version_window.h"
#include "app/viewer_state.h"
#include "core/settings_io.h"
#include "core/text_number.h"
#include "core/user_message.h"
#include "views/info_panel_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace m27 {

namespace {
// The census's public page: results, survey forms and the manuals.
const QString kSupportPage = QStringLiteral("https://www.mlit.go.jp/road/census/h27/index.html");
} // namespace

void MainWindow::buildInHouseItems() {
    scaleBox_ = new QLineEdit(this);
    scaleBox_->setObjectName(QStringLiteral("scaleBox"));
    scaleBox_->setToolTip(QStringLiteral("縮尺（Enterで表示）"));
    scaleBox_->setMaxLength(10);
    scaleBox_->setFixedWidth(80);
    scaleBox_->setAlignment(Qt::AlignRight);
    scaleBox_->setAttribute(Qt::WA_InputMethodEnabled, false);
    toolBar_->addSeparator();
    scaleBoxAction_ = toolBar_->addWidget(scaleBox_);
    connect(scaleBox_, &QLineEdit::returnPressed, this, &MainWindow::applyTypedScale);

    windowSizeLabel_ = new QLabel(this);
    windowSizeLabel_->setObjectName(QStringLiteral("windowSizeLabel"));
    pointerPixelLabel_ = new QLabel(this);
    pointerPixelLabel_->setObjectName(QStringLiteral("pointerPixelLabel"));
    pointerPixelLabel_->setMinimumWidth(100);
    statusBar()->addPermanentWidget(pointerPixelLabel_);
    statusBar()->addPermanentWidget(windowSizeLabel_);
}

void MainWindow::applyInHouseMode(bool inHouse) {
    scaleBoxAction_->setVisible(inHouse);
    windowSizeLabel_->setVisible(inHouse);
    pointerPixelLabel_->setVisible(inHouse);
    debugAction_->setVisible(inHouse);
    if (unplacedAction_)
        unplacedAction_->setVisible(inHouse);
    if (QAction* unplacedMode = modeActions_[PickButton::Unplaced])
        unplacedMode->setVisible(inHouse);
    optionPanel_->setInHouseMode(inHouse);
    // Without in-house mode there is no full section number, not even its
    // placeholder beside the start and failure screens.
    infoPanel_->setFullSectionNumberShown(inHouse);
}

void MainWindow::applyTypedScale() {
    if (drawRunning())
        return;
    const qint64 scale = readInt(scaleBox_->text());
    // The typed scale is taken as it is, beyond the limits of the zoom
    // commands; a scale below 1 has no map to draw.
    if (scale < 1) {
        showUserMessage(MessageKind::Warning,
                        QStringLiteral("縮尺は1以上の数値で入力してください。"));
        return;
    }
    state_.viewport.setScale(scale);
    redraw();
}

bool MainWindow::observationPointMode() const {
    return state_.settings.start.inHouseMode() && optionPanel_->observationPoint->isChecked();
}

void MainWindow::showWindowSize() {
    if (windowSizeLabel_)
        windowSizeLabel_->setText(QStringLiteral("W:%1  H:%2").arg(width()).arg(height()));
}

void MainWindow::buildHelpMenu() {
    helpMenu_ = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    QAction* homePage = helpMenu_->addAction(QStringLiteral("ホームページ(&H)"));
    connect(homePage, &QAction::triggered, this, [this] { openExternal(QUrl(kSupportPage)); });
    QAction* version = helpMenu_->addAction(QStringLiteral("バージョン情報(&A)"));
    connect(version, &QAction::triggered, this, [this] {
        VersionWindow window(applicationTitle, state_.settings.start.dataFolder, this);
        window.exec();
    });
    // Enabled once the data folder has opened but, as the program has always
    // had it, not shown in the menu bar.
    helpMenu_->setEnabled(false);
    helpMenu_->menuAction()->setVisible(false);
}

} // namespace m27
