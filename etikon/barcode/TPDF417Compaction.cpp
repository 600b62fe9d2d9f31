// PDF417 data encoding: the code split into numeric, text and byte segments, and the three
// compaction modes (text with its four submodes, byte in groups of six, numeric in base 900).
#include <array>
#include <vector>

#include "TPDF417.h"

namespace etikon {

namespace {

constexpr int kLatchText = 900;
constexpr int kLatchByte = 901;
constexpr int kLatchNumeric = 902;
constexpr int kLatchByte6 = 924;
constexpr int kNumericRunMin = 13;  // digits that start a numeric segment
constexpr int kTextRunMin = 5;      // text characters that end a byte segment
constexpr int kNumericPiece = 44;   // digits per numeric piece

enum TSubmode { Alpha, Lower, Mixed, Punct, kSubmodes };

// Characters of the Mixed and Punctuation submodes in value order from 0 (the space, 26 in
// Alpha, Lower and Mixed, is added separately).
constexpr char kMixedChars[] = "0123456789&\r\t,:#-.$/+%*=^";
constexpr char kPunctChars[] = ";<>@[\\]_`~!\r\t,:\n-.$/\"|*()?{}'";

constexpr unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

struct TSubmodeTable {
    std::array<std::array<signed char, 256>, kSubmodes> value{};
};

constexpr TSubmodeTable MakeSubmodeTable() {
    TSubmodeTable t;
    for (auto& row : t.value) row.fill(-1);
    for (int c = 'A'; c <= 'Z'; ++c) t.value[Alpha][c] = static_cast<signed char>(c - 'A');
    for (int c = 'a'; c <= 'z'; ++c) t.value[Lower][c] = static_cast<signed char>(c - 'a');
    for (signed char v = 0; kMixedChars[v] != '\0'; ++v) t.value[Mixed][Byte(kMixedChars[v])] = v;
    for (signed char v = 0; kPunctChars[v] != '\0'; ++v) t.value[Punct][Byte(kPunctChars[v])] = v;
    t.value[Alpha][' '] = t.value[Lower][' '] = t.value[Mixed][' '] = 26;
    return t;
}

constexpr TSubmodeTable kSubmodeValues = MakeSubmodeTable();

int SubmodeValue(int submode, unsigned char c) { return kSubmodeValues.value[submode][c]; }

bool TextEncodable(unsigned char c) {
    for (int s = 0; s < kSubmodes; ++s)
        if (SubmodeValue(s, c) >= 0) return true;
    return false;
}

// Values that change from one submode to another (rows: from, columns: to).
struct TChange {
    int count;
    int values[2];
};
const TChange kChanges[kSubmodes][kSubmodes] = {
    /* Alpha */ {{0, {}}, {1, {27}}, {1, {28}}, {2, {28, 25}}},
    /* Lower */ {{2, {28, 28}}, {0, {}}, {1, {28}}, {2, {28, 25}}},
    /* Mixed */ {{1, {28}}, {1, {27}}, {0, {}}, {1, {25}}},
    /* Punct */ {{1, {29}}, {2, {29, 27}}, {2, {29, 28}}, {0, {}}},
};

// Run lengths counted from each position of the code.
struct TRuns {
    std::vector<int> digits;     // consecutive digits
    std::vector<int> text;       // text-encodable characters, cut before a numeric run
    std::vector<int> toNumeric;  // distance to the first start of a numeric run
};

TRuns CountRuns(const std::string& code) {
    const std::size_t n = code.size();
    TRuns r{std::vector<int>(n + 1, 0), std::vector<int>(n + 1, 0), std::vector<int>(n + 1, 0)};
    std::vector<int> encodable(n + 1, 0);
    const int far = static_cast<int>(n) + 1;
    r.toNumeric[n] = far;
    for (std::size_t i = n; i-- > 0;) {
        const unsigned char c = Byte(code[i]);
        r.digits[i] = (c >= '0' && c <= '9') ? r.digits[i + 1] + 1 : 0;
        encodable[i] = TextEncodable(c) ? encodable[i + 1] + 1 : 0;
        r.toNumeric[i] = r.digits[i] >= kNumericRunMin ? 0 : std::min(far, r.toNumeric[i + 1] + 1);
        r.text[i] = std::min(encodable[i], r.toNumeric[i]);
    }
    return r;
}

std::size_t ByteRun(const TRuns& runs, std::size_t pos, std::size_t n) {
    std::size_t end = pos + 1;  // the first byte is taken whatever follows
    while (end < n && runs.toNumeric[end] != 0 && runs.text[end] < kTextRunMin) ++end;
    return end - pos;
}

}  // namespace

void TPDF417::Latch(TMode mode, int codeword) {
    if (mode == Mode) return;
    Put(codeword);
    Mode = mode;
}

void TPDF417::EncodeSegments() {
    const std::size_t n = Code.size();
    const TRuns runs = CountRuns(Code);
    for (std::size_t pos = 0; pos < n && !Overflow;) {
        std::size_t length;
        if (runs.digits[pos] >= kNumericRunMin) {
            length = static_cast<std::size_t>(runs.digits[pos]);
            EncodeNumeric(pos, length);
        } else if (runs.text[pos] > 0) {
            length = static_cast<std::size_t>(runs.text[pos]);
            EncodeText(pos, length);
        } else {
            length = ByteRun(runs, pos, n);
            EncodeBytes(pos, length);
        }
        pos += length;
    }
}

void TPDF417::EncodeText(std::size_t pos, std::size_t length) {
    Latch(TMode::Text, kLatchText);
    std::vector<int> values;
    values.reserve(2 * length + 2);
    int submode = Alpha;
    const std::size_t end = pos + length;
    while (pos < end) {
        // The submode that takes the longest run from here; ties go to the first.
        std::size_t best = 0;
        int chosen = Alpha;
        for (int s = 0; s < kSubmodes; ++s) {
            std::size_t run = 0;
            while (pos + run < end && SubmodeValue(s, Byte(Code[pos + run])) >= 0) ++run;
            if (run > best) {
                best = run;
                chosen = s;
            }
        }
        const TChange& change = kChanges[submode][chosen];
        values.insert(values.end(), change.values, change.values + change.count);
        submode = chosen;
        for (std::size_t i = 0; i < best; ++i) values.push_back(SubmodeValue(submode, Byte(Code[pos + i])));
        pos += best;
    }
    if (values.size() % 2 == 1) values.push_back(29);
    for (std::size_t i = 0; i < values.size(); i += 2) Put(30 * values[i] + values[i + 1]);
}

void TPDF417::EncodeBytes(std::size_t pos, std::size_t length) {
    Latch(TMode::Byte, length % 6 == 0 ? kLatchByte6 : kLatchByte);
    const std::size_t end = pos + length;
    for (; pos + 6 <= end; pos += 6) {
        std::uint64_t number = 0;
        for (std::size_t i = 0; i < 6; ++i) number = (number << 8) | Byte(Code[pos + i]);
        int group[5];
        for (int i = 4; i >= 0; --i, number /= 900) group[i] = static_cast<int>(number % 900);
        for (int cw : group) Put(cw);
    }
    for (; pos < end; ++pos) Put(Byte(Code[pos]));
}

void TPDF417::EncodeNumeric(std::size_t pos, std::size_t length) {
    Latch(TMode::Numeric, kLatchNumeric);
    for (std::size_t done = 0; done < length; done += kNumericPiece) {
        const std::size_t piece = std::min<std::size_t>(kNumericPiece, length - done);
        // The decimal number "1" followed by the piece's digits, divided by 900 until
        // nothing is left; the remainders are the codewords, least significant first.
        std::array<int, kNumericPiece + 1> digits{};
        int size = 0;
        digits[size++] = 1;
        for (std::size_t i = 0; i < piece; ++i) digits[size++] = Code[pos + done + i] - '0';
        std::array<int, 16> base900{};
        int count = 0;
        for (int first = 0; first < size;) {
            int remainder = 0;
            for (int i = first; i < size; ++i) {
                const int value = remainder * 10 + digits[i];
                digits[i] = value / 900;
                remainder = value % 900;
            }
            base900[count++] = remainder;
            while (first < size && digits[first] == 0) ++first;
        }
        while (count > 0) Put(base900[--count]);
    }
}

}  // namespace etikon
