/*
 * Builds the controls shared by the rank windows and keeps them in step with the editor that the
 * subclass returns from gridEditor(). A typed count goes to the editor first, and the field,
 * status bar and grid are then brought up to date from it. The colour and visibility of the area
 * outside the classes take the same path through refreshOthers(). The save and clear buttons and
 * the map switch are created here but not connected.
 */
#include "rank/rank_window_frame.h"

#include "core/user_message.h"
#include "map/draw_style.h"
#include "views/color_question.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

namespace m27 {

namespace {

QPixmap rankSwatch(StoredColor color) {
    QPixmap pixmap(34, 16);
    pixmap.fill(colorOf(color));
    return pixmap;
}

} // namespace

// The controls are made without a parent; they get one when a layout holding them is set on the
// window. gridEditor() is pure virtual, so it may be called from the handlers below but not
// directly while this constructor runs.
RankWindowFrame::RankWindowFrame(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(title);

    // A new grid shows one class.
    countEdit_ = new QLineEdit(QStringLiteral("1"));
    countEdit_->setMaxLength(2);
    countEdit_->setMaximumWidth(40);
    showMapBox_ = new QCheckBox(QStringLiteral("ランク図を表示"));
    showOthersBox_ = new QCheckBox(QStringLiteral("表示"));
    othersSwatch_ = new QLabel;
    othersSwatch_->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() picks the mouse release out of the swatch's
    // events.
    othersSwatch_->installEventFilter(this);
    saveButton_ = new QPushButton(QStringLiteral("< 保　存 >"));
    clearButton_ = new QPushButton(QStringLiteral("< クリア >"));
    redrawButton_ = new QPushButton(QStringLiteral("<< 再表示"));
    closeButton_ = new QPushButton(QStringLiteral("閉じる(&C)"));
    statusBar_ = new QStatusBar;
    statusBar_->setSizeGripEnabled(false);

    confirmOverwrite = [] {
        return showUserMessage(MessageKind::Question,
                               QStringLiteral("このランク名は既に登録されています。\r\n"
                                              "上書きしますが？"));
    };
    askColor = [this](StoredColor color) {
        return askStoredColor(color, this, QStringLiteral("色の設定"));
    };

    // textEdited fires for typing only, not for setText(), so writing the editor's text back does
    // not run this handler again.
    connect(countEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        ClassGridEditor& editor = gridEditor();
        setStatus(editor.setCountText(text));
        // Rewriting equal text would still move the cursor to the end, so the field is set only
        // when the editor holds something else.
        if (countEdit_->text() != editor.countText())
            countEdit_->setText(editor.countText());
        refreshGrid();
    });
    connect(showOthersBox_, &QCheckBox::toggled, this, [this](bool on) {
        gridEditor().showOthers = on;
        refreshOthers();
    });
    connect(redrawButton_, &QPushButton::clicked, this, &RankWindowFrame::redrawRequested);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

void RankWindowFrame::refreshOthers() {
    othersSwatch_->setPixmap(rankSwatch(gridEditor().othersColor));
    othersSwatch_->setVisible(showOthersBox_->isChecked());
}

bool RankWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == othersSwatch_ && event->type() == QEvent::MouseButtonRelease) {
        chooseOthersColor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RankWindowFrame::setStatus(const QString& text) {
    if (text.isEmpty())
        statusBar_->clearMessage();
    else
        statusBar_->showMessage(text);
}

// An error takes precedence over a status text; with both empty the status bar keeps its message.
void RankWindowFrame::showSaveResult(const RankSaveResult& result) {
    if (!result.errorText.isEmpty())
        showUserMessage(MessageKind::Information, result.errorText);
    else if (!result.statusText.isEmpty())
        setStatus(result.statusText);
}

// The editor must already hold the loaded classes, since the count and the rows are read back from
// it.
void RankWindowFrame::showLoadedClasses(const QString& status, bool showMap) {
    setStatus(status);
    showMapBox_->setChecked(showMap);
    countEdit_->setText(gridEditor().countText());
    refreshGrid();
}

QHBoxLayout* RankWindowFrame::othersLine(const QString& caption) {
    auto* others = new QHBoxLayout;
    others->addWidget(new QLabel(caption));
    others->addWidget(showOthersBox_);
    others->addWidget(othersSwatch_);
    others->addStretch();
    return others;
}

QGridLayout* RankWindowFrame::classButtons(QPushButton* defaults) {
    auto* buttons = new QGridLayout;
    buttons->addWidget(saveButton_, 0, 0);
    buttons->addWidget(clearButton_, 0, 1);
    if (defaults)
        buttons->addWidget(defaults, 0, 2);
    buttons->addWidget(redrawButton_, 1, 0);
    // Close ends the second line under the last button of the first: column 2 with `defaults`,
    // otherwise column 1.
    buttons->addWidget(closeButton_, 1, defaults ? 2 : 1);
    return buttons;
}

void RankWindowFrame::chooseOthersColor() {
    const std::optional<StoredColor> chosen = askColor(gridEditor().othersColor);
    if (!chosen)
        return;
    gridEditor().othersColor = *chosen;
    refreshOthers();
}

} // namespace m27
