/*
 * Builds the databases that the wide-area tests share and hands out their store for reading. The
 * first call of the accessor fills them through one row-writing lambda, in which only the number,
 * the picture and the scale vary; later calls return the same store.
 */
#include "wide_area_fixture.h"

#include "test_databases.h"

#include <QBuffer>
#include <QImage>

namespace m27::test {

namespace {

QByteArray greenBitmap(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void fill(TableStore& w) {
    const auto row = [&w](int number, const QByteArray& picture, qint64 scale) {
        appendRow(w, QStringLiteral("TBAREA"),
                  {{"AREA_NO", number},
                   {"BMP", picture},
                   {"SV_X", 3300000 + number},
                   {"SV_Y", 3500000},
                   {"Scale", scale},
                   {"X_HI", 1.1349},
                   {"Y_HI", 0.9243}});
    };
    row(2, greenBitmap(QSize(10, 10)), 2000000);
    row(3, greenBitmap(QSize(680, 620)), 1000000);
    row(4, QByteArray("not a picture"), 1000000);
    row(5, greenBitmap(QSize(680, 620)), 0);
}

} // namespace

const TableStore& wideAreaStore() {
    // A function-local static: built on first use and kept until the program ends, so the returned
    // reference stays valid for every test.
    static const std::unique_ptr<FilledDatabases> fixture = filledDatabases(fill);
    return fixture->store;
}

} // namespace m27::test
