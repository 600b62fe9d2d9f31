// The printer-manager binding: loading Stampry and one call per code.
#include "dispatcher/CPrinterDriver.h"

#include <algorithm>

// Binds a library loaded at run time through its export ExecCommand, which takes a command code
// and a data pointer. Load obtains the module and the function pointer, Free drops both, and the
// small methods go through Exec with their own code, by way of ReadInt or SendInt where a number
// is passed. While nothing is loaded, the calls reach no library and return 0.
CPrinterDriver::~CPrinterDriver() { Free(); }

bool CPrinterDriver::Load(std::string_view name) {
    Free();
    m_hModule = platform::LoadLibrary(name);
    if (!m_hModule) return false;
    m_pExecCommand = platform::GetProc<ExecFn>(m_hModule, "ExecCommand");
    if (!m_pExecCommand) {
        // Free also releases the module just loaded, so a library without the export leaves the
        // binding as if nothing had been loaded.
        Free();
        return false;
    }
    m_loaded = true;
    return true;
}

void CPrinterDriver::Free() {
    if (m_hModule) platform::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_pExecCommand = nullptr;
    m_loaded = false;
}

int CPrinterDriver::Exec(int code, void* data) {
    // Keeps the null function pointer from being called. Callers cannot tell this 0 from a 0 that
    // the library returned.
    if (!m_loaded) return 0;
    return m_pExecCommand(code, data);
}

int CPrinterDriver::ReadInt(int code, std::int32_t& value) {
    // Cleared first, so the caller gets 0 and no leftover when nothing is loaded or the command
    // writes no value.
    value = 0;
    return Exec(code, &value);
}

int CPrinterDriver::GetError() { return Exec(1, nullptr); }
int CPrinterDriver::GetFlags(std::int32_t& flags) { return ReadInt(30, flags); }

int CPrinterDriver::VersionsUnavailable() { return Exec(3, nullptr); }
int CPrinterDriver::GetManagerVersionLow(std::int32_t& value) { return ReadInt(23, value); }
int CPrinterDriver::GetManagerVersionHigh(std::int32_t& value) { return ReadInt(24, value); }
int CPrinterDriver::GetPrinterMajor(std::int32_t& value) { return ReadInt(25, value); }
int CPrinterDriver::GetPrinterMinor(std::int32_t& value) { return ReadInt(26, value); }
int CPrinterDriver::SetTimeout(std::int32_t value) { return SendInt(41, value); }

int CPrinterDriver::Print() { return Exec(8, nullptr); }
int CPrinterDriver::FinishPrint() { return Exec(7, nullptr); }
int CPrinterDriver::Command9() { return Exec(9, nullptr); }
int CPrinterDriver::Command11() { return Exec(11, nullptr); }
int CPrinterDriver::SendBuffer16(std::uint8_t (&buffer)[kBufferBytes]) { return Exec(16, buffer); }
int CPrinterDriver::SendBuffer17(std::uint8_t (&buffer)[kBufferBytes]) { return Exec(17, buffer); }
int CPrinterDriver::SetParameter12(std::int32_t value) { return SendInt(12, value); }
int CPrinterDriver::SetParameter15(std::int32_t value) { return SendInt(15, value); }
int CPrinterDriver::SetParameter14(std::int32_t value) { return SendInt(14, value); }
int CPrinterDriver::SetParameter4(std::int32_t value) { return SendInt(4, value); }
int CPrinterDriver::GetExtraResult(std::int32_t& value) { return ReadInt(31, value); }

// The library gets the address of this call's own parameter. It is valid only until the call
// returns, and whatever the library writes there is lost.
int CPrinterDriver::SendInt(int code, std::int32_t value) { return Exec(code, &value); }
int CPrinterDriver::SendDouble(int code, double value) { return Exec(code, &value); }

int CPrinterDriver::SendBytes(int code, const std::int32_t (&value)[2]) {
    std::int32_t copy[2] = {value[0], value[1]};
    return Exec(code, copy);
}

// The printer manager gets a terminated copy: a host's slot that fills all 256 characters
// is cut at the last one rather than read past its end.
int CPrinterDriver::SendText(int code, const char16_t (&text)[kTextChars]) {
    char16_t copy[kTextChars];
    std::copy(std::begin(text), std::end(text), copy);
    copy[kTextChars - 1] = u'\0';
    return Exec(code, copy);
}
