// Byte forms of the loading protocol: little-endian numbers and texts with an unsigned 16-bit
// byte count and no terminator. LoadReader walks one frame and refuses every read that would
// run past its end; Reply builds an answer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace loadwire {

inline std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

// Reads fields one after another from a frame of `size` bytes; a read that does not fit leaves
// the position where it was and returns false.
class LoadReader {
public:
    LoadReader(const std::uint8_t* data, long long size, long long position = 0)
        : data_(data), size_(size), position_(position) {}

    long long Position() const { return position_; }
    long long Remaining() const { return size_ - position_; }
    bool AtEnd() const { return position_ == size_; }

    bool Skip(long long count) {
        if (count < 0 || count > Remaining()) return false;
        position_ += count;
        return true;
    }
    bool ReadU8(std::uint8_t* out) {
        if (Remaining() < 1) return false;
        *out = data_[position_++];
        return true;
    }
    bool ReadU16(std::uint16_t* out) { return Fixed(2, [&](const std::uint8_t* p) { *out = U16(p); }); }
    bool ReadU32(std::uint32_t* out) { return Fixed(4, [&](const std::uint8_t* p) { *out = U32(p); }); }
    bool ReadI32(std::int32_t* out) { return Fixed(4, [&](const std::uint8_t* p) { *out = I32(p); }); }
    bool ReadF64(double* out) {
        return Fixed(8, [&](const std::uint8_t* p) {
            std::uint64_t bits = static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
            std::memcpy(out, &bits, sizeof bits);
        });
    }
    // A text: its u16 byte count, then the bytes. Nothing is read unless both fit.
    bool ReadText(std::string* out) {
        std::uint16_t count = 0;
        long long start = position_;
        if (!ReadU16(&count) || count > Remaining()) {
            position_ = start;
            return false;
        }
        out->assign(reinterpret_cast<const char*>(data_ + position_), count);
        position_ += count;
        return true;
    }

private:
    template <class Take>
    bool Fixed(long long width, Take take) {
        if (Remaining() < width) return false;
        take(data_ + position_);
        position_ += width;
        return true;
    }

    const std::uint8_t* data_;
    long long size_;
    long long position_;
};

// Appends numbers in the protocol's byte order.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void SetU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// An answer: the request's first two bytes, the result, then what the frame adds.
inline std::vector<std::uint8_t> Reply(std::uint8_t first, std::uint8_t second, int result,
                                       const std::vector<std::uint8_t>& added = {}) {
    std::vector<std::uint8_t> out(4 + added.size());
    out[0] = first;
    out[1] = second;
    out[2] = static_cast<std::uint8_t>(result & 0xFF);
    out[3] = static_cast<std::uint8_t>((result >> 8) & 0xFF);
    std::copy(added.begin(), added.end(), out.begin() + 4);
    return out;
}

}  // namespace loadwire
