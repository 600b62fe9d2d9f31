// Reed-Solomon error correction of PDF417: arithmetic modulo 929, generator polynomial with
// the roots 3^1 to 3^k for k = 2^(level + 1) correction codewords.
#include <array>

#include "TPDF417.h"

namespace etikon {

namespace {

constexpr int kPrime = 929;
constexpr int kLevels = TPDF417::kMaxLevel + 1;
constexpr int kAllCoefficients = (1 << (kLevels + 1)) - 2;  // 2 + 4 + ... + 512

constexpr int LevelOffset(int level) { return (1 << (level + 1)) - 2; }

// Coefficients a[0] .. a[k-1] of x^k + a[k-1] x^(k-1) + ... + a[0] = (x - 3)(x - 9)...(x - 3^k)
// for every level, level 0 first.
constexpr std::array<std::uint16_t, kAllCoefficients> MakeCoefficients() {
    std::array<std::uint16_t, kAllCoefficients> table{};
    for (int level = 0; level < kLevels; ++level) {
        const int k = 1 << (level + 1);
        std::array<int, 513> g{};  // g[j]: coefficient of x^j
        g[0] = 1;
        int root = 1;
        for (int i = 1; i <= k; ++i) {
            root = root * 3 % kPrime;
            // g := g * (x - root)
            for (int j = i; j >= 1; --j) g[j] = (g[j - 1] + kPrime - root * g[j] % kPrime) % kPrime;
            g[0] = (kPrime - root * g[0] % kPrime) % kPrime;
        }
        for (int j = 0; j < k; ++j) table[LevelOffset(level) + j] = static_cast<std::uint16_t>(g[j]);
    }
    return table;
}

constexpr std::array<std::uint16_t, kAllCoefficients> kCoefficients = MakeCoefficients();

}  // namespace

void TPDF417::Correction(const std::uint16_t* data, int count, int level, std::uint16_t* out) {
    const int k = 1 << (level + 1);
    const std::uint16_t* a = kCoefficients.data() + LevelOffset(level);
    // Division of data(x) * x^k by the generator in a shift register: ec[k-1] is the
    // highest term of the remainder.
    std::array<int, 512> ec{};
    for (int i = 0; i < count; ++i) {
        const int t = (data[i] + ec[k - 1]) % kPrime;
        // ec[j-1] - t * a[j], kept positive by adding 929 * 929 (above any product).
        for (int j = k - 1; j >= 1; --j) ec[j] = (ec[j - 1] + kPrime * kPrime - t * a[j]) % kPrime;
        ec[0] = (kPrime * kPrime - t * a[0]) % kPrime;
    }
    // The codewords are the complements 929 - c of the register, highest term first.
    for (int j = 0; j < k; ++j) out[j] = static_cast<std::uint16_t>((kPrime - ec[k - 1 - j]) % kPrime);
}

}  // namespace etikon
