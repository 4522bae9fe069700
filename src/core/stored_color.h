#pragma once

// Colours are kept as the settings file stores them: one integer holding a
// 24-bit RGB colour with red in the low byte, green in the middle byte and blue
// in the high byte (value = R + 256 * G + 65536 * B). The drawing code turns
// them into QColor; core knows no Gui types.
namespace m27 {

using StoredColor = int;

constexpr StoredColor storedColor(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

constexpr int colorRed(StoredColor color) {
    return color & 0xFF;
}
constexpr int colorGreen(StoredColor color) {
    return (color >> 8) & 0xFF;
}
constexpr int colorBlue(StoredColor color) {
    return (color >> 16) & 0xFF;
}

// Largest value that is a colour; larger or negative values in the settings
// file are not colours and read as the key's default.
inline constexpr StoredColor kMaxStoredColor = 0xFFFFFF;

} // namespace m27
