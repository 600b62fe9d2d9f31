// Etikon's string table: default field texts and number formats, by id.
#include "FieldTexts.h"

#include "platform/text.h"

#include <map>

namespace etikon {

using namespace platform::literals;

std::string EtikonString(unsigned id) {
    static const std::map<unsigned, std::string_view> table = {
        {idsOperatorFormat, "№ %d"_cp1251},
        {idsDefaultDate, "01.01.01"},
        {idsDefaultTime, "00:00"},
        {idsDefaultLabelNumber, "L: 0"},
        {idsDefaultScaleNumber, "№ 0"_cp1251},
        {idsDefaultOperator, "№ 0"_cp1251},
        {idsDefaultEquivalent, "0.00"},
        {idsDefaultRostest, "0000"},
        {idsWeightFormat, "#0.000 кг"_cp1251},
        {idsPieceFormat, "#####0 шт"_cp1251},
        {idsPriceFormat, "#####0.00 р"_cp1251},
        {idsCostFormat, "#####0.00 р"_cp1251},
        {idsItemCodeFormat, "%d"},
        {idsShelfLifeFormat, "%d"},
        {idsTareFormat, "#0.000 кг"_cp1251},
        {idsLabelNumberFormat, "L: %d"},
        {idsScaleNumberFormat, "№ %d"_cp1251},
        {idsDefaultWeight, "0.000 кг"_cp1251},
        {idsDefaultPrice, "0.00 р"_cp1251},
        {idsDefaultCost, "0.00 р"_cp1251},
        {idsDefaultBarcode, "0000000000000"},
        {idsDefaultItemCode, "0"},
        {idsDefaultShelfLife, "0"},
        {idsDefaultValidityDate, "01.01.01"},
        {idsDefaultTare, "0.000 кг"_cp1251},
    };
    const auto it = table.find(id);
    return it == table.end() ? std::string() : std::string(it->second);
}

}  // namespace etikon
