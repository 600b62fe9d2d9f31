// Pictures (BMP, JPEG, PNG from templates, the picture folder and the loading protocol):
// decoded from memory and drawn stretched into a small bitmap.
#include "FuzzWorld.h"
#include "platform/paint.h"
#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzworld::Application();
    platform::CPicture picture;
    if (!picture.LoadFromMemory(data, size)) return 0;
    platform::CBitmap target(64, 48, platform::RGB(255, 255, 255));
    platform::CDC dc(target);
    picture.Draw(dc, platform::RECT{0, 0, 64, 48});
    picture.Draw(dc, -3, -5);
    return 0;
}
