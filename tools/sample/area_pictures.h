#pragma once

#include <QString>

// The overview pictures of the twelve wide-area regions, drawn by the map
// renderer from the generated road shape files and stored in "TBAREA".
namespace m27 {
class TableStore;
}

namespace m27::sample {

// The picture control of the wide-area window shows the picture unscaled.
inline constexpr int kAreaPictureWidth = 680;  // [px]
inline constexpr int kAreaPictureHeight = 620; // [px]
inline constexpr int kAreaPicturePixelsPerInch = 96;

// Draws every region of "TBAREA" from its frame (SV_X, SV_Y, Scale, X_HI,
// Y_HI) with the expressways and national roads (road groups 1 to 3) and
// stores each picture in its BMP field as a Windows bitmap. The store must
// have writable data-folder tables and the shape files must be complete.
// Returns the reason when it fails, else empty.
QString writeAreaPictures(TableStore& store, const QString& shapeFolder);

} // namespace m27::sample
