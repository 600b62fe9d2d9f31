// scale-regsvr: registers or unregisters an in-process server library.
#include "platform/comregsvr.h"

int main(int argc, char** argv) { return platform::RunRegisterServerTool(argc, argv); }
