// Writes a printed label as a PNG image, one pixel per dot, black where a dot was printed.
#pragma once

#include "PrinterEmulator.h"

#include <string>

namespace printeremu {

bool SaveLabelPng(const TPrintedLabel& label, const std::string& path);

}  // namespace printeremu
