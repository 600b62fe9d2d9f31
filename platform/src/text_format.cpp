// The small printf of the dispatcher's 16-bit texts (Format16). Arguments carry their type,
// so no conversion can read memory it was not given; there is no %n.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text.h"

namespace platform {

long long FormatArg::AsInt() const {
    switch (kind_) {
        case Kind::Int: return i_;
        case Kind::UInt:
        case Kind::Char: return static_cast<long long>(u_);
        case Kind::Double: return std::isfinite(d_) ? static_cast<long long>(d_) : 0;
        default: return 0;
    }
}

// A negative Int wraps to its two's complement value, so %x of -1 prints a run of f's. A negative
// Double gives 0 instead of wrapping.
unsigned long long FormatArg::AsUInt() const {
    switch (kind_) {
        case Kind::Int: return static_cast<unsigned long long>(i_);
        case Kind::UInt:
        case Kind::Char: return u_;
        case Kind::Double: return d_ > 0 && std::isfinite(d_) ? static_cast<unsigned long long>(d_) : 0;
        default: return 0;
    }
}

double FormatArg::AsDouble() const {
    switch (kind_) {
        case Kind::Int: return static_cast<double>(i_);
        case Kind::UInt:
        case Kind::Char: return static_cast<double>(u_);
        case Kind::Double: return d_;
        default: return 0;
    }
}

// Lets %s take an argument of any kind: texts pass through, Cp1251 bytes are converted, and
// numbers go through a nested format with the conversion that suits their kind. The default branch
// is there for Int.
std::u16string FormatArg::AsText() const {
    switch (kind_) {
        case Kind::Text16: return std::u16string(s16_);
        case Kind::Text8: return Cp1251ToUtf16(s8_);
        case Kind::Char: return std::u16string(1, static_cast<char16_t>(u_));
        case Kind::Double: return Str16Format(u"%f", d_);
        case Kind::UInt: return Str16Format(u"%u", u_);
        default: return Str16Format(u"%d", i_);
    }
}

namespace {

struct Spec {
    bool left = false;
    bool zero = false;
    int width = 0;
    // -1 means that no precision was written, which differs from an explicit 0: %.0s prints
    // nothing, %s prints the whole text.
    int precision = -1;
    char16_t conversion = 0;
};

// Widens byte by byte. The step through unsigned char keeps a byte above 0x7F from being
// sign-extended into a 0xFFxx unit.
std::u16string Ascii(const char* s) {
    std::u16string out;
    while (*s) out += static_cast<char16_t>(static_cast<unsigned char>(*s++));
    return out;
}

// Takes the lowest digit first and inserts each at the front: 26 in base 16 yields "a", then "1a".
// The loop tests at its end so that 0 still gives one digit.
std::u16string Digits(unsigned long long v, unsigned base, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), static_cast<char16_t>(digits[v % base]));
        v /= base;
    } while (v);
    return out;
}

// %f (fixed) or %g (shortest of fixed and exponent, trailing zeros dropped) of a double.
std::u16string FloatText(double v, int precision, char16_t conversion) {
    if (precision < 0) precision = 6;
    // With this cap and the 1e300 limit below, the longest fixed text is a sign, 300 digits, a
    // point and 30 decimals, 332 characters, which fits buf.
    if (precision > 30) precision = 30;
    char buf[400];
    // Huge and non-finite values take the exponent form even under %f, with 6 significant digits,
    // so 1e300 prints as 1e+300.
    if (conversion == u'g' || !std::isfinite(v) || std::fabs(v) >= 1e300) {
        std::snprintf(buf, sizeof buf, "%.*g", conversion == u'g' ? precision : 6, v);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", precision, v);
    }
    return Ascii(buf);
}

// Pads `body` (with an optional sign in front) to the width.
void Emit(std::u16string& out, const Spec& spec, std::u16string sign, std::u16string body, bool numeric) {
    std::size_t len = sign.size() + body.size();
    std::size_t width = static_cast<std::size_t>(spec.width);
    // The width is a minimum: a longer text is written whole.
    if (len >= width) {
        out += sign + body;
    } else if (spec.left) {
        out += sign + body + std::u16string(width - len, u' ');
    } else if (spec.zero && numeric) {
        out += sign + std::u16string(width - len, u'0') + body;
    } else {
        out += std::u16string(width - len, u' ') + sign + body;
    }
}

void Convert(std::u16string& out, const Spec& spec, const FormatArg& arg) {
    switch (spec.conversion) {
        case u'd':
        case u'i': {
            long long v = arg.AsInt();
            // The magnitude is computed in unsigned arithmetic because negating the smallest long
            // long would overflow.
            unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            Emit(out, spec, v < 0 ? u"-" : u"", Digits(mag, 10, false), true);
            break;
        }
        case u'u': Emit(out, spec, u"", Digits(arg.AsUInt(), 10, false), true); break;
        case u'x': Emit(out, spec, u"", Digits(arg.AsUInt(), 16, false), true); break;
        case u'X': Emit(out, spec, u"", Digits(arg.AsUInt(), 16, true), true); break;
        case u'c': {
            // Integers and characters are cut to one 16-bit unit; a Double or a text has no
            // character value and prints '?'.
            char16_t c = arg.kind() == FormatArg::Kind::Int || arg.kind() == FormatArg::Kind::UInt ||
                                 arg.kind() == FormatArg::Kind::Char
                             ? static_cast<char16_t>(arg.AsUInt())
                             : u'?';
            Emit(out, spec, u"", std::u16string(1, c), false);
            break;
        }
        case u'f':
        case u'g': {
            std::u16string s = FloatText(arg.AsDouble(), spec.precision, spec.conversion);
            std::u16string sign;
            // The sign is split off so that Emit can put zeros after it: -1.5 under %07.2f gives
            // "-001.50".
            if (!s.empty() && s[0] == u'-') sign = u"-", s.erase(0, 1);
            // Infinities and NaN count as non-numeric here and are padded with blanks even under
            // the zero flag.
            Emit(out, spec, sign, s, std::isfinite(arg.AsDouble()));
            break;
        }
        case u's': {
            std::u16string s = arg.AsText();
            // For texts the precision is a maximum length, counted in 16-bit units.
            if (spec.precision >= 0 && s.size() > static_cast<std::size_t>(spec.precision)) s.resize(spec.precision);
            Emit(out, spec, u"", s, false);
            break;
        }
    }
}

// Reads a width or precision; values above 999 are clamped to 999.
int ReadNumber(std::u16string_view f, std::size_t& i) {
    // Leaves i on the first character that is not a digit and gives 0 if there was none, so "%.f"
    // means precision 0. Clamping at each step keeps a long run of digits from overflowing v.
    int v = 0;
    for (; i < f.size() && f[i] >= u'0' && f[i] <= u'9'; ++i) v = std::min(v * 10 + (f[i] - u'0'), 999);
    return v;
}

}  // namespace

// Copies plain text and hands each complete conversion to Convert with the next argument. A
// conversion without an argument left prints nothing, and surplus arguments are ignored.
std::u16string Format16(std::u16string_view format, std::initializer_list<FormatArg> args) {
    std::u16string out;
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        char16_t c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        std::size_t start = i++;
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Spec spec;
        for (; i < format.size() && (format[i] == u'-' || format[i] == u'0'); ++i)
            (format[i] == u'-' ? spec.left : spec.zero) = true;
        spec.width = ReadNumber(format, i);
        if (i < format.size() && format[i] == u'.') {
            ++i;
            spec.precision = ReadNumber(format, i);
        }
        // Length modifiers are accepted and ignored: arguments carry their own size.
        while (i < format.size() && (format[i] == u'l' || format[i] == u'h')) ++i;
        // The format ends inside a conversion: the unfinished piece is printed as it was written.
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        spec.conversion = format[i++];
        // An unknown conversion is copied literally and uses up no argument: "%q %d" with 7 prints
        // "%q 7". Flags other than '-' and '0' end here too, so "%+d" comes out unchanged.
        if (std::u16string_view(u"diuxXcfgs").find(spec.conversion) == std::u16string_view::npos) {
            out.append(format.substr(start, i - start));
            continue;
        }
        if (next != args.end()) Convert(out, spec, *next++);
    }
    return out;
}

}  // namespace platform
