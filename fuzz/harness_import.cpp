// The import file from the back office (its header, the mark line, the record lines of every
// kind), imported into the tables; with the first byte's bit 0 the file is also read as
// settings (key 814), as the back office may ask; the scenario folder must stay below the shared
// folder. The first products of the file are then shown and printed, as an operator would
// pick them, so what the import let in reaches the sale's arithmetic.
#include <cstdlib>
#include <string>

#include "CoreWorld.h"
#include "FuzzInput.h"
#include "FuzzWorld.h"
#include "ScaleFolders.h"
#include "storage/dbmodule.h"
#include "storage/decimal.h"

namespace {

constexpr int kProductsPrinted = 4;

void ShowAndPrintImported(CZRScaleCore& core) {
    const int count = DbCountProducts();
    CZRRecordProduct product;
    for (int i = 0; i < count && i < kProductsPrinted; ++i) {
        DbCountProducts();  // showing a product may read the table: the steps start afresh
        for (int step = 0; step <= i; ++step) DbStepProducts(&product, step == 0);
        // The label takes the code and the shelf life as integers.
        if (!FitsWholeNumber(product.Field(0)) || !FitsWholeNumber(product.Field(11))) std::abort();
        core.ShowProduct(product, 1, 0);
        core.PrintLabel();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CZRScaleCore& core = coreworld::Core();
    static const bool screens = core.BuildScreens();  // once: the screens the products are shown on
    (void)screens;
    FuzzInput in(data, size);
    const std::uint8_t switches = in.U8();
    coreworld::Reset({{814, (switches & 1) ? "1" : "0"}, {815, "1"}, {816, "1"}, {818, "1"}});
    fuzzworld::Put("Shared/Import/Lumera.txt", in.Rest());
    core.ImportData(platform::FALSE);
    RequireScenarioFolderBelowShared(core.m_Config);
    ShowAndPrintImported(core);
    return 0;
}
