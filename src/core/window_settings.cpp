#include "core/window_settings.h"

#include <algorithm>

namespace m27 {

int keepOnScreen(int position, int size, int screenSize) {
    if (position < 0)
        return 0;
    // In 64 bits: a stored position near the integer limit plus the size
    // would not fit an int.
    if (qint64(position) + size > screenSize)
        return int(std::max<qint64>(0, qint64(screenSize) - size));
    return position;
}

QPoint placeWindow(QSize screen, QSize window, std::optional<int> left, std::optional<int> top) {
    const int x = left.value_or((screen.width() - window.width()) / 2);
    const int y = top.value_or((screen.height() - window.height()) / 2);
    return QPoint(keepOnScreen(x, window.width(), screen.width()),
                  keepOnScreen(y, window.height(), screen.height()));
}

QPoint centredMainWindowPosition(QSize screen, QSize window) {
    return QPoint(screen.width() / 2 - window.width() / 2,
                  screen.height() / 2 - window.height() / 2);
}

int windowSizeWithin(int value, int fallback, int screenSize) {
    if (value <= 0)
        value = fallback;
    return screenSize > 0 ? std::min(value, screenSize) : value;
}

void keepMainWindowSettingsSane(MainWindowSettings& map, QSize screen) {
    const MainWindowSettings defaults;
    map.width = windowSizeWithin(map.width, defaults.width, screen.width());
    map.height = windowSizeWithin(map.height, defaults.height, screen.height());
    if (map.panelWidth < 0 || map.panelWidth > map.width)
        map.panelWidth = std::min(defaults.panelWidth, map.width);
    if (map.minScale <= 0 || map.maxScale <= 0 || map.minScale > map.maxScale) {
        map.minScale = defaults.minScale;
        map.maxScale = defaults.maxScale;
    }
    if (map.scaleDenominator <= 0)
        map.scaleDenominator = defaults.scaleDenominator;
    map.scaleDenominator = std::clamp<qint64>(map.scaleDenominator, map.minScale, map.maxScale);
    // The mesh grid spans some eight million world units each way; an origin
    // far beyond it is no view of Japan and would overflow the view's sums.
    constexpr qint64 kOriginLimit = 100'000'000;
    if (map.originX < -kOriginLimit || map.originX > kOriginLimit)
        map.originX = defaults.originX;
    if (map.originY < -kOriginLimit || map.originY > kOriginLimit)
        map.originY = defaults.originY;
}

} // namespace m27
