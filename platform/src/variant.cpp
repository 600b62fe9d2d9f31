// VARIANT: init, clear, copy and the conversions among the types the system uses.
//
// Numbers convert as OLE automation does: to integers with rounding half to even, out of
// range DISP_E_OVERFLOW; VT_BOOL true is -1. Texts are written and read in the C locale
// ('.' as decimal point) whatever locale the program runs in.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/com.h"

namespace platform {
namespace {

// The types a variant may hold by value. A type added here also needs its case in VariantCopyInd,
// and in VariantClear and VariantCopy if it owns something.
bool IsKnownBase(VARTYPE base) {
    switch (base) {
        case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_DATE:
        case VT_BSTR: case VT_DISPATCH: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN:
            return true;
        default:
            return false;
    }
}

// VT_VARIANT is accepted only by reference. VT_EMPTY and VT_NULL are refused by reference, as they
// have no value to point at.
bool IsKnown(VARTYPE vt) {
    if (vt & VT_BYREF) {
        VARTYPE base = vt & ~VT_BYREF;
        return base == VT_VARIANT || (base != VT_EMPTY && base != VT_NULL && IsKnownBase(base));
    }
    return IsKnownBase(vt);
}

// OLE dates cover the years 100 to 9999.
constexpr double kMinDate = -657434.0;
// The whole part is 9999-12-31. The fraction stops just short of midnight, so that rounding to
// milliseconds gives 23:59:59.999 and not a day in year 10000.
constexpr double kMaxDate = 2958465.99999999;

// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, so that yoe stays within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March. The term (153 * n + 2) / 5 gives the days before the n-th month after
    // March: 0 for March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of DaysFromCivil, with the same March-based years. Day 0 gives era 4, doe 135080,
// yoe 369, doy 306 and mp 10, which is 1 January; the year gets its 1 back for January and
// February, hence 1970.
void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that the division by 365 does not reach the next
    // year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Day 0 of an OLE date, as a day number from 1970: -25569.
const long long kOleEpoch = DaysFromCivil(1899, 12, 30);

std::string DateText(DATE date) {
    DateParts p = OleDateToParts(date);
    char buf[40];
    if (p.hour == 0 && p.minute == 0 && p.second == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", p.year, p.month, p.day);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
    return buf;
}

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS".
bool ParseDateText(const std::string& s, DATE& out) {
    DateParts p;
    int n = 0;
    // %n stores how many characters were read and does not count as a field, so three fields mean
    // a full date. The rest of the text is then matched from that position.
    int fields = std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &p.year, &p.month, &p.day, &n);
    if (fields != 3) return false;
    std::size_t used = static_cast<std::size_t>(n);
    if (used < s.size()) {
        int m = 0;
        p.second = 0;
        if (std::sscanf(s.c_str() + used, " %2d:%2d%n", &p.hour, &p.minute, &m) != 2) return false;
        used += static_cast<std::size_t>(m);
        if (used < s.size()) {
            if (std::sscanf(s.c_str() + used, ":%2d%n", &p.second, &m) != 1) return false;
            used += static_cast<std::size_t>(m);
        }
        // Text left over after the seconds makes the whole string invalid.
        if (used != s.size()) return false;
    }
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > 31 || p.hour > 23 || p.minute > 59 || p.second > 59 ||
        p.year < 100 || p.year > 9999)
        return false;
    int y, mo, d;
    // Converting to a day number and back exposes days the month does not have: 2023-02-30 comes
    // back as 2 March and no longer matches.
    CivilFromDays(DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day)), y, mo, d);
    if (mo != p.month || d != p.day) return false;   // 31 April and the like
    out = OleDateFromParts(p);
    return true;
}

// Strips blanks and tabs at both ends; a text of nothing else becomes empty.
std::string Trim(std::string s) {
    std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& text, double& out) {
    std::string s = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The number must use up the whole text, so "12abc" fails. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Only a is lowered, and only its ASCII letters, so b must be given in lower case.
bool EqualNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// precision counts significant digits, which hides binary noise: 0.1 with 15 digits is "0.1".
// Large and small values take an exponent, written with a capital E: 1e20 gives "1E+20".
std::string NumberText(double value, int precision) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    if (ec != std::errc()) return "0";
    std::string s(buf, end);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// The numeric value of a dereferenced source (dates as days, truth values -1/0).
HRESULT NumberOf(const VARIANT& in, VARTYPE target, double& out) {
    switch (in.vt) {
        case VT_EMPTY: out = 0; return S_OK;
        case VT_I2: out = in.iVal; return S_OK;
        case VT_I4: out = in.lVal; return S_OK;
        case VT_R4: out = in.fltVal; return S_OK;
        case VT_R8: out = in.dblVal; return S_OK;
        case VT_DATE: out = in.date; return S_OK;
        case VT_BOOL: out = in.boolVal ? -1 : 0; return S_OK;
        case VT_BSTR: {
            std::string text = Trim(Cp1251FromBstr(in.bstrVal));
            // The words count only when a truth value is wanted; converting "true" to a number
            // ends in DISP_E_TYPEMISMATCH.
            if (target == VT_BOOL && EqualNoCase(text, "true")) { out = -1; return S_OK; }
            if (target == VT_BOOL && EqualNoCase(text, "false")) { out = 0; return S_OK; }
            // A text that is no date may still be a plain day count, so "2.5" falls through to
            // ParseNumber.
            if (target == VT_DATE && ParseDateText(text, out)) return S_OK;
            return ParseNumber(text, out) ? S_OK : DISP_E_TYPEMISMATCH;
        }
        default:
            // VT_NULL, VT_ERROR and objects have no numeric value.
            return DISP_E_TYPEMISMATCH;
    }
}

HRESULT ToInteger(double value, double low, double high, LONG& out) {
    // Rounding comes before the range check: for VT_I2, 32767.4 still fits as 32767, while 32767.5
    // becomes 32768 and overflows. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    double rounded = std::nearbyint(value);   // the default rounding mode: half to even
    // Written as a negated "in range" so that NaN, for which both comparisons are false, is
    // refused too and never reaches the cast.
    if (!(rounded >= low && rounded <= high)) return DISP_E_OVERFLOW;
    out = static_cast<LONG>(rounded);
    return S_OK;
}

HRESULT ToText(const VARIANT& in, USHORT flags, VARIANT& out) {
    std::string text;
    switch (in.vt) {
        case VT_EMPTY: break;
        case VT_I2: text = std::to_string(in.iVal); break;
        case VT_I4: text = std::to_string(in.lVal); break;
        // Seven digits suit a FLOAT: 0.1f widened to double would otherwise show digits it does
        // not really hold.
        case VT_R4: text = NumberText(in.fltVal, 7); break;
        case VT_R8: text = NumberText(in.dblVal, 15); break;
        case VT_DATE: text = DateText(in.date); break;
        case VT_BOOL:
            text = (flags & VARIANT_ALPHABOOL) ? (in.boolVal ? "True" : "False") : (in.boolVal ? "-1" : "0");
            break;
        default: return DISP_E_TYPEMISMATCH;
    }
    out.vt = VT_BSTR;
    out.bstrVal = BstrFromCp1251(text);
    return out.bstrVal ? S_OK : E_OUTOFMEMORY;
}

// in is dereferenced and differs in type from vt.
HRESULT Convert(const VARIANT& in, USHORT flags, VARTYPE vt, VARIANT& out) {
    // out arrives initialised from VariantChangeType and is already VT_EMPTY.
    if (vt == VT_EMPTY) return S_OK;
    if (vt == VT_BSTR) return ToText(in, flags, out);
    if (vt == VT_UNKNOWN && in.vt == VT_DISPATCH) {
        out.vt = VT_UNKNOWN;
        // An IDispatch is an IUnknown, so the pointer is shared. out needs a reference of its own,
        // because the caller clears in afterwards and releases the one held there.
        out.punkVal = in.pdispVal;
        if (out.punkVal) out.punkVal->AddRef();
        return S_OK;
    }
    if (vt == VT_DISPATCH && in.vt == VT_UNKNOWN) {
        out.vt = VT_DISPATCH;
        out.pdispVal = nullptr;
        if (!in.punkVal) return S_OK;
        // A successful QueryInterface already counts the reference for out, so no AddRef follows.
        // On failure vt goes back to VT_EMPTY.
        return in.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&out.pdispVal)) == S_OK
                   ? S_OK
                   : (out.vt = VT_EMPTY, DISP_E_TYPEMISMATCH);
    }
    double number = 0;
    HRESULT hr = NumberOf(in, vt, number);
    if (FAILED(hr)) return hr;
    LONG integer = 0;
    switch (vt) {
        case VT_I2:
            if (FAILED(hr = ToInteger(number, -32768.0, 32767.0, integer))) return hr;
            out.iVal = static_cast<SHORT>(integer);
            break;
        case VT_I4:
            if (FAILED(hr = ToInteger(number, -2147483648.0, 2147483647.0, integer))) return hr;
            out.lVal = integer;
            break;
        case VT_R4:
            // Checked before the cast, since narrowing a double beyond the range of float is
            // undefined.
            if (std::fabs(number) > FLT_MAX) return DISP_E_OVERFLOW;
            out.fltVal = static_cast<FLOAT>(number);
            break;
        case VT_R8: out.dblVal = number; break;
        case VT_DATE:
            if (number < kMinDate || number > kMaxDate) return DISP_E_OVERFLOW;
            out.date = number;
            break;
        // No rounding here: whatever is not exactly 0 is true, 0.5 included.
        case VT_BOOL: out.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
        default: return DISP_E_TYPEMISMATCH;
    }
    // The type is set last, so a failed conversion leaves out as VT_EMPTY with nothing to clear.
    out.vt = vt;
    return S_OK;
}

}  // namespace

// Overwrites without releasing, so it is meant for fresh storage; a variant that holds a string or
// object goes through VariantClear. Zero bytes amount to VT_EMPTY.
void VariantInit(VARIANTARG* v) {
    if (v) std::memset(static_cast<void*>(v), 0, sizeof(VARIANT));
}

HRESULT VariantClear(VARIANTARG* v) {
    if (!v) return E_INVALIDARG;
    // With an unknown type there is no telling what the union holds, so the variant is left as it
    // is.
    if (!IsKnown(v->vt)) return DISP_E_BADVARTYPE;
    if (v->vt == VT_BSTR) SysFreeString(v->bstrVal);
    // The two pointers share storage in the union, so punkVal serves for both types. By-reference
    // types match neither test: what they point at belongs to someone else.
    if ((v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) && v->punkVal) v->punkVal->Release();
    VariantInit(v);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (dest == src) return S_OK;
    if (!IsKnown(src->vt)) return DISP_E_BADVARTYPE;
    // The copy is completed, with its own string or reference, before dest is cleared. Failing to
    // allocate thus leaves dest unchanged, and src may depend on something that dest keeps alive.
    VARIANT copy = *src;
    if (src->vt == VT_BSTR && src->bstrVal) {
        // Copies by stored length, so zero characters inside the string survive.
        copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
        if (!copy.bstrVal) return E_OUTOFMEMORY;
    }
    if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) src->punkVal->AddRef();
    HRESULT hr = VariantClear(dest);
    if (FAILED(hr)) {
        // dest has an unknown type and was not touched; the string or reference just taken is
        // given back.
        VariantClear(&copy);
        return hr;
    }
    *dest = copy;
    return S_OK;
}

// Copies the value behind a reference, so that the result holds the value itself. A variant that
// is no reference is copied as by VariantCopy.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src) {
    if (!dest || !src) return E_INVALIDARG;
    if (!(src->vt & VT_BYREF)) return VariantCopy(dest, src);
    if (!IsKnown(src->vt)) return DISP_E_BADVARTYPE;
    if (!src->byref) return E_INVALIDARG;
    VARTYPE base = src->vt & ~VT_BYREF;
    if (base == VT_VARIANT) {
        // The copy would have to overwrite the variant it is reading from.
        if (src->pvarVal == dest) return E_INVALIDARG;
        // The inner variant may be a reference again; the recursion follows it to the value.
        return VariantCopyInd(dest, src->pvarVal);
    }
    VARIANT value;
    VariantInit(&value);
    value.vt = base;
    switch (base) {
        case VT_I2: value.iVal = *src->piVal; break;
        case VT_I4: value.lVal = *src->plVal; break;
        case VT_R4: value.fltVal = *src->pfltVal; break;
        case VT_R8: value.dblVal = *src->pdblVal; break;
        case VT_DATE: value.date = *src->pdate; break;
        case VT_BOOL: value.boolVal = *src->pboolVal; break;
        case VT_ERROR: value.scode = *static_cast<SCODE*>(src->byref); break;
        case VT_BSTR: value.bstrVal = *src->pbstrVal; break;
        case VT_DISPATCH: value.pdispVal = *src->ppdispVal; break;
        case VT_UNKNOWN: value.punkVal = *src->ppunkVal; break;
        default: return DISP_E_BADVARTYPE;
    }
    // value borrows what the reference points at; the copy duplicates it.
    if (src == dest) {
        // Copied into a temporary first, because src and dest are the same storage.
        VARIANT copy;
        VariantInit(&copy);
        HRESULT hr = VariantCopy(&copy, &value);
        if (SUCCEEDED(hr)) *dest = copy;   // a VT_BYREF variant owns nothing to clear
        return hr;
    }
    return VariantCopy(dest, &value);
}

// Works on its own dereferenced copy and builds the result in out. dest is replaced only at the
// end, so it may be the same variant as src and keeps its value when the conversion fails.
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt) {
    if (!dest || !src) return E_INVALIDARG;
    if (!IsKnown(vt) || (vt & VT_BYREF)) return DISP_E_BADVARTYPE;
    VARIANT in;
    VariantInit(&in);
    HRESULT hr = VariantCopyInd(&in, src);
    if (FAILED(hr)) return hr;
    VARIANT out;
    VariantInit(&out);
    // Convert expects two different types; equal ones are a plain copy, which also lets VT_NULL or
    // VT_ERROR pass to itself.
    hr = in.vt == vt ? VariantCopy(&out, &in) : Convert(in, flags, vt, out);
    VariantClear(&in);
    if (FAILED(hr)) return hr;
    if (dest != src || !(src->vt & VT_BYREF)) {
        hr = VariantClear(dest);
        if (FAILED(hr)) {
            // dest could not be cleared, so the finished result has no owner and is released here.
            VariantClear(&out);
            return hr;
        }
    }
    *dest = out;
    return S_OK;
}

VARIANT MakeVariantI4(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT MakeVariantR8(DOUBLE value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

VARIANT MakeVariantBool(bool value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

// The value is stored unchecked; the date range is tested only when VariantChangeType converts.
VARIANT MakeVariantDate(DATE value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_DATE;
    v.date = value;
    return v;
}

// The variant owns the new string, so the caller ends with VariantClear. If the allocation fails
// it is still VT_BSTR, with a null pointer.
VARIANT MakeVariantBstr(std::string_view cp1251) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = BstrFromCp1251(cp1251);
    return v;
}

// Whole days count from the OLE epoch, and the time is a fraction of 86400 seconds. 1899-12-29
// 06:00 has day -1 and time 0.25, which gives -1.25 and not -0.75.
DATE OleDateFromParts(const DateParts& p) {
    double days = static_cast<double>(DaysFromCivil(p.year, static_cast<unsigned>(p.month),
                                                    static_cast<unsigned>(p.day)) - kOleEpoch);
    double time = (p.hour * 3600.0 + p.minute * 60.0 + p.second + p.millisecond / 1000.0) / 86400.0;
    // Before the epoch the whole part counts the day backwards, the fraction is still the time.
    return days >= 0 ? days + time : days - time;
}

// Undoes OleDateFromParts to the nearest millisecond. For -1.25 the whole part is -1 and the size
// of the fraction 0.25, hence 1899-12-29 06:00.
DateParts OleDateToParts(DATE date) {
    double whole = std::trunc(date);
    long long days = static_cast<long long>(whole);
    long long ms = std::llround(std::fabs(date - whole) * 86400000.0);
    // Without this carry a time just before midnight would come out as hour 24 of the same day.
    if (ms >= 86400000) {   // rounds up to the next midnight
        ms -= 86400000;
        ++days;
    }
    DateParts p;
    CivilFromDays(days + kOleEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

}  // namespace platform
