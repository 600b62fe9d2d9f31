// CServiceCounters: reading, adding to and writing the service counters.
#include "CServiceCounters.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <platform/files.h>

// Points to an object owned by the wizard, which sets it at start and clears it before deleting
// the object. Users test it for null before adding.
CServiceCounters* g_pServiceCounters = nullptr;

namespace {

// The half-open byte range [kOwnFirst, kOwnEnd) is what Add may change and what Write copies over
// the record on disk. It ends where the checksum begins.
constexpr std::size_t kOwnFirst = CServiceCounters::kLinkTests;
constexpr std::size_t kOwnEnd = CZRUsageCounters::kCrc;
constexpr std::size_t kIdentityCopy = 8;

}  // namespace

// The order matters: Read replaces the whole record, so ReadSerial must follow it or the identity
// copy would be overwritten.
CServiceCounters::CServiceCounters() : enabled_(platform::FolderExists(kProductFolder)) {
    if (!enabled_) return;
    Read();
    ReadSerial();
    Write();
}

CServiceCounters::~CServiceCounters() { Write(); }

// The whole four-byte word must lie inside the own range, otherwise nothing is added. The sum
// wraps at 32 bits, and a low half that passes 0xFFFF carries into the high half, where some words
// keep their error count. Storing goes lowest byte first: 0x00010002 becomes 02 00 01 00.
void CServiceCounters::Add(std::size_t offset, std::uint32_t n) {
    if (!enabled_ || offset < kOwnFirst || offset + 4 > kOwnEnd) return;
    const std::uint32_t value = Word(offset) + n;
    for (int i = 0; i < 4; ++i) record_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Starts at the highest byte and shifts down to the lowest, the reverse of how Add stores them.
// The offset is not checked, so callers must keep offset + 4 within kRecordSize.
std::uint32_t CServiceCounters::Word(std::size_t offset) const {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | record_[offset + i];
    return value;
}

void CServiceCounters::Read() {
    if (!enabled_) return;
    // Reading into a separate buffer leaves record_ as it was when the file cannot be read.
    std::array<std::uint8_t, kRecordSize> disk{};
    if (CZRUsageCounters::ReadCounterFile(disk)) record_ = disk;
}

void CServiceCounters::ReadSerial() {
    if (!enabled_ || !platform::FileExists(CZRUsageCounters::kIdentityFile)) return;
    std::string data;
    if (!platform::ReadWholeFile(CZRUsageCounters::kIdentityFile, data)) return;
    // Clearing first means that a file shorter than serial_ leaves zeros at the end; a longer one
    // is cut to size.
    serial_.fill(0);
    std::memcpy(serial_.data(), data.data(), data.size() < serial_.size() ? data.size() : serial_.size());
    serialRead_ = true;
    std::memcpy(record_.data(), serial_.data(), kIdentityCopy);
}

// The checksum covers the bytes before kCrc and is stored low byte first. It must be computed
// after the last change to the record, which is why Write calls it after merging.
void CServiceCounters::UpdateCrc() {
    if (!enabled_) return;
    const std::uint16_t crc = CZRUsageCounters::Crc16(record_.data(), CZRUsageCounters::kCrc);
    record_[CZRUsageCounters::kCrc] = static_cast<std::uint8_t>(crc);
    record_[CZRUsageCounters::kCrc + 1] = static_cast<std::uint8_t>(crc >> 8);
}

void CServiceCounters::Write() {
    if (!enabled_) return;
    // The scale program's words as they are now; ours and the identity copy from this copy.
    std::array<std::uint8_t, kRecordSize> disk{};
    // If the record cannot be read, record_ is written as it stands. The identity bytes replace
    // those on disk only once ReadSerial has succeeded; until then the ones on disk are kept.
    if (CZRUsageCounters::ReadCounterFile(disk)) {
        std::memcpy(disk.data() + kOwnFirst, record_.data() + kOwnFirst, kOwnEnd - kOwnFirst);
        if (serialRead_) std::memcpy(disk.data(), record_.data(), kIdentityCopy);
        record_ = disk;
    }
    UpdateCrc();
    const std::string file = CZRUsageCounters::kCounterFile;
    // Cuts the path at its last backslash to get the folder, so "c:\Windows\scpc.dat" gives
    // "c:\Windows".
    platform::CreateFolder(file.substr(0, file.rfind('\\')));
    const std::string_view bytes(reinterpret_cast<const char*>(record_.data()), record_.size());
    if (!platform::WriteFileDurable(file, bytes))
        std::fprintf(stderr, "tagrex: the usage counters could not be written to %s\n", file.c_str());
}
