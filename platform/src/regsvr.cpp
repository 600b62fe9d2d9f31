// The register tool's work: load the library, call its (un)register export, report.
#include "platform/comregsvr.h"

#include <iostream>
#include <string>

#include "platform/com.h"
#include "platform/comserver.h"
#include "platform/library.h"

namespace platform {

// Loads the library named on a command line, calls its registration or unregistration export and
// turns the outcome into an exit code. This overload only supplies the standard streams; the other
// one parses, loads, looks up, calls, reports and frees, in that order. A step that fails ends the
// run with a nonzero code of its own.
int RunRegisterServerTool(int argc, char** argv) { return RunRegisterServerTool(argc, argv, std::cout, std::cerr); }

int RunRegisterServerTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
    bool unregister = false;
    bool silent = false;
    bool bad = false;
    std::string library;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Only a leading '-' marks an unknown option: a path such as /opt/a.so also starts with
        // '/', so it has to pass as the library.
        if (arg == "-u" || arg == "/u") unregister = true;
        else if (arg == "-s" || arg == "/s") silent = true;
        else if (library.empty() && !arg.empty() && arg[0] != '-') library = arg;
        else bad = true;   // an unknown option or a second library
    }
    if (bad || library.empty()) {
        err << "usage: scale-regsvr [-u] [-s] <library>\n";
        return 1;
    }
    HMODULE module = LoadLibrary(library);
    if (!module) {
        err << "scale-regsvr: " << LibraryLastError() << "\n";
        return 2;
    }
    const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto call = GetProc<DllRegisterServerFn>(module, exportName);
    if (!call) {
        err << "scale-regsvr: " << LibraryLastError() << "\n";
        FreeLibrary(module);
        return 3;
    }
    // Discards error text pending from before, so that the text fetched after a failure belongs to
    // this call.
    TakeComErrorText();
    HRESULT hr = call();
    std::string path = GetModuleFileName(module);
    int code = 0;
    if (FAILED(hr)) {
        std::string why = TakeComErrorText();
        err << "scale-regsvr: " << exportName << " in " << path << " failed: " << HResultName(hr)
            << (why.empty() ? "" : " (" + why + ")") << "\n";
        code = 4;
    } else if (!silent) {
        out << exportName << " in " << path << " succeeded.\n";
    }
    FreeLibrary(module);
    return code;
}

}  // namespace platform
