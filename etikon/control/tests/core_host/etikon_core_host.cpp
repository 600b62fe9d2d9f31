// A host program that has made only an application without GUI (a QCoreApplication, as a
// service or a command-line tool makes) before it uses the label control. Loading a template
// gives the control's failure code, drawing gives "not loaded", and the host lives on.
// Exit code 0 when every call answered so.
//   etikon_core_host <path of libEtikon.so> <label template (.lpr)>
#include <QCoreApplication>

#include <cstdio>

#include "ICreateLabel.h"
#include "platform/com.h"
#include "platform/library.h"

namespace {

constexpr platform::LONG kLoadFailed = -1, kNotLoaded = 4;

int Fail(const char* what) {
    std::fprintf(stderr, "etikon_core_host: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: etikon_core_host <libEtikon.so> <template.lpr>");
    QCoreApplication application(argc, argv);  // test-only: the platform makes only GUI applications
    platform::HMODULE module = platform::LoadLibrary(argv[1]);
    if (!module) return Fail("the library does not load");
    auto registerServer = platform::GetProc<platform::DllRegisterServerFn>(module, "DllRegisterServer");
    if (!registerServer || registerServer() != platform::S_OK) return Fail("the control does not register");
    etikon::ICreateLabel* label = nullptr;
    if (platform::CoCreateInstance(etikon::CLSID_CreateLabel, nullptr, platform::CLSCTX_INPROC_SERVER,
                                   etikon::ICreateLabel::kIID, reinterpret_cast<void**>(&label)) != platform::S_OK)
        return Fail("the control is not created");
    platform::VARIANT path = platform::MakeVariantBstr(argv[2]);
    platform::LONG loaded = 0, drawn = 0;
    const bool calls = label->LoadLabel(path.bstrVal, &loaded) == platform::S_OK &&
                       label->CreateImage(&drawn) == platform::S_OK;
    platform::VariantClear(&path);
    label->Release();
    platform::FreeLibrary(module);
    if (!calls) return Fail("a call failed");
    std::printf("LoadLabel %d, CreateImage %d\n", static_cast<int>(loaded), static_cast<int>(drawn));
    return loaded == kLoadFailed && drawn == kNotLoaded ? 0 : Fail("unexpected results");
}
