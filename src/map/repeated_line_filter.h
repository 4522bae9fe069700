#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

namespace m27 {

// Tells the lines of one run of a pen that repeat a line already given in
// the run. An opaque pen without antialiasing paints the same pixels however
// often and in whatever order the lines of one run are drawn, so a repeat
// can be left out of the run without changing the picture. A wide view maps
// a mesh's hundreds of shape points onto a few pixels: most of its segments
// fall on the same few pixel pairs, and the painter would raster each again.
//
// Remembers the first kMostLines different lines of a run; lines past those,
// and lines whose ends lie beyond 16-bit pixels, count as new.
class RepeatedLineFilter {
public:
    static constexpr int kSlots = 1024;
    static constexpr int kMostLines = kSlots * 3 / 4;

    // Whether a line from a to b is new in the run (it is then remembered).
    bool isNew(QPoint a, QPoint b) {
        if (!fits16(a) || !fits16(b))
            return true;
        const std::uint64_t key = (std::uint64_t(std::uint16_t(a.x())) << 48) |
                                  (std::uint64_t(std::uint16_t(a.y())) << 32) |
                                  (std::uint64_t(std::uint16_t(b.x())) << 16) |
                                  std::uint64_t(std::uint16_t(b.y()));
        // Fibonacci hashing: the top bits of the product spread nearby pixels.
        std::uint32_t slot = std::uint32_t((key * 0x9E3779B97F4A7C15ull) >> 54);
        for (;;) {
            Slot& s = slots_[slot];
            if (s.run != run_) {
                if (remembered_ >= kMostLines)
                    return true; // the table is as full as it may get
                s.run = run_;
                s.key = key;
                ++remembered_;
                return true;
            }
            if (s.key == key)
                return false;
            slot = (slot + 1) & (kSlots - 1);
        }
    }

    // Begins a new run: no line is remembered.
    void newRun() {
        remembered_ = 0;
        if (++run_ == 0) { // the run number wrapped: forget every slot's run
            for (Slot& s : slots_)
                s.run = 0;
            run_ = 1;
        }
    }

private:
    static bool fits16(QPoint p) {
        return p.x() >= -32768 && p.x() <= 32767 && p.y() >= -32768 && p.y() <= 32767;
    }
    static_assert((kSlots & (kSlots - 1)) == 0 && kSlots == 1 << 10,
                  "the hash takes the top 10 bits");

    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t run = 0; // the run the key belongs to; 0: none
    };
    std::array<Slot, kSlots> slots_{};
    std::uint32_t run_ = 1;
    int remembered_ = 0;
};

} // namespace m27
