/*
 * Shows a small dialog with one radio button for each importable kind of file and hands the picked
 * kind back as an enum value. The enum's integer value is also the button's id in the group, so
 * setting and reading the choice need no table between them. choose() runs the window modally and
 * reads format() after it was accepted, and confirm() accepts only while a button is checked.
 */
#include "overlay/polygon_format_window.h"

#include "core/user_message.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace m27 {

PolygonFormatWindow::PolygonFormatWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ポリゴンファイルフォーマット選択"));
    setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    choice_ = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    const auto addChoice = [&](const QString& text, PolygonFileFormat format) {
        auto* button = new QRadioButton(text);
        choice_->addButton(button, int(format));
        layout->addWidget(button);
    };
    addChoice(QStringLiteral("シェープファイル（.shp）形式"), PolygonFileFormat::GisFile);
    addChoice(QStringLiteral("システム出力データ（.csv）形式"), PolygonFileFormat::SystemCsv);
    // Must follow the addChoice calls: setFormat() looks the button up by id and uses it without a
    // null test.
    setFormat(PolygonFileFormat::GisFile);

    auto* okButton = new QPushButton(QStringLiteral("OK"));
    auto* cancelButton = new QPushButton(QStringLiteral("キャンセル"));
    okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &PolygonFormatWindow::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// With no button checked the group's checkedId() is -1, which matches no case and falls through to
// the empty result that confirm() tests for.
std::optional<PolygonFileFormat> PolygonFormatWindow::format() const {
    switch (choice_->checkedId()) {
    case int(PolygonFileFormat::GisFile):
        return PolygonFileFormat::GisFile;
    case int(PolygonFileFormat::SystemCsv):
        return PolygonFileFormat::SystemCsv;
    }
    return std::nullopt;
}

void PolygonFormatWindow::setFormat(PolygonFileFormat format) {
    choice_->button(int(format))->setChecked(true);
}

void PolygonFormatWindow::confirm() {
    if (!format()) {
        showUserMessage(MessageKind::Information,
                        QStringLiteral("ファイル形式を選択してください。"));
        return;
    }
    accept();
}

std::optional<PolygonFileFormat> PolygonFormatWindow::choose(QWidget* parent) {
    PolygonFormatWindow window(parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.format();
}

} // namespace m27
