#pragma once

#include <cmath>
#include <cstdint>

// Random numbers of the sample generator. The standard library's
// distributions differ between implementations, so the generator draws from
// its own: the same seed gives the same data on every machine.
namespace m27::sample {

inline std::uint64_t mixBits(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A value that depends only on its inputs: positions on shared mesh edges
// are drawn from it so that both meshes agree without seeing each other.
inline std::uint64_t hashOf(std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0,
                            std::uint64_t d = 0) {
    std::uint64_t h = mixBits(a + 0x9E3779B97F4A7C15ull);
    h = mixBits(h ^ (b + 0x632BE59BD9B4E019ull));
    h = mixBits(h ^ (c + 0x8CB92BA72F3D8DD7ull));
    return mixBits(h ^ (d + 0x2545F4914F6CDD1Dull));
}

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        return mixBits(state_);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [lo, hi].
    int range(int lo, int hi) { return lo + int(next() % std::uint64_t(hi - lo + 1)); }
    bool chance(double p) { return uniform() < p; }
    // Normal distribution by the Box-Muller form.
    double normal(double mean, double sd) {
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return mean + sd * std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t state_;
};

// A generator for one purpose and one thing, independent of how much was
// drawn elsewhere.
inline Random randomFor(std::uint64_t seed, std::uint64_t purpose, std::uint64_t a = 0,
                        std::uint64_t b = 0) {
    return Random(hashOf(seed, purpose, a, b));
}

} // namespace m27::sample
