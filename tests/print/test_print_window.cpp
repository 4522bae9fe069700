/*
 * Drives the print window with a real QPrinter set to write a PDF file. A small composer callback
 * takes the place of the map drawing and records what it is handed. The tests then compare those
 * records with the returned outcome, the status text and the file on disk. The printer gets its
 * format and file name before a window is built on it, and the composer is set before printNow
 * runs.
 */
#include "print/print_window.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace m27 {
namespace {

TEST(PrintWindow, PrintsTheComposedPageWithItsTitleAndSaysSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("map.pdf")));
    printer.setPageOrientation(QPageLayout::Landscape);
    PrintWindow window(printer);

    QString titleSeen;
    QSize pageSeen;
    // Zero and the empty values above match none of the later expectations, so a composer that is
    // never called fails the test.
    int ppiSeen = 0;
    window.setComposer([&](QPainter& painter, QSize page, int ppi, const QString& title,
                           const std::function<void(int, int)>& progress) {
        titleSeen = title;
        pageSeen = page;
        ppiSeen = ppi;
        painter.fillRect(QRect(QPoint(0, 0), page), Qt::white);
        progress(1, 1);
        MapPageOutcome outcome;
        outcome.titleLine = title;
        return outcome;
    });
    window.show();
    EXPECT_EQ(window.statusText(), PrintWindow::readyText());
    window.setTitle(QStringLiteral("国道の交通量"));
    const PrintJobOutcome printed = window.printNow();
    EXPECT_TRUE(printed.started);
    EXPECT_EQ(titleSeen, QStringLiteral("国道の交通量"));
    // A landscape page: wider than high, at the printer's resolution.
    EXPECT_GT(pageSeen.width(), pageSeen.height());
    EXPECT_EQ(ppiSeen, printer.resolution());
    // Read from the test's own printer object, so the title has to reach that very printer and not
    // a copy.
    EXPECT_EQ(printer.docName(), QStringLiteral("国道の交通量"));
    EXPECT_EQ(window.statusText(), PrintWindow::finishedText());
    QFile pdf(dir.filePath(QStringLiteral("map.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Four of the five bytes read hold the signature, which proves that a PDF was really begun on
    // disk.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST(PrintWindow, APrinterThatCannotStartIsSaidAndNothingIsComposed) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A folder that does not exist: the document cannot begin.
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/map.pdf"));
    PrintWindow window(printer);
    // Only the composer sets this flag, so it still being false shows the callback never ran.
    bool composed = false;
    window.setComposer(
        [&](QPainter&, QSize, int, const QString&, const std::function<void(int, int)>&) {
            composed = true;
            return MapPageOutcome{};
        });
    const PrintJobOutcome printed = window.printNow();
    EXPECT_FALSE(printed.started);
    EXPECT_FALSE(composed);
    EXPECT_NE(window.statusText(), PrintWindow::finishedText());
}

} // namespace
} // namespace m27
