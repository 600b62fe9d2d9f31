// CWeightDriver: the binding of the weight-module library "Pondrel", loaded at run time and
// reached only through its one export ExecCommand(code, data). One thin operation per
// command code. While the library is not loaded every operation returns 0 without calling
// anything and leaves its output at 0, so an absent library answers like a device that
// reports success and zeros.
//
// The binding itself takes no lock: callers serialise its calls (the driver lock of
// CPollThreads whenever the poll threads exist).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/library.h"

class CWeightDriver {
public:
    static constexpr int kDeviceNameChars = 64;
    // The one module identifier that is reported as it stands; every other one is reported
    // with 0x10000 added.
    static constexpr std::uint32_t kFixedModuleIdentifier = 0x4B56;

    CWeightDriver() = default;
    ~CWeightDriver();   // frees the library
    CWeightDriver(const CWeightDriver&) = delete;
    CWeightDriver& operator=(const CWeightDriver&) = delete;

    // Loads the library from this path (passed to the loader as it stands), looks up
    // ExecCommand and reads the library's file version from the same path. True when loaded.
    bool Load(std::string_view path);
    void Free();
    bool IsLoaded() const { return m_loaded; }
    // File version, the fixed file information's two 32-bit words.
    std::uint32_t VersionLow() const { return m_versionLow; }
    std::uint32_t VersionHigh() const { return m_versionHigh; }

    // Readings.
    int GetStatus(std::int32_t& status);              // code 1
    int GetWeight(double& weight);                    // code 2
    int GetTare(double& tare);                        // code 11
    int GetError();                                   // code 84: module error, 0 none
    // The device name, always terminated.
    int GetDeviceName(char16_t (&name)[kDeviceNameChars]);  // code 8

    // Metrology.
    int GetRangeMax(int range, double& value);        // ranges 1, 2, 3: codes 25, 24, 23
    int GetMin(double& value);                        // code 29
    int GetMax(double& value);                        // code 30
    int GetTareLimit(double& value);                  // code 31
    int GetInterval(int index, double& value);        // e1..e4: codes 36, 35, 34, 33

    // Connection.
    int GetSetting(std::int32_t& setting);            // code 39
    int SetTimeout(std::int32_t value);               // code 42
    int SetOuter(std::int32_t value);                 // code 49
    int SetMode(std::int32_t value);                  // code 55
    int SetInner(std::int32_t value);                 // code 66
    int CheckSetting();                               // code 75: nonzero gives the binding up
    int Connected();                                  // code 79
    int CheckMode();                                  // code 86: nonzero gives the binding up
    int Probe();                                      // code 91: 0 when the module answers
    int NoIdentifier();                               // code 93: nonzero, no identifier
    int GetAuxiliary(std::int32_t& value);            // code 94
    int GetIdentifier(std::int32_t& value);           // code 95

    // Operations of the host's weight-module commands.
    int Zero();                                       // code 69
    int SetPresetTare(const std::uint8_t (&parameter)[8]);  // code 43
    int PresetTare();                                 // code 70
    int Tare();                                       // code 71

private:
    using ExecFn = int (*)(int, void*);
    int Exec(int code, void* data);
    int ReadDouble(int code, double& value);
    int ReadInt(int code, std::int32_t& value);
    int SendInt(int code, std::int32_t value);

    platform::HMODULE m_hModule = nullptr;
    ExecFn m_pExecCommand = nullptr;
    bool m_loaded = false;
    std::uint32_t m_versionLow = 0;
    std::uint32_t m_versionHigh = 0;
};
