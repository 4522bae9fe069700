/*
 * Builds a modal dialog in its constructor. The texts are gathered in lines_ first and the labels
 * are made from that list, so lines() returns exactly what the window shows.
 */
#include "app/version_window.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace m27 {

VersionWindow::VersionWindow(const QString& applicationTitle, const QString& dataFolder,
                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    setModal(true);
    // applicationVersion() is read once here, so it has to be set before the window is built.
    // qVersion() names the Qt library loaded at run time, not the one compiled against.
    lines_ = {applicationTitle,
              QStringLiteral("バージョン %1").arg(QCoreApplication::applicationVersion()),
              QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion())),
              QStringLiteral("データフォルダ: %1").arg(dataFolder)};
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(lines_.at(0), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);
    layout->addWidget(title);
    // Entry 0 is already shown as the title, so the plain labels start at 1.
    for (int i = 1; i < lines_.size(); ++i) {
        auto* line = new QLabel(lines_.at(i), this);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(line);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace m27
