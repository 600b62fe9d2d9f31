// line-display: serves the device "QDX1:" for a dispatcher started on the same $SCALE_ROOT
// and prints every request it is given until SIGINT or SIGTERM.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "SimulatedLineDisplay.h"

namespace {

// Runs the simulated display until a signal sets this flag, printing requests from the main thread
// while the display's own thread serves the socket. The handler only sets the flag, and the loop
// notices it between waits. Returning from main destroys the display, which stops its thread and
// removes the socket file.
volatile sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

void Print(const linedisplay::TRequest& request) {
    switch (request.code) {
    case linedisplay::kReset:
        std::printf("reset\n");
        break;
    case linedisplay::kShowLine:
        // Also prints lines the display answered as malformed, as the log holds them too.
        std::printf("line      |%s|\n", std::string(request.input.begin(), request.input.end()).c_str());
        break;
    case linedisplay::kIndicator:
        if (request.input.size() == 2)
            std::printf("indicator %u %s\n", request.input[1], request.input[0] ? "on" : "off");
        break;
    default:
        std::printf("unknown request 0x%X with %zu bytes\n", request.code, request.input.size());
        break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    linedisplay::TSimulatedLineDisplay display(argc > 1 ? std::filesystem::path(argv[1])
                                                        : linedisplay::TSimulatedLineDisplay::DefaultPath());
    if (!display.Start()) {
        std::fprintf(stderr, "line-display: %s\n", display.Error().c_str());
        return 1;
    }
    std::printf("serving %s\n", display.Path().c_str());
    std::fflush(stdout);
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);
    std::size_t shown = 0;
    while (!g_stop) {
        // With 3 requests shown it waits for a fourth, but at most 200 ms, so the flag is checked
        // regularly. The index holds because nothing here clears the log.
        display.WaitRequests(shown + 1, 200);
        const auto requests = display.Requests();
        for (; shown < requests.size(); ++shown) Print(requests[shown]);
        std::fflush(stdout);
    }
    return 0;
}
