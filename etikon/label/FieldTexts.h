// The 18 field kinds of a label and how their texts are made: defaults and number formats
// from Etikon's string table, the picture number formats ("#0.000 кг"), the euro rule,
// "%d" texts, and the date and time texts.
#pragma once

#include <array>
#include <string>

namespace etikon {

enum TFieldKind : int {
    fkWeight = 0, fkPrice, fkCost, fkBarcode, fkItemCode, fkName, fkShelfLife, fkValidityDate,
    fkTare, fkDate, fkTime, fkLabelNumber, fkScaleNumber, fkEquivalent, fkRostest,
    fkStringMessage, fkShopName, fkOperator,
    kFieldKinds = 18,
};

// Ids of Etikon's string table.
enum TEtikonString : unsigned {
    idsOperatorFormat = 65296,
    idsDefaultDate = 65312, idsDefaultTime, idsDefaultLabelNumber, idsDefaultScaleNumber,
    idsDefaultOperator, idsDefaultEquivalent, idsDefaultRostest,
    idsWeightFormat = 65319, idsPieceFormat, idsPriceFormat, idsCostFormat, idsItemCodeFormat,
    idsShelfLifeFormat, idsTareFormat, idsLabelNumberFormat, idsScaleNumberFormat,
    idsDefaultWeight = 65336, idsDefaultPrice, idsDefaultCost, idsDefaultBarcode,
    idsDefaultItemCode, idsDefaultShelfLife, idsDefaultValidityDate, idsDefaultTare,
};

// Fixed format of the equivalent value and the euro marker.
inline constexpr const char* kEquivalentFormat = "#######0.###";
inline constexpr const char* kEuroMarker = "!euro";

// A text of Etikon's string table (empty when it has none).
std::string EtikonString(unsigned id);

using TFieldTextArray = std::array<std::string, kFieldKinds>;
TFieldTextArray DefaultFieldTexts();

// The picture format: "0" a digit always shown, "#" a digit shown when significant, "." the
// decimal separator of the regional settings; every other character is copied.
std::string FormatFloat(const std::string& format, double value);
// The euro rule: "!euro" becomes the byte 0x88 before formatting.
std::string ApplyEuroRule(std::string format);
// "%d" in the format replaced by the integer in decimal.
std::string FormatInt(const std::string& format, long long value);
// Day "." month "." two-digit year, and hour ":" minute, of an automation date.
std::string DateText(double oleDate);
std::string TimeText(double oleDate);
// Whether an automation date names a calendar day (years 100 to 9999), as every date a
// host can hold does; the date and time puts keep their text for any other value.
bool IsCalendarDate(double oleDate);

// The texts the property puts make.
std::string WeightText(double weight, bool weightMark);
std::string PriceText(double price);
std::string CostText(double cost);
std::string TareText(double tare);
std::string EquivalentText(double value);

}  // namespace etikon
