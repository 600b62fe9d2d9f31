// CZRUsageCounters: Orvin's side of the lifetime usage counters in "c:\Windows\scpc.dat"
// (56 bytes, little-endian, CRC-16/KERMIT over bytes 0 to 51), with the scale's identity read
// from "c:\Windows\scsn.dat". Both paths lie below the platform's root folder.
//
// The CRC is written at every write and never checked when reading: only a missing or short
// file starts the counts from zero.
//
// Orvin owns the words at offsets 8 to 24; the printer service program owns those at 32 to
// 48. Each write reads the file again and replaces only Orvin's words (and the identity), so
// the other program's counters written meanwhile are kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class CZRUsageCounters {
public:
    static constexpr const char* kCounterFile = "c:\\Windows\\scpc.dat";
    static constexpr const char* kIdentityFile = "c:\\Windows\\scsn.dat";
    static constexpr std::size_t kRecordSize = 56;
    static constexpr std::size_t kIdentitySize = 16;

    // Offsets of the words of the record.
    enum : std::size_t {
        kSerial = 0,
        kIdentityWord = 4,
        kStarts = 8,
        kLabels = 12,
        kLogins = 16,
        kUncleanEnds = 20,
        kRunning = 24,
        kReserved = 28,
        kServiceCounters = 32,
        kCrc = 52,
        kTail = 54,
    };

    // Kinds of Count.
    enum : int { kCountStart = 0, kCountLabel = 1, kCountLogin = 2, kCountUncleanEnd = 3, kCountNone = 4, kCountImport = 5 };

    // Reads both files, counts a start (and an unclean end when the last run did not shut
    // down) and writes the record.
    CZRUsageCounters();
    // Clears the running flag and writes the record.
    ~CZRUsageCounters();
    CZRUsageCounters(const CZRUsageCounters&) = delete;
    CZRUsageCounters& operator=(const CZRUsageCounters&) = delete;

    // Counts an event; the record is written after every tenth one.
    void Count(int kind);

    std::uint32_t GetSerialNumber() const;
    std::uint32_t Word(std::size_t offset) const;
    const std::array<std::uint8_t, kRecordSize>& Record() const { return record_; }
    int Pending() const { return pending_; }

    // CRC-16/KERMIT (reflected 0x1021, initial 0, no final XOR).
    static std::uint16_t Crc16(const std::uint8_t* data, std::size_t size);
    // True when the bytes are a whole record with a matching CRC.
    static bool IsValidRecord(const std::uint8_t* data, std::size_t size);
    // Reads the whole record from the counter file into out, whatever its CRC; false (out
    // unchanged) when the file is missing or shorter than a record.
    static bool ReadCounterFile(std::array<std::uint8_t, kRecordSize>& out);

    // The instance of the running program (the About page reads the serial number through
    // it); null when there is none.
    static CZRUsageCounters* Current();

private:
    void Add(std::size_t offset, std::uint32_t n);
    void SetWord(std::size_t offset, std::uint32_t value);
    bool WriteRecord();

    std::array<std::uint8_t, kIdentitySize> identity_{};
    std::array<std::uint8_t, kRecordSize> record_{};
    int pending_ = 0;
    bool identityRead_ = false;
};
