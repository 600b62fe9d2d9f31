// What the commodity screen and the device state share: the object operations by table index
// that the plain object view does not offer (pictures from the picture folder, status values,
// drawing), the current operator's rights and the product fields they read.
#pragma once

#include <string>

#include <storage/record.h>

#include "core/CZRScaleCore.h"

namespace commodity {

// Modes of the user interface the tick and the evaluation tell apart.
constexpr int kModeBasket = 3;
constexpr int kModeCard = 4;
constexpr int kModeHelp = 10;
constexpr int kModeLocked = 8;

// Product fields.
constexpr int kFieldCode = 0;
constexpr int kFieldType = 3;
constexpr int kFieldPrice = 4;
constexpr int kFieldPriceEditable = 15;
constexpr int kFieldBlocked = 14;
constexpr int kFieldPresetTare = 22;

// Weighing status bits.
constexpr int kBitWeighingStable0 = 0;
constexpr int kBitZero = 1;
constexpr int kBitTare = 3;
constexpr int kBitSteady = 4;
constexpr int kBitPowerOnZero = 5;
constexpr int kBitOverload = 6;
constexpr int kBitMeasurement = 7;
constexpr int kBitOverflow = 8;

// Printer status bits.
constexpr int kBitPaper = 0;
constexpr int kBitLabelTaken = 1;
constexpr int kBitPositioned = 2;
constexpr int kBitHeadOpen = 3;
constexpr int kBitCopy = 4;
constexpr int kBitPositioned2 = 5;
constexpr int kBitLabelWaiting = 6;
constexpr int kBitPowerCircuit = 7;

// Rights of the operator record (field N holds right sN, "1" allows).
enum Right : int {
    kRightZeroCode = 23,
    kRightPrice = 24,
    kRightSetTare = 25,
    kRightType = 26,
    kRightZeroCost = 27,
    kRightBelowMinimum = 28,
    kRightAutoPrint = 29,
    kRightCopies = 30,
    kRightTareEdit = 31,
    kRightQuantity = 34,
};

inline bool HasRight(const CZRScaleCore& core, Right right) { return core.m_Operator.Field(right) == "1"; }

inline int IntField(CZRRecord& record, int field) {
    int value = 0;
    record.GetInt(&value, field);
    return value;
}

// The operator's role field 2 is 0 for an administrator.
inline bool IsAdministrator(CZRScaleCore& core) {
    return IntField(core.m_Operator, 2) == 0;
}

inline double NumberField(CZRRecord& record, int field) {
    double value = 0;
    record.GetDouble(&value, field);
    return value;
}

inline int ProductCode(CZRScaleCore& core) { return IntField(core.m_Product, kFieldCode); }
inline bool IsPiece(CZRScaleCore& core) { return IntField(core.m_Product, kFieldType) == 1; }

// Object operations by table index; nothing happens while the object does not exist.
void SetFolderPicture(const CZRScaleCore& core, int index, const char* name);
int GetStatus(const CZRScaleCore& core, int index);
void SetStatus(const CZRScaleCore& core, int index, int status);
void Draw(const CZRScaleCore& core, int index);

// In self-service: the press of the page-group button of the current hot-key page, which
// takes the customer back to the product choice.
void PressPageGroup(CZRScaleCore& core);

// Whether the clock tick reads the devices in that mode: not on the password screens, in help
// or while the settings dialog is open.
bool ReadsDevices(int mode);

// Pieces of a weight at a unit factor (pieces per kilogram), rounded half up.
int PiecesOf(double weightKg, double unitFactor);

}  // namespace commodity
