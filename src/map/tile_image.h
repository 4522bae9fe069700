#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>

namespace m27 {

// The image a tile answer holds: the body read as PNG, or as JPEG for the
// photograph layer. Nothing for the service's empty photograph (a body
// shorter than TileLayer::kMinJpegBytes), for a body that is no image of that
// kind, for an image of more than 1024 px a side (tiles are 256 px) and for a
// PNG body with a chunk longer than the body. The body comes from the network
// or the disk cache, so it may be anything; whatever it is, reading it stays
// quick and small.
std::optional<QImage> tileImageFromBody(const QByteArray& body, bool photograph);

} // namespace m27
