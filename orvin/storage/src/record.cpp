// CZRRecord: typed access to the 41 texts of a row.
#include "storage/record.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "storage/decimal.h"

CZRRecord::CZRRecord(int kind) : kind_(kind) {}
CZRRecord::CZRRecord(const CZRRecord& other) : kind_(other.kind_), fields_(other.fields_) {}
CZRRecord& CZRRecord::operator=(const CZRRecord& other) {
    Assign(other);
    return *this;
}
CZRRecord::~CZRRecord() { Clear(); }

// A bad index leaves 0 in out and returns 0, while a valid index returns 1 even when its text is
// no number. Parsing rounds to six decimals, so 0.12345678 stored by SetDouble reads back as
// 0.123457.
int CZRRecord::GetDouble(double* out, int index) {
    if (out) *out = 0;
    if (!out || !ValidIndex(index)) return 0;
    *out = ParseDecimal(fields_[index]);
    return 1;
}

int CZRRecord::GetInt(int* out, int index) {
    if (out) *out = 0;
    if (!out || !ValidIndex(index)) return 0;
    *out = ParseWholeNumber(fields_[index]);
    return 1;
}

// The caller's buffer needs room for kMaxGetLength + 1 bytes: longer texts are cut there without
// notice. On failure the buffer is left untouched.
int CZRRecord::GetString(char* buffer, int index) {
    if (!buffer || !ValidIndex(index)) return 0;
    const std::string& field = fields_[index];
    std::size_t n = field.size() < static_cast<std::size_t>(kMaxGetLength) ? field.size() : kMaxGetLength;
    std::memcpy(buffer, field.data(), n);
    buffer[n] = '\0';
    return 1;
}

// "%12.10f": the exact digits of the value to ten decimals, blanks in front up to twelve
// characters (the same as the C library's, without its cost for every number of a load).
int CZRRecord::SetDouble(double value, int index) {
    constexpr int kWidth = 12;
    // The largest double takes 309 digits before the point, so with sign, point, ten decimals and
    // the twelve bytes in front it still fits.
    char text[400];
    char* digits = text + kWidth;  // room for the blanks in front
    const std::to_chars_result r =
        std::to_chars(digits, text + sizeof text - 1, value, std::chars_format::fixed, 10);
    if (r.ec != std::errc()) {
        std::snprintf(text, sizeof text, "%12.10f", value);
        return SetString(text, index);
    }
    // A finite value fills the width by itself (0 gives "0.0000000000"), so blanks only go before
    // the likes of "inf".
    const int length = static_cast<int>(r.ptr - digits);
    const int blanks = length < kWidth ? kWidth - length : 0;
    std::memset(digits - blanks, ' ', static_cast<std::size_t>(blanks));
    return Store(digits - blanks, static_cast<std::size_t>(r.ptr - digits + blanks), index);
}

int CZRRecord::SetInt(int value, int index) {
    char text[16];
    // to_chars writes no terminating null, so the length goes along to Store.
    const char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return Store(text, static_cast<std::size_t>(end - text), index);
}

int CZRRecord::SetString(const char* text, int index) {
    if (!text) return 0;
    return Store(text, std::strlen(text), index);
}

// The text ends at its first null, as in the other overload: "ab\0c" is stored as "ab".
int CZRRecord::SetString(const std::string& text, int index) {
    const void* nul = std::memchr(text.data(), '\0', text.size());
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
    return Store(text.data(), length, index);
}

int CZRRecord::Store(const char* text, std::size_t length, int index) {
    if (!ValidIndex(index)) return 0;
    fields_[index].assign(text, length);
    return 1;
}

// The result is a reference into the record, so a later Set or Clear changes what the caller sees.
const std::string& CZRRecord::Field(int index) const {
    static const std::string kEmpty;
    return ValidIndex(index) ? fields_[index] : kEmpty;
}

// The kind is reset too, unlike ClearTexts in the recordset, which keeps it.
void CZRRecord::Clear() {
    for (std::string& f : fields_) f.clear();
    kind_ = 0;
}

// Texts are compared as written, so "1" and "1.0" differ; the kind is ignored.
int CZRRecord::Differs(const CZRRecord& other) const { return fields_ != other.fields_ ? 1 : 0; }

void CZRRecord::Assign(const CZRRecord& other) {
    if (this == &other) return;
    kind_ = other.kind_;
    fields_ = other.fields_;
}
