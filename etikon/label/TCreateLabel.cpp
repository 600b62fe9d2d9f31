// The label control's object: construction and the print job (see TCreateLabel.h).
#include "TCreateLabel.h"

#include <utility>

namespace etikon {

TCreateLabel::TCreateLabel(TDeviceCandidates printers)
    : fieldText_(DefaultFieldTexts()), printer_(std::move(printers)) {}

int TCreateLabel::PrintImage() {
    if (workImage_.IsNull()) return resNoImage;
    // A drawing that failed left no print image (it is cleared when drawing starts), so an
    // older label is never printed in its place.
    if (monoImage_.Empty()) return resFailed;
    return printer_.PrintJob(monoImage_.bits.data(), static_cast<std::size_t>(monoImage_.RowBytes()),
                             static_cast<std::size_t>(monoImage_.height), rotateLabel_);
}

}  // namespace etikon
