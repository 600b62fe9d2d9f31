// CLineDisplay: the customer line display of a 4:3 screen, behind the device "QDX1:". It is
// reset with its indicators off when opened, and after every update of the customer display
// it shows one 22-character line (weight, price, cost) and switches five indicators.
// A device that is missing or refuses to open leaves the line display silent.
//
// Only the dispatcher's thread uses the device.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The device's control codes.
constexpr std::uint32_t kLineDisplayReset = 0x220020;
constexpr std::uint32_t kLineDisplayShowLine = 0x220010;
constexpr std::uint32_t kLineDisplayIndicator = 0x22001C;
// Indicator number 12 with state 0 ends a series of indicator changes.
constexpr std::uint8_t kLineDisplayEndOfIndicators = 12;

// The text line: 22 single-byte characters, space-filled, no terminator.
constexpr std::size_t kLineDisplayWidth = 22;
using LineDisplayLine = std::array<char, kLineDisplayWidth>;

// Flags of an update: the weight status bits (mask 0xFFF) and these two.
constexpr std::uint32_t kLineFlagPieceGoods = 0x4000;
constexpr std::uint32_t kLineFlagHostA = 0x8000;

class CLineDisplay {
public:
    // Opens "QDX1:"; on success resets it and switches indicators 1, 3, 5, 7 and 9 off.
    CLineDisplay();
    virtual ~CLineDisplay();
    CLineDisplay(const CLineDisplay&) = delete;
    CLineDisplay& operator=(const CLineDisplay&) = delete;

    // Shows weight (the quantity for piece goods), price and cost and the indicators of
    // `flags`. 1 when every request succeeded; 0 when the device is not open or a request
    // failed (the requests after it are not sent).
    int Update(double weight, double price, double cost, std::uint32_t flags);

    bool IsOpen() const { return m_open; }

    // The line an update sends.
    static LineDisplayLine ComposeLine(double weight, double price, double cost, std::uint32_t flags);

private:
    bool SwitchIndicator(std::uint8_t number, bool on);

    bool m_open = false;
    int m_hDevice = -1;
};
