// Label templates from the back office or a USB stick: the ".par" header and object records,
// the strings file and one picture of the ".dat" folder, then field texts; loaded, drawn,
// dithered and checked for the barcode's fit, as a label is made before it is printed; the image
// must fit one print job.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "TCreateLabel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::Application();
    FuzzInput in(data, size);
    const std::string par = in.Section(), strings = in.Section(), picture = in.Section();
    fuzzworld::Remove("T.dat");
    fuzzworld::Put("T.lpr", std::string(16, '\0'));
    fuzzworld::Put("T.dat/T.par", par);
    fuzzworld::Put("T.dat/strings", strings);
    fuzzworld::Put("T.dat/p.bmp", picture);
    etikon::TCreateLabel label([] { return std::vector<std::string>{}; });
    if (label.LoadLabel("T.lpr") != 0) return 0;
    // Every object lies on the printable label: 0 to 54 mm across, 0 to 128 mm down.
    for (const etikon::TLabelObject& o : label.Objects())
        if (o.left < 0 || o.top < 0 || o.width < 0 || o.height < 0 || o.left > 54 || o.width > 54 || o.top > 128 ||
            o.height > 128)
            std::abort();
    for (int kind = 0; kind < etikon::kFieldKinds && !in.AtEnd(); ++kind)
        label.SetText(static_cast<etikon::TFieldKind>(kind), in.Section());
    label.CheckBarcodeSize();
    label.CreateImage();
    // No image beyond what one print job takes: 1024 rows of 432 dots.
    if (label.MonoImage().height > 1024 || label.MonoImage().width > 432) std::abort();
    return 0;
}
