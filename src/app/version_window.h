#pragma once

#include <QDialog>

namespace m27 {

// "バージョン情報": the application title, the program's version and the
// folders it reads, with an OK button.
class VersionWindow : public QDialog {
    Q_OBJECT
public:
    VersionWindow(const QString& applicationTitle, const QString& dataFolder,
                  QWidget* parent = nullptr);

    // The lines the window shows, top to bottom.
    QStringList lines() const { return lines_; }

private:
    QStringList lines_;
};

} // namespace m27
