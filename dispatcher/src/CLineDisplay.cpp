// The customer line display (see CLineDisplay.h).
#include "dispatcher/CLineDisplay.h"

#include <algorithm>

#include "DeviceFile.h"
#include "platform/text.h"

namespace {

// Turns weight, price, cost and flags into one text line plus a set of indicators and sends both
// to a device. The constructor opens the device, resets it and switches the indicators off; Update
// then composes the line, sends it and sets the indicators from the same flags. Each request waits
// for the device's answer, and a run of indicator requests is closed by one with the number
// kLineDisplayEndOfIndicators.
constexpr char kDeviceName[] = "QDX1:";

// Fields of the line: first column and width. Column 14 stays a space.
struct Field {
    std::size_t first;
    std::size_t width;
};
constexpr Field kWeightField{0, 6};
constexpr Field kPriceField{6, 8};
constexpr Field kCostField{15, 7};

constexpr std::uint32_t kStable = 0x1;
constexpr std::uint32_t kZero = 0x2;
constexpr std::uint32_t kTare = 0x8;
constexpr std::uint32_t kNoWeighing = 0x1E0;  // any of these blanks the weight and the cost

// Indicators in the order they are switched: number, and the flag that lights it.
constexpr struct {
    std::uint8_t number;
    std::uint32_t flag;
} kIndicators[] = {{1, kZero}, {3, kTare}, {5, kStable}, {7, kLineFlagPieceGoods}, {9, kLineFlagHostA}};

// Puts `text` right-aligned into its field; a longer text keeps its first characters.
void PutField(LineDisplayLine& line, const Field& field, const std::string& text) {
    const std::size_t length = std::min(text.size(), field.width);
    // The text ends at the field's last column: "12.50" in the price field starts at 6 + 8 - 5 = 9
    // and ends at column 13.
    const std::size_t start = field.first + field.width - length;
    std::copy_n(text.begin(), length, line.begin() + static_cast<std::ptrdiff_t>(start));
}

// Puts the value printed with `format` into its field. A number longer than its field fills it
// with minus signs: cut to its first characters it would read as another number (a cost of
// 12345.67 as 12345.6), and the customer must never read a wrong figure.
void PutNumber(LineDisplayLine& line, const Field& field, const char16_t* format, double value) {
    const std::string text = platform::Utf16ToCp1251(platform::Str16Format(format, value));
    PutField(line, field, text.size() > field.width ? std::string(field.width, '-') : text);
}

}  // namespace

CLineDisplay::CLineDisplay() {
    m_hDevice = devicefile::CreateFile(kDeviceName);
    if (m_hDevice == devicefile::INVALID_HANDLE_VALUE) return;
    // Set before the reset, so a device that refuses the reset or an indicator still counts as
    // open: Update keeps trying it and the destructor closes it.
    m_open = true;
    if (!devicefile::DeviceIoControl(m_hDevice, kLineDisplayReset, nullptr, 0)) return;
    for (const auto& indicator : kIndicators)
        if (!SwitchIndicator(indicator.number, false)) return;
    SwitchIndicator(kLineDisplayEndOfIndicators, false);
}

CLineDisplay::~CLineDisplay() {
    if (m_open) devicefile::CloseHandle(m_hDevice);
}

bool CLineDisplay::SwitchIndicator(std::uint8_t number, bool on) {
    const std::uint8_t request[2] = {static_cast<std::uint8_t>(on ? 1 : 0), number};
    return devicefile::DeviceIoControl(m_hDevice, kLineDisplayIndicator, request, sizeof(request));
}

LineDisplayLine CLineDisplay::ComposeLine(double weight, double price, double cost, std::uint32_t flags) {
    LineDisplayLine line;
    line.fill(' ');
    const bool dash = (flags & kNoWeighing) != 0;
    if (dash)
        PutField(line, kWeightField, std::string(kWeightField.width, '-'));
    else
        PutNumber(line, kWeightField, (flags & kLineFlagPieceGoods) ? u"%.0lf" : u"%.3lf", weight);
    PutNumber(line, kPriceField, u"%.2lf", price);
    if ((flags & kStable) && !dash) PutNumber(line, kCostField, u"%.2lf", cost);
    return line;
}

int CLineDisplay::Update(double weight, double price, double cost, std::uint32_t flags) {
    if (!m_open) return 0;
    const LineDisplayLine line = ComposeLine(weight, price, cost, flags);
    // The first failure ends the update, so a silent driver costs one answer timeout, not one for
    // each of the seven requests.
    if (!devicefile::DeviceIoControl(m_hDevice, kLineDisplayShowLine, line.data(), line.size())) return 0;
    for (const auto& indicator : kIndicators)
        if (!SwitchIndicator(indicator.number, (flags & indicator.flag) != 0)) return 0;
    return SwitchIndicator(kLineDisplayEndOfIndicators, false) ? 1 : 0;
}
