// CZRUsageCounters: reading, counting and writing the counter record.
#include "storage/usagecounters.h"

#include <cstring>
#include <string>

#include "platform/files.h"

namespace {

CZRUsageCounters* g_pUsageCounters = nullptr;

// Reads a file's bytes (at most `size`); the number read, 0 when it cannot be read.
std::size_t ReadUpTo(const char* path, std::uint8_t* out, std::size_t size) {
    std::string data;
    if (!platform::ReadWholeFile(path, data)) return 0;
    std::size_t n = data.size() < size ? data.size() : size;
    std::memcpy(out, data.data(), n);
    return n;
}

}  // namespace

std::uint16_t CZRUsageCounters::Crc16(const std::uint8_t* data, std::size_t size) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
    }
    return crc;
}

bool CZRUsageCounters::IsValidRecord(const std::uint8_t* data, std::size_t size) {
    if (size < kRecordSize) return false;
    std::uint16_t stored = static_cast<std::uint16_t>(data[kCrc] | (data[kCrc + 1] << 8));
    return stored == Crc16(data, kCrc);
}

// The checksum is written for other tools and never checked here: a record whose checksum
// does not match keeps its counts, and the next write stores a correct one.
bool CZRUsageCounters::ReadCounterFile(std::array<std::uint8_t, kRecordSize>& out) {
    std::array<std::uint8_t, kRecordSize> read{};
    if (ReadUpTo(kCounterFile, read.data(), read.size()) < kRecordSize) return false;
    out = read;
    return true;
}

CZRUsageCounters::CZRUsageCounters() {
    // A missing or short file leaves zeros.
    ReadCounterFile(record_);
    if (platform::FileExists(kIdentityFile)) {
        ReadUpTo(kIdentityFile, identity_.data(), identity_.size());
        identityRead_ = true;
        std::memcpy(record_.data(), identity_.data(), 8);
    }
    Add(kStarts, 1);
    ++pending_;
    if (Word(kRunning) != 0) Add(kUncleanEnds, 1);
    SetWord(kRunning, 1);
    WriteRecord();
    g_pUsageCounters = this;
}

CZRUsageCounters::~CZRUsageCounters() {
    SetWord(kRunning, 0);
    WriteRecord();
    if (g_pUsageCounters == this) g_pUsageCounters = nullptr;
}

CZRUsageCounters* CZRUsageCounters::Current() { return g_pUsageCounters; }

void CZRUsageCounters::Count(int kind) {
    static const std::size_t kWordOf[] = {kStarts, kLabels, kLogins, kUncleanEnds, 0, kStarts};
    if (kind < 0 || kind > 5) return;
    ++pending_;
    if (kWordOf[kind]) Add(kWordOf[kind], 1);
    if (pending_ >= 10) WriteRecord();
}

std::uint32_t CZRUsageCounters::GetSerialNumber() const {
    return static_cast<std::uint32_t>(identity_[0] | (identity_[1] << 8) | (identity_[2] << 16)) |
           (static_cast<std::uint32_t>(identity_[3]) << 24);
}

std::uint32_t CZRUsageCounters::Word(std::size_t offset) const {
    return static_cast<std::uint32_t>(record_[offset] | (record_[offset + 1] << 8) | (record_[offset + 2] << 16)) |
           (static_cast<std::uint32_t>(record_[offset + 3]) << 24);
}

void CZRUsageCounters::SetWord(std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) record_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void CZRUsageCounters::Add(std::size_t offset, std::uint32_t n) { SetWord(offset, Word(offset) + n); }

bool CZRUsageCounters::WriteRecord() {
    // The other program's part as it is on disk now (when the file is whole).
    std::array<std::uint8_t, kRecordSize> disk{};
    if (ReadCounterFile(disk))
        std::memcpy(record_.data() + kReserved, disk.data() + kReserved, kCrc - kReserved);
    std::uint16_t crc = Crc16(record_.data(), kCrc);
    record_[kCrc] = static_cast<std::uint8_t>(crc);
    record_[kCrc + 1] = static_cast<std::uint8_t>(crc >> 8);
    record_[kTail] = record_[kTail + 1] = 0;
    std::string folder = kCounterFile;
    platform::CreateFolder(folder.substr(0, folder.rfind('\\')));
    bool ok = platform::WriteFileDurable(kCounterFile,
                                         std::string_view(reinterpret_cast<const char*>(record_.data()), kRecordSize));
    if (ok) pending_ = 0;
    return ok;
}
