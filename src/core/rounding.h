#pragma once

#include <QtGlobal>
#include <cmath>
#include <limits>
#include <optional>

// The two rounding rules of the program. Every pixel position, line width and
// view origin rounds half away from zero: trunc(v + 0.5) for v >= 0 and
// trunc(v - 0.5) below. Screen-to-world and geographic-to-world conversions
// round to the nearest integer with ties to the even neighbour.
namespace m27 {

// Half away from zero as a whole number held in a double. Values of 2^52 and
// more are whole numbers already and come back unchanged (adding 0.5 to them
// could round up to the next integer).
inline double roundedHalfAway(double v) {
    constexpr double kWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(v) < kWhole))
        return v;
    return v >= 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5);
}

// Half away from zero into 32 bits, the rule for every pixel position.
// Values beyond the 32-bit range saturate at its ends; NaN gives 0.
inline qint32 roundHalfAway(double v) {
    // Every pixel of a draw takes this path: within the 32-bit range the
    // conversion's truncation toward zero is the rounding itself.
    if (std::fabs(v) < 2147483647.0)
        return qint32(v >= 0 ? v + 0.5 : v - 0.5);
    const double r = roundedHalfAway(v);
    if (std::isnan(r))
        return 0;
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(r);
}

// Half away from zero into 64 bits, for world coordinates. Saturates at the
// ends of the 64-bit range; NaN gives 0.
inline qint64 roundHalfAway64(double v) {
    const double r = roundedHalfAway(v);
    if (std::isnan(r))
        return 0;
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (r < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

// Half away from zero into 64 bits, or nothing for a value that does not
// fit (the computation it ends failed).
inline std::optional<qint64> roundHalfAwayChecked(double v) {
    constexpr double kLimit = 9.2e18;
    if (!std::isfinite(v) || std::fabs(v) >= kLimit)
        return std::nullopt;
    return roundHalfAway64(v);
}

// Nearest integer with ties to the even neighbour. Saturates at the ends of
// the 64-bit range; NaN gives 0.
inline qint64 roundHalfEven(double v) {
    if (std::isnan(v))
        return 0;
    // nearbyint follows the default rounding mode, which is to nearest with
    // ties to even; nothing in the program changes that mode.
    const double r = std::nearbyint(v);
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (r < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

} // namespace m27
