// CServiceCounters: the service program's counters in the scale's usage-counter record
// "c:\Windows\scpc.dat" (56 bytes, little-endian; the format and its checksum belong to the
// storage layer's CZRUsageCounters), kept only on a scale, that is when the product folder
// "c:\Tessmar\" exists.
//
// The record is shared with the scale program without a lock. Each write therefore takes the
// record as it is on disk now and replaces only what this program owns (the identity copy in
// bytes 0 to 7 and the five counters at 32 to 48), so counts the scale program wrote meanwhile
// are kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <storage/usagecounters.h>

class CServiceCounters {
public:
    static constexpr const char* kProductFolder = "c:\\Tessmar\\";
    static constexpr std::size_t kRecordSize = CZRUsageCounters::kRecordSize;
    static constexpr std::size_t kIdentitySize = CZRUsageCounters::kIdentitySize;

    // The words this program adds to.
    enum : std::size_t {
        kLinkTests = 32,          // + 1 per test, + 0x10000 per failed request
        kTestPrintLabels = 36,    // labels asked for by the test print
        kMemoryTests = 40,        // + 1 per test, + 0x10000 when it found an error
        kStabilityLabels = 44,    // labels asked for by the stability test
        kStabilityMissed = 48,    // labels not printed, + 0x10000 per error
    };

    // Enabled when the product folder exists (looked at once); then reads the record and the
    // identity and writes the record.
    CServiceCounters();
    // Writes the record once more.
    ~CServiceCounters();
    CServiceCounters(const CServiceCounters&) = delete;
    CServiceCounters& operator=(const CServiceCounters&) = delete;

    bool IsEnabled() const { return enabled_; }

    // Adds to one of this program's words (nothing while not enabled); Write stores it.
    void Add(std::size_t offset, std::uint32_t n);
    std::uint32_t Word(std::size_t offset) const;

    void Read();
    void ReadSerial();
    void UpdateCrc();
    void Write();

private:
    std::array<std::uint8_t, kRecordSize> record_{};
    std::array<std::uint8_t, kIdentitySize> serial_{};
    bool serialRead_ = false;
    bool enabled_ = false;
};

// The one counters object of the running wizard (null while there is none).
extern CServiceCounters* g_pServiceCounters;
