#pragma once

#include "print/print_job.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace m27 {

// The print window "印刷": the title of the printout, a preview of the page,
// and the print command, which lets the user choose the printer (or a PDF
// file) and prints one landscape page of the map at the view's scale. It
// stays on top while shown; the page itself comes from the composer the
// main window gives it.
class PrintWindow : public QDialog {
    Q_OBJECT
public:
    // Composes the page for the title, reporting progress (value, maximum).
    using Composer =
        std::function<MapPageOutcome(QPainter& painter, QSize page, int ppi, const QString& title,
                                     const std::function<void(int, int)>& progress)>;

    // `printer` is shared with the printer setup of the main window and
    // must outlive the window.
    PrintWindow(QPrinter& printer, QWidget* parent = nullptr);

    void setComposer(Composer composer) { composer_ = std::move(composer); }
    // Asked before printing or previewing: while it answers true (the map
    // is being drawn) the commands do nothing.
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }
    void setTitle(const QString& title);
    QString title() const;
    QString statusText() const;

    // Prints on the window's printer as it is set, without asking for one:
    // the print command after its dialog. Returns what the page did.
    PrintJobOutcome printNow();

    static QString readyText(); // "印刷ボタンをクリックした後プリンタを選べます。"
    static QString printingText(); // "印刷中です。暫らくお待ちください。"
    static QString finishedText(); // "印刷は終了しました。"

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A page to compose and no draw running.
    bool canPrint() const;
    void print();
    void preview();
    PrintJobOutcome printOn(QPrinter& printer);

    QPrinter& printer_;
    Composer composer_;
    std::function<bool()> busy_;
    QLineEdit* titleEdit_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* printButton_ = nullptr;
};

} // namespace m27
