// Writes a printed label as a PNG image (see LabelPng.h).
#include "LabelPng.h"

namespace printeremu {

bool SaveLabelPng(const TPrintedLabel&, const std::string&) { return false; }

}  // namespace printeremu
