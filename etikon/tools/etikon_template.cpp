// etikon-template: writes the demonstration label templates into a folder.
//   etikon-template <folder> [--preview <png-folder>]
// With --preview each template is also drawn with a sample sale and saved as a PNG of the
// dithered label (one pixel per dot), for people checking a layout.
#include "DemoTemplates.h"
#include "TCreateLabel.h"

#include "platform/app.h"
#include "platform/com.h"
#include "platform/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using namespace platform::literals;

// Reads the template back from the file that was just written, so a picture also shows that the
// file loads. The result is false when loading, drawing or saving fails, and main counts it.
bool Preview(const std::filesystem::path& lpr, bool pieces, const std::filesystem::path& png) {
    etikon::TCreateLabel label([] { return std::vector<std::string>{}; });
    if (label.LoadLabel(lpr.string()) != etikon::resOk) return false;
    label.SetText(etikon::fkName, std::string("Сыр Российский 45%, весовой"_cp1251));
    label.SetText(etikon::fkShopName, std::string("Магазин у дома"_cp1251));
    label.SetText(etikon::fkStringMessage, std::string("Ваша покупка"_cp1251));
    label.SetText(etikon::fkValidityDate, "27.07.24");
    label.SetDate(platform::OleDateFromParts({2024, 7, 20, 9, 5}));
    label.SetTime(platform::OleDateFromParts({2024, 7, 20, 9, 5}));
    label.SetWeightMark(!pieces);
    // Both samples come to the same cost, 3 x 76.8 = 230.4 and 0.512 x 450 = 230.4, so the SetCost
    // below serves either kind.
    label.SetWeight(pieces ? 3 : 0.512);
    label.SetPrice(pieces ? 76.8 : 450);
    label.SetCost(230.4);
    // Type 4 is PDF417, the list template's symbology, which takes a line of semicolon-separated
    // fields. The other templates need 13 digits with a valid check digit: here 7 + 3 x 11 = 40,
    // hence the final 0.
    label.SetText(etikon::fkBarcode, label.BarcodeType() == 4 ? "1;2200123005120;0.512;450.00;230.40" : "2200123005120");
    return label.CreateImage() == etikon::resOk && label.WorkImage().SavePng(png.string());
}

}  // namespace

int main(int argc, char** argv) {
    // argv[2] is compared only when argc is 4; "--preview" without its folder gives argc 3 and
    // ends in the usage text.
    if (argc != 2 && !(argc == 4 && !std::strcmp(argv[2], "--preview"))) {
        std::fprintf(stderr, "usage: etikon-template <folder> [--preview <png-folder>]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // The error is not tested here: a folder that could not be made shows up as a failed
    // WriteTemplate below.
    std::filesystem::create_directories(folder, ec);
    for (const auto& t : etikon::DemoTemplates()) {
        if (!etikon::WriteTemplate((folder / t.fileName).string(), t.description)) {
            std::fprintf(stderr, "etikon-template: cannot write %s\n", (folder / t.fileName).c_str());
            return 1;
        }
    }
    if (argc == 4) {
        // The final 0 keeps a platform the caller has already chosen. It has to precede
        // InitApplication, since Qt reads the variable when the application is created.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        platform::InitApplication(argc, argv);
        const std::filesystem::path previews = argv[3];
        std::filesystem::create_directories(previews, ec);
        int failed = 0;
        // Unlike a failed write, a failed drawing does not stop the loop, so the remaining
        // previews are still made and the exit code becomes 1 at the end.
        for (const auto& t : etikon::DemoTemplates()) {
            const auto png = previews / std::filesystem::path(t.fileName).replace_extension(".png");
            if (!Preview(folder / t.fileName, t.pieces, png)) {
                std::fprintf(stderr, "etikon-template: cannot draw %s\n", t.fileName.c_str());
                ++failed;
            }
        }
        platform::ExitApplication();
        return failed ? 1 : 0;
    }
    return 0;
}
