// printer-emu: the label printer emulator as a program for the run command. It opens a
// pseudo-terminal, links it to --link PATH when asked (and prints the device path when not),
// writes every printed label as a PNG into --folder DIR, opens the print head on SIGUSR1 and
// closes it on SIGUSR2 (as a technician does for the service program's head switch check),
// and serves until it gets SIGINT or SIGTERM.
#include "PrinterEmulator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
// The head position asked by the last head signal: 1 open, 0 closed, -1 none pending.
volatile std::sig_atomic_t headRequested = -1;
void OnSignal(int) { stopRequested = 1; }
void OnHeadSignal(int signal) { headRequested = signal == SIGUSR1 ? 1 : 0; }

void TakeHeadRequest(printeremu::TPrinterEmulator& emulator) {
    const int open = headRequested;
    if (open < 0) return;
    headRequested = -1;
    printeremu::TPrinterState state = emulator.State();
    state.headOpen = open == 1;
    emulator.SetState(state);
}

int Usage() {
    std::fprintf(stderr, "usage: printer-emu --folder DIR [--link PATH]   (SIGUSR1 opens the head, SIGUSR2 closes it)\n");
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
    // Signals arrive only while the main loop waits for them (the serving thread inherits the
    // block), so that none is lost between the loop's test and its wait.
    sigset_t handled, waiting;
    sigemptyset(&handled);
    for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2}) sigaddset(&handled, s);
    pthread_sigmask(SIG_BLOCK, &handled, &waiting);
    for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2}) sigdelset(&waiting, s);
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
    if (link.empty()) {
        std::printf("%s\n", emulator.DevicePath().c_str());
        std::fflush(stdout);
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnHeadSignal);
    std::signal(SIGUSR2, OnHeadSignal);
    while (!stopRequested) {
        ::sigsuspend(&waiting);
        TakeHeadRequest(emulator);
    }
    emulator.Stop();
    if (!link.empty()) ::unlink(link.c_str());
    return 0;
}
