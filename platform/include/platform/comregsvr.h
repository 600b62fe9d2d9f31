// The register tool (scale-regsvr): calls a server library's DllRegisterServer or
// DllUnregisterServer.
//
//   scale-regsvr [-u] [-s] <library>
//     <library>  a Windows name ("Etikon.dll", found as library.h finds it) or a file path
//     -u         unregister instead of register
//     -s         silent: no message on success
// Exit codes: 0 done, 1 bad command line, 2 the library cannot be loaded, 3 it lacks the
// export, 4 the export reported a failure.
#pragma once

#include <iosfwd>

namespace platform {

int RunRegisterServerTool(int argc, char** argv);
// The same with its messages written to out (success) and err (failures).
int RunRegisterServerTool(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace platform
