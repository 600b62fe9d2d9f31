// CZRProductListing: the listed texts and their order.
#include "storage/productlisting.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/text.h"
#include "storage/decimal.h"

namespace {

// The rank of each cp1251 character in the engine's text order: the Unicode code point of its
// lower-case form, so that case is ignored and letters sort as the database sorts them.
const std::array<std::uint16_t, 256>& FoldedRanks() {
    static const std::array<std::uint16_t, 256> ranks = [] {
        std::array<std::uint16_t, 256> r{};
        for (int b = 0; b < 256; ++b)
            r[static_cast<std::size_t>(b)] =
                static_cast<std::uint16_t>(platform::Cp1251ToUnicode(static_cast<unsigned char>(
                    platform::Cp1251Lower(static_cast<char>(b)))));
        return r;
    }();
    return ranks;
}

// Each character's rank packed into one byte in the same order, so that keys compare with
// memcmp (cp1251 has at most 256 distinct folded characters).
const std::array<unsigned char, 256>& KeyBytes() {
    static const std::array<unsigned char, 256> bytes = [] {
        const auto& ranks = FoldedRanks();
        std::vector<std::uint16_t> sorted(ranks.begin(), ranks.end());
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        std::array<unsigned char, 256> b{};
        for (int c = 0; c < 256; ++c)
            b[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
                std::lower_bound(sorted.begin(), sorted.end(), ranks[static_cast<std::size_t>(c)]) - sorted.begin());
        return b;
    }();
    return bytes;
}

}  // namespace

std::string_view CZRProductListing::Stored(std::uint32_t row, int column) const {
    const std::size_t at = static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column);
    const std::uint32_t begin = at == 0 ? 0 : ends_[at - 1] + 1;
    return std::string_view(texts_).substr(begin, ends_[at] - begin);
}

std::string_view CZRProductListing::Field(long row, int column) const {
    if (row < 0 || row >= Size() || column < 0 || column >= kColumns) return std::string_view();
    return Stored(order_[static_cast<std::size_t>(row)], column);
}

const char* CZRProductListing::Text(long row, int column) const {
    if (row < 0 || row >= Size() || column < 0 || column >= kColumns) return "";
    return Field(row, column).data();
}

int CZRProductListing::Number(long row, int column) const { return ParseWholeNumber(Field(row, column)); }

void CZRProductListing::Clear() {
    texts_.clear();
    ends_.clear();
    order_.clear();
}

void CZRProductListing::AddField(std::string_view text) {
    texts_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    texts_.push_back('\0');
    if (ends_.size() % kColumns == 0) order_.push_back(static_cast<std::uint32_t>(order_.size()));
}

void CZRProductListing::AddRow(const CZRProductListing& from, long row) {
    for (int c = 0; c < kColumns; ++c) AddField(from.Field(row, c));
}

void CZRProductListing::SortBy(int column, bool descending, bool equalBackwards) {
    if (column < 0 || column >= kColumns || order_.size() < 2) return;
    // One key per row: its text in key bytes, compared byte by byte, shorter first on a tie.
    const auto& bytes = KeyBytes();
    std::string keys;
    std::vector<std::uint32_t> keyEnds;
    keys.reserve(texts_.size() / 4 + order_.size());
    keyEnds.reserve(order_.size());
    for (std::uint32_t row = 0; row < order_.size(); ++row) {
        for (char c : Stored(row, column)) keys.push_back(static_cast<char>(bytes[static_cast<unsigned char>(c)]));
        keyEnds.push_back(static_cast<std::uint32_t>(keys.size()));
    }
    auto key = [&](std::uint32_t row) {
        const std::uint32_t begin = row == 0 ? 0 : keyEnds[row - 1];
        return std::string_view(keys).substr(begin, keyEnds[row] - begin);
    };
    if (descending && equalBackwards) {
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
        std::reverse(order_.begin(), order_.end());
        return;
    }
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return descending ? key(b) < key(a) : key(a) < key(b);
    });
}
