// printer-emu: the label printer emulator as a program for the run command. It opens a
// pseudo-terminal, prints the device path (and links it to --link PATH when asked), writes
// every printed label as a PNG into --folder DIR, and serves until it gets SIGINT or SIGTERM.
#include "PrinterEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

int Usage() {
    std::fprintf(stderr, "usage: printer-emu --folder DIR [--link PATH]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder, link;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--folder") && i + 1 < argc) folder = argv[++i];
        else if (!std::strcmp(argv[i], "--link") && i + 1 < argc) link = argv[++i];
        else return Usage();
    }
    if (folder.empty()) return Usage();
    printeremu::TPrinterEmulator emulator(folder);
    if (!emulator.Start()) {
        std::fprintf(stderr, "printer-emu: cannot open a pseudo-terminal\n");
        return 1;
    }
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(emulator.DevicePath().c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "printer-emu: cannot link %s\n", link.c_str());
            return 1;
        }
    }
    std::printf("%s\n", emulator.DevicePath().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested) ::pause();
    emulator.Stop();
    if (!link.empty()) ::unlink(link.c_str());
    return 0;
}
