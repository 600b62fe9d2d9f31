// CheckBarcodeSize: whether the template's PDF417 symbol fits its field with the current
// barcode text (true for the other symbologies and for templates without barcodes).
#include "TCreateLabel.h"

#include "barcode.h"

#include <exception>

namespace etikon {

namespace { constexpr int kPdf417 = 4; }

bool TCreateLabel::CheckBarcodeSize() {
    if (!loaded_) return false;
    if (barcodeType_ != kPdf417) return true;
    for (const TLabelObject& o : objects_) {
        if (!o.visible || o.kind != kKindBarcode) continue;
        try {
            const int options = o.frameMode * 256 + ((o.Flags & kFlagOption) ? 1 : 0);
            return Pdf417Fits(fieldText_[fkBarcode], o.Module(), o.height * 8, o.width * 8, options);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

}  // namespace etikon
