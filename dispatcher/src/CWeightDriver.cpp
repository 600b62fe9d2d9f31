// The weight-module binding: loading Pondrel, its file version, and one call per code.
#include "dispatcher/CWeightDriver.h"

#include <algorithm>

#include "platform/process.h"

// Loads a library, keeps its ExecCommand export and file version, and turns each device method
// into a command code with an optional data pointer. Exec is the single gate: until Load has
// succeeded it returns 0 without calling out, and the Read helpers then leave 0 in their output.
// Free puts the object back into that unloaded state, version words included, and Load starts with
// it.
CWeightDriver::~CWeightDriver() { Free(); }

bool CWeightDriver::Load(std::string_view path) {
    Free();
    m_hModule = platform::LoadLibrary(path);
    if (!m_hModule) return false;
    m_pExecCommand = platform::GetProc<ExecFn>(m_hModule, "ExecCommand");
    if (!m_pExecCommand) {
        Free();
        return false;
    }
    platform::FileVersion version;
    // A library without version information still loads; both words then keep the 0 that Free gave
    // them.
    if (platform::GetModuleVersion(path, version)) {
        m_versionHigh = static_cast<std::uint32_t>(version.part[0]) << 16 | version.part[1];
        m_versionLow = static_cast<std::uint32_t>(version.part[2]) << 16 | version.part[3];
    }
    m_loaded = true;
    return true;
}

void CWeightDriver::Free() {
    if (m_hModule) platform::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_pExecCommand = nullptr;
    m_loaded = false;
    m_versionLow = m_versionHigh = 0;
}

int CWeightDriver::Exec(int code, void* data) {
    if (!m_loaded) return 0;
    return m_pExecCommand(code, data);
}

int CWeightDriver::ReadDouble(int code, double& value) {
    value = 0;
    return Exec(code, &value);
}

int CWeightDriver::ReadInt(int code, std::int32_t& value) {
    value = 0;
    return Exec(code, &value);
}

int CWeightDriver::SendInt(int code, std::int32_t value) { return Exec(code, &value); }

int CWeightDriver::GetStatus(std::int32_t& status) { return ReadInt(1, status); }
int CWeightDriver::GetWeight(double& weight) { return ReadDouble(2, weight); }
int CWeightDriver::GetTare(double& tare) { return ReadDouble(11, tare); }
int CWeightDriver::GetError() { return Exec(84, nullptr); }

int CWeightDriver::GetDeviceName(char16_t (&name)[kDeviceNameChars]) {
    // Without a loaded library nothing is written to the buffer, and the name then reads as an
    // empty text.
    std::fill(std::begin(name), std::end(name), u'\0');
    int result = Exec(8, name);
    name[kDeviceNameChars - 1] = u'\0';   // a name that fills the buffer stays terminated
    return result;
}

int CWeightDriver::GetRangeMax(int range, double& value) {
    value = 0;
    if (range < 1 || range > 3) return 0;
    // The codes run downwards: range 1 reads code 25, range 2 code 24 and range 3 code 23. Any
    // other range has already returned 0 with a value of 0, without reaching the library.
    return ReadDouble(26 - range, value);
}

int CWeightDriver::GetMin(double& value) { return ReadDouble(29, value); }
int CWeightDriver::GetMax(double& value) { return ReadDouble(30, value); }
int CWeightDriver::GetTareLimit(double& value) { return ReadDouble(31, value); }

int CWeightDriver::GetInterval(int index, double& value) {
    value = 0;
    if (index < 1 || index > 4) return 0;
    // Downwards here too: index 1 reads code 36 and index 4 reads code 33.
    return ReadDouble(37 - index, value);
}

int CWeightDriver::GetSetting(std::int32_t& setting) { return ReadInt(39, setting); }
int CWeightDriver::SetTimeout(std::int32_t value) { return SendInt(42, value); }
int CWeightDriver::SetOuter(std::int32_t value) { return SendInt(49, value); }
int CWeightDriver::SetMode(std::int32_t value) { return SendInt(55, value); }
int CWeightDriver::SetInner(std::int32_t value) { return SendInt(66, value); }
int CWeightDriver::CheckSetting() { return Exec(75, nullptr); }
int CWeightDriver::Connected() { return Exec(79, nullptr); }
int CWeightDriver::CheckMode() { return Exec(86, nullptr); }
int CWeightDriver::Probe() { return Exec(91, nullptr); }
int CWeightDriver::NoIdentifier() { return Exec(93, nullptr); }
int CWeightDriver::GetAuxiliary(std::int32_t& value) { return ReadInt(94, value); }
int CWeightDriver::GetIdentifier(std::int32_t& value) { return ReadInt(95, value); }

int CWeightDriver::Zero() { return Exec(69, nullptr); }

int CWeightDriver::SetPresetTare(const std::uint8_t (&parameter)[8]) {
    // Exec takes a pointer to writable data, so the library works on a copy and the caller's bytes
    // cannot change.
    std::uint8_t copy[8];
    std::copy(std::begin(parameter), std::end(parameter), copy);
    return Exec(43, copy);
}

int CWeightDriver::PresetTare() { return Exec(70, nullptr); }
int CWeightDriver::Tare() { return Exec(71, nullptr); }
