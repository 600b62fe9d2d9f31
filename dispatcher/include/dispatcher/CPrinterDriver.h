// CPrinterDriver: the binding of the printer-manager library "Stampry", loaded at run time
// and reached only through its one export ExecCommand(code, data). One thin operation per
// command code. While the library is not loaded every operation returns 0 without calling
// anything and leaves its output at 0, so an absent library answers like a printer that
// reports success and zeros.
//
// The binding itself takes no lock: callers serialise its calls (the driver lock of
// CPollThreads whenever the poll threads exist).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/library.h"

class CPrinterDriver {
public:
    static constexpr int kBufferBytes = 512;
    static constexpr int kTextChars = 256;

    CPrinterDriver() = default;
    ~CPrinterDriver();   // frees the library
    CPrinterDriver(const CPrinterDriver&) = delete;
    CPrinterDriver& operator=(const CPrinterDriver&) = delete;

    // Loads the library by this name, looks up ExecCommand. True when loaded.
    bool Load(std::string_view name);
    void Free();
    bool IsLoaded() const { return m_loaded; }

    // Status.
    int GetError();                                   // code 1: printer error, 0 none
    int GetFlags(std::int32_t& flags);                // code 30

    // Versions.
    int VersionsUnavailable();                        // code 3: nonzero, none to read
    int GetManagerVersionLow(std::int32_t& value);    // code 23
    int GetManagerVersionHigh(std::int32_t& value);   // code 24
    int GetPrinterMajor(std::int32_t& value);         // code 25
    int GetPrinterMinor(std::int32_t& value);         // code 26
    int SetTimeout(std::int32_t value);               // code 41

    // Commands of the host's printer commands.
    int Print();                                      // code 8 (host command 1)
    int FinishPrint();                                // code 7 (host command 1, second step)
    int Command9();                                   // code 9 (host command 2)
    int Command11();                                  // code 11 (host command 3)
    int SendBuffer16(std::uint8_t (&buffer)[kBufferBytes]);  // code 16 (host command 4)
    int SendBuffer17(std::uint8_t (&buffer)[kBufferBytes]);  // code 17 (host command 5)
    int SetParameter12(std::int32_t value);           // code 12 (host command 6)
    int SetParameter15(std::int32_t value);           // code 15 (host command 7)
    int SetParameter14(std::int32_t value);           // code 14 (host command 8)
    int SetParameter4(std::int32_t value);            // code 4 (host command 9)
    int GetExtraResult(std::int32_t& value);          // code 31, after a print command

    // Settings transfer (codes 34 to 52): a 32-bit value, a double, 8 bytes or a text slot.
    int SendInt(int code, std::int32_t value);
    int SendDouble(int code, double value);
    int SendBytes(int code, const std::int32_t (&value)[2]);
    int SendText(int code, const char16_t (&text)[kTextChars]);

private:
    using ExecFn = int (*)(int, void*);
    int Exec(int code, void* data);
    int ReadInt(int code, std::int32_t& value);

    platform::HMODULE m_hModule = nullptr;
    ExecFn m_pExecCommand = nullptr;
    bool m_loaded = false;
};
