// CZRDriver::SetLabelField: the label fields by index, each put into its property of the
// label control with the value it takes (integer, text or number).
#include "devices/CZRDriver.h"

#include "DriverCall.h"
#include "devices/CCreateLabel.h"

using driver_detail::CallOr;

namespace {

using FieldPut = void (*)(CCreateLabel& label, const std::string& text, int integer, double number);

// Index -> put; index 13 has no field.
const FieldPut kLabelFields[] = {
    /*  0 */ [](CCreateLabel& l, const std::string&, int i, double) { l.SetItemCode(i); },
    /*  1 */ [](CCreateLabel& l, const std::string& t, int, double) { l.SetBarcode(t); },
    /*  2 */ [](CCreateLabel& l, const std::string& t, int, double) { l.SetName(t); },
    /*  3 */ [](CCreateLabel& l, const std::string&, int, double n) { l.SetWeight(n); },
    /*  4 */ [](CCreateLabel& l, const std::string&, int, double n) { l.SetPrice(n); },
    /*  5 */ [](CCreateLabel& l, const std::string&, int, double n) { l.SetCost(n); },
    /*  6 */ [](CCreateLabel& l, const std::string&, int i, double) { l.SetShelfLife(i); },
    /*  7 */ [](CCreateLabel& l, const std::string& t, int, double) { l.SetValidityDate(t); },
    /*  8 */ [](CCreateLabel& l, const std::string&, int, double n) { l.SetTare(n); },
    /*  9 */ [](CCreateLabel& l, const std::string&, int i, double) { l.SetLabelNumber(i); },
    /* 10 */ [](CCreateLabel& l, const std::string&, int i, double) { l.SetScaleNumber(i); },
    /* 11 */ [](CCreateLabel& l, const std::string& t, int, double) { l.SetStringMessage(t); },
    /* 12 */ [](CCreateLabel& l, const std::string& t, int, double) { l.SetShopName(t); },
    /* 13 */ nullptr,
    // The weight mark is true (weighed goods) when the integer is 0.
    /* 14 */ [](CCreateLabel& l, const std::string&, int i, double) { l.SetWeightMark(i == 0); },
    /* 15 */ [](CCreateLabel& l, const std::string& t, int, double) { l.SetROSTEST(t); },
    /* 16 */ [](CCreateLabel& l, const std::string&, int, double n) { l.SetEquivalent(n); },
    /* 17 */ [](CCreateLabel& l, const std::string&, int i, double) { l.SetOperator(i); },
};
// Taken from the table, now 18 for indexes 0 to 17. The position is the index callers pass, so a
// new field goes at the end; inserting one would shift all that follow, which is also why 13 keeps
// an empty place.
constexpr int kFieldCount = static_cast<int>(std::size(kLabelFields));

}  // namespace

// The table entry picks the one value its field takes and ignores the other two: index 3 with
// number 1.25 calls SetWeight(1.25), whatever text and integer hold.
int CZRDriver::SetLabelField(int index, const std::string& text, int integer, double number) {
    // Checked before the index, so without a control even a bad index gives 7.
    if (!m_pLabel) return DRV_NO_LABEL;
    // The range tests must come before the table is read. Index 18 fails the range and index 13
    // the null test; both give DRV_BAD_FIELD.
    if (index < 0 || index >= kFieldCount || !kLabelFields[index]) return DRV_BAD_FIELD;
    const bool done = CallOr(false, [&] {
        kLabelFields[index](*m_pLabel, text, integer, number);
        return true;
    });
    // A property put that throws gives the same 7 as a missing control, so the caller cannot tell
    // the two apart.
    return done ? DRV_OK : DRV_NO_LABEL;
}
