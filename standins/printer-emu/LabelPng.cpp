// Writes a printed label as a PNG image (see LabelPng.h).
#include "LabelPng.h"

#include "platform/paint.h"

namespace printeremu {

bool SaveLabelPng(const TPrintedLabel& label, const std::string& path) {
    platform::CBitmap image(label.width, label.height, platform::RGB(255, 255, 255));
    for (int y = 0; y < label.height; ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < label.width; ++x)
            if (label.Dot(x, y)) row[x] = 0xFF000000u;
    }
    return image.SavePng(path);
}

}  // namespace printeremu
