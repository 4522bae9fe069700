#include "map/tile_image.h"

#include "map/tile_layer.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>
#include <QtEndian>
#include <cstring>

namespace m27 {

namespace {

// [px] The service's tiles are 256 px square. A body that states a far larger
// image is no tile: a few hundred bytes of JPEG can state thousands of pixels
// a side, which would be decoded and then shrunk into one tile's rectangle.
constexpr int kMaxTileSide = 1024;

// Whether no chunk of a PNG body states more bytes than the body holds. The
// PNG decoder believes a chunk's stated length: a chunk after the image data
// that states 2 GB makes it allocate that much and read on for seconds before
// it finds that the body has ended. A body without the PNG signature is left
// to the decoder, which refuses it at once.
bool pngChunksFitBody(const QByteArray& body) {
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    constexpr qsizetype kSignatureBytes = 8;
    constexpr qsizetype kChunkFrame = 12; // length, type, CRC [bytes]
    if (body.size() < kSignatureBytes || std::memcmp(body.constData(), kSignature, 8) != 0)
        return true;
    qsizetype at = kSignatureBytes;
    while (body.size() - at >= 8) {
        const char* chunk = body.constData() + at;
        const quint32 length = qFromBigEndian<quint32>(chunk);
        if (qint64(length) > qint64(body.size() - at - kChunkFrame))
            return false;
        if (std::memcmp(chunk + 4, "IEND", 4) == 0)
            return true;
        at += kChunkFrame + qsizetype(length);
    }
    return true;
}

} // namespace

std::optional<QImage> tileImageFromBody(const QByteArray& body, bool photograph) {
    if (photograph && body.size() < TileLayer::kMinJpegBytes)
        return std::nullopt;
    if (!photograph && !pngChunksFitBody(body))
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, photograph ? "JPG" : "PNG");
    const QSize size = reader.size();
    if (size.width() > kMaxTileSide || size.height() > kMaxTileSide)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace m27
