// The field texts of a label (see FieldTexts.h).
#include "FieldTexts.h"

#include "platform/com.h"

#include <clocale>
#include <cmath>
#include <cstdio>

namespace etikon {
namespace {

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

// The separator comes from the C locale in force at the moment of the call, and only its first
// byte is used. A missing or empty one falls back to '.'.
char DecimalSeparator() {
    const std::lconv* lc = std::localeconv();
    return lc && lc->decimal_point && lc->decimal_point[0] ? lc->decimal_point[0] : '.';
}

// Pads with a leading zero, so 7 gives "07". The width is a minimum, so a longer value is not cut
// to two digits.
std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The digits of magnitude * 10^decimals rounded to a whole number, half away from zero on
// the decimal value (the small nudge keeps 2.675 at 2.68). Values beyond the range of exact
// whole doubles are written out as they are held.
std::string ScaledDigits(double magnitude, int decimals) {
    // For 1.005 at two decimals the product is 100.49999999999999; adding 0.5 alone would floor to
    // 100, while the extra 1e-7 carries it to 101.
    const double scaled = std::floor(magnitude * std::pow(10.0, decimals) + 0.5 + 1e-7);
    if (scaled < 9.0e15) return std::to_string(static_cast<long long>(scaled));
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    return buf;
}

}  // namespace

// Splits the format into prefix, digit picture and suffix, then places the rounded digits by the
// picture. "#0.000 кг" with 1.5 gives digits "1500", whole "1" and fraction "500", so the text is
// "1.500 кг".
std::string FormatFloat(const std::string& format, double value) {
    std::size_t start = 0;
    while (start < format.size() && !IsPlaceholder(format[start])) ++start;
    if (start == format.size()) return format;
    // Only the first run counts. It starts at a placeholder, so a point before it stays in the
    // prefix, and any later "0" or "#" is copied as plain text.
    std::size_t end = start;
    while (end < format.size() && (IsPlaceholder(format[end]) || format[end] == '.')) ++end;
    const std::string pattern = format.substr(start, end - start);

    const std::size_t point = pattern.find('.');
    const std::string intPart = pattern.substr(0, point);
    const std::string fracPart = point == std::string::npos ? "" : pattern.substr(point + 1);
    int minInt = 0, minFrac = 0, maxFrac = 0;
    for (char c : intPart) minInt += c == '0';
    for (char c : fracPart) {
        if (c == '.') continue;
        ++maxFrac;
        // Holds the position of the last "0", so a "#" before it is forced too: ".#0" always shows
        // two decimals.
        if (c == '0') minFrac = maxFrac;
    }

    if (!std::isfinite(value))  // no digits to place: the value's name instead
        return format.substr(0, start) + (std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF") +
               format.substr(end);
    std::string digits = ScaledDigits(std::fabs(value), maxFrac);
    // Tested on the rounded digits, so -0.001 at two decimals counts as zero and gets no minus
    // sign below.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Leaves at least one digit ahead of the fraction: 0.05 at two decimals comes as "5" and
    // becomes "005", that is "0" and "05". Without the padding the unsigned subtraction in the
    // next substr would wrap.
    if (static_cast<int>(digits.size()) <= maxFrac) digits.insert(0, maxFrac + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - maxFrac);
    std::string frac = digits.substr(digits.size() - maxFrac);
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') frac.pop_back();
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    // A picture without "0" before the point drops a lone zero: "#.00" with 0.5 gives ".50".
    if (whole == "0" && minInt == 0) whole.clear();
    if (static_cast<int>(whole.size()) < minInt) whole.insert(0, minInt - whole.size(), '0');

    std::string number = whole;
    // The separator goes in only when decimals survive the trimming, so "0.###" with 2 gives "2"
    // and no trailing point.
    if (!frac.empty()) number += DecimalSeparator() + frac;
    if (value < 0 && !zero) number.insert(number.begin(), '-');
    return format.substr(0, start) + number + format.substr(end);
}

std::string ApplyEuroRule(std::string format) {
    const std::string marker = kEuroMarker;
    // Each replacement shortens the string, so the search goes on from just past the new byte and
    // finds repeated markers.
    for (std::size_t at = format.find(marker); at != std::string::npos; at = format.find(marker, at + 1))
        format.replace(at, marker.size(), 1, '\x88');
    return format;
}

// Plain text replacement, not printf: only the first "%d" is filled, and any other percent sign is
// copied as it stands.
std::string FormatInt(const std::string& format, long long value) {
    const std::size_t at = format.find("%d");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + std::to_string(value) + format.substr(at + 2);
}

std::string DateText(double oleDate) {
    const platform::DateParts d = platform::OleDateToParts(oleDate);
    return TwoDigits(d.day) + "." + TwoDigits(d.month) + "." + TwoDigits(d.year % 100);
}

// The upper bound is exclusive, so a time of day on the last day, such as 2958465.75, still
// passes. NaN and infinities fail the first test.
bool IsCalendarDate(double oleDate) {
    constexpr double kFirstDay = -657434.0;       // 1 January 100
    constexpr double kAfterLastDay = 2958466.0;   // 1 January 10000
    return std::isfinite(oleDate) && oleDate >= kFirstDay && oleDate < kAfterLastDay;
}

std::string TimeText(double oleDate) {
    const platform::DateParts d = platform::OleDateToParts(oleDate);
    return TwoDigits(d.hour) + ":" + TwoDigits(d.minute);
}

std::string WeightText(double weight, bool weightMark) {
    return FormatFloat(EtikonString(weightMark ? idsWeightFormat : idsPieceFormat), weight);
}
// The euro rule works on the format, before the number is placed, so it can't touch the digits.
std::string PriceText(double price) { return FormatFloat(ApplyEuroRule(EtikonString(idsPriceFormat)), price); }
std::string CostText(double cost) { return FormatFloat(ApplyEuroRule(EtikonString(idsCostFormat)), cost); }
std::string TareText(double tare) { return FormatFloat(EtikonString(idsTareFormat), tare); }
std::string EquivalentText(double value) { return FormatFloat(kEquivalentFormat, value); }

// Fills the texts when the control is constructed. LoadLabel does not call it again, so texts put
// before a template is loaded stay in place.
TFieldTextArray DefaultFieldTexts() {
    TFieldTextArray t;
    t[fkWeight] = EtikonString(idsDefaultWeight);
    t[fkPrice] = EtikonString(idsDefaultPrice);
    t[fkCost] = EtikonString(idsDefaultCost);
    t[fkBarcode] = EtikonString(idsDefaultBarcode);
    t[fkItemCode] = EtikonString(idsDefaultItemCode);
    t[fkShelfLife] = EtikonString(idsDefaultShelfLife);
    t[fkValidityDate] = EtikonString(idsDefaultValidityDate);
    t[fkTare] = EtikonString(idsDefaultTare);
    t[fkDate] = EtikonString(idsDefaultDate);
    t[fkTime] = EtikonString(idsDefaultTime);
    t[fkLabelNumber] = EtikonString(idsDefaultLabelNumber);
    t[fkScaleNumber] = EtikonString(idsDefaultScaleNumber);
    t[fkEquivalent] = EtikonString(idsDefaultEquivalent);
    t[fkRostest] = EtikonString(idsDefaultRostest);
    t[fkOperator] = EtikonString(idsDefaultOperator);
    return t;  // name, message and shop name start empty
}

}  // namespace etikon
