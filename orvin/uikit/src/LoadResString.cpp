// LoadResString: strings of Orvin's string table through the ring of two buffers.
#include "uikit/LoadResString.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <platform/resource.h>
#include <res/OrvinResources.h>

namespace {
// The two buffers used in turn and the index of the next one.
char g_resStrings[2][kResStringSize];
int g_nextResString = 0;
}  // namespace

const char* LoadResString(char* target, platform::UINT id, std::size_t size) {
    char* buffer = g_resStrings[g_nextResString];
    g_nextResString = 1 - g_nextResString;
    buffer[0] = '\0';
    // With no room at all nothing is stored: neither the buffer nor the target get a text.
    if (size == 0) return buffer;
    const std::size_t limit = std::min(size, kResStringSize) - 1;
    const std::string text = platform::LoadString(id, kOrvinResources);
    const std::size_t n = std::min(text.size(), limit);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    if (target != nullptr) std::memcpy(target, buffer, n + 1);
    return buffer;
}
