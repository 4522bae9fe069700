/*
 * Paints two full-image text screens, one for the start and one for a data folder that fails to
 * open. Each fills the ground first and then writes centred lines at fixed heights through
 * writeCentred. drawFailureScreen measures the path with the same titleFont that writes it, so the
 * measured width matches the painted one.
 */
#include "app/start_screen.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace m27 {

namespace {

// 0xC8FFFF as a stored colour (red in the low byte): pale yellow.
const QColor kScreenGround(255, 255, 200);
const QString kTitleFace = QStringLiteral("ＭＳ Ｐ明朝");

QFont titleFont(const QImage& image, double points) {
    QFont font(kTitleFace);
    // Point sizes follow the image's resolution, as on the screen.
    const int dpi = image.logicalDpiY() > 0 ? image.logicalDpiY() : 96;
    // 24 points at 96 dpi give 24 * 96 / 72 = 32 pixels. The lower limit of 1 is there because
    // setPixelSize needs a positive size.
    font.setPixelSize(qMax(1, qRound(points * dpi / 72.0)));
    return font;
}

// Writes `text` with its top at `y`, centred: x = width div 2 - text width div 2.
void writeCentred(QPainter& painter, const QImage& image, const QString& text, int y, double points,
                  const QColor& colour) {
    if (text.isEmpty())
        return;
    painter.setFont(titleFont(image, points));
    painter.setPen(colour);
    const QFontMetrics metrics(painter.font());
    const int x = image.width() / 2 - metrics.horizontalAdvance(text) / 2;
    // drawText expects the baseline, so the ascent is added to the wanted top.
    painter.drawText(x, y + metrics.ascent(), text);
}

void fillGround(QPainter& painter, const QImage& image) {
    painter.fillRect(image.rect(), kScreenGround);
}

} // namespace

void drawStartScreen(QImage& image, const TitleLines& titles) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    fillGround(painter, image);
    const QColor blue(0, 0, 255);
    writeCentred(painter, image, titles.line1, 100, 24, blue);
    writeCentred(painter, image, titles.line2, 180, 24, blue);
    // writeCentred skips an empty text, so with just one of line2 and line3 set the shared height
    // shows that one alone.
    writeCentred(painter, image, titles.line3, 180, 24, blue);
    writeCentred(painter, image, titles.title, 280, 32, blue);
    writeCentred(painter, image, kDrmCredit, 450, 14, blue);
}

int drawFailureScreen(QImage& image, const QString& dataFolder) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    fillGround(painter, image);
    const QColor red(255, 0, 0);
    writeCentred(painter, image, kFolderErrorLine1, 300, 24, red);
    writeCentred(painter, image, kFolderErrorLine2, 370, 16, Qt::black);

    int points = 16;
    const int room = image.width() - 40;
    const int textWidth = QFontMetrics(titleFont(image, points)).horizontalAdvance(dataFolder);
    // An image 640 px wide leaves 600; a path 800 px wide at 16 points then gets 600 / 800 * 16 =
    // 12. The cast rounds down, and the result never falls below 1, even when the image is
    // narrower than the margin.
    if (textWidth > room && textWidth > 0)
        points = qMax(1, static_cast<int>(static_cast<double>(room) / textWidth * 16));
    writeCentred(painter, image, dataFolder, 400, points, red);
    return points;
}

} // namespace m27
