// CDispatcher: the one dispatcher of a loaded LumeraDispatcher. It owns every record of the
// host interface, the two device bindings, the poll threads and the customer display, and a
// hidden popup window that receives the poll threads' messages and the timers on the thread
// that loaded the library and into which the customer display paints.
//
// Everything here runs on that thread: the exports, the window procedure, the timers and
// the drawing. The poll threads reach this object only by posting messages to its window.
#pragma once

#include <cstdint>

#include "common/textfile.h"
#include "dispatcher/DispatcherRecords.h"
#include "platform/library.h"
#include "platform/types.h"

class CByerDisplay;
class CWeightDriver;
class CPrinterDriver;
class CPollThreads;

// Messages of the dispatcher window (posted, never sent).
constexpr platform::UINT WM_DISPATCHER_KV_CHANGED = 0x40F;  // weight poll thread: new data
constexpr platform::UINT WM_DISPATCHER_PL_CHANGED = 0x410;  // printer poll thread: new data
// To the host's top-level windows: wParam 0; lParam 0 weighing data changed, 1 printer status.
constexpr platform::UINT WM_DISPATCHER_NOTIFY = 0x411;
constexpr platform::LPARAM kNotifyWeighing = 0;
constexpr platform::LPARAM kNotifyPrinter = 1;

// Timers and timer events of the dispatcher window. Only the redraw timer is ever started;
// the others are only killed. Events 3 and 4 are the poll threads' messages.
constexpr platform::UINT_PTR kTimerOld = 1;
constexpr platform::UINT_PTR kTimerRedraw = 2;
constexpr platform::UINT_PTR kTimerKVPoll = 3;
constexpr platform::UINT_PTR kTimerPLPoll = 4;
constexpr unsigned kEventKVChanged = 3;
constexpr unsigned kEventPLChanged = 4;
constexpr platform::UINT kWarmUpStepMs = 500;
constexpr platform::UINT kFullRedrawMs = 5000;
constexpr int kLastWarmUpStep = 14;

constexpr std::uint32_t kNoDeviceIdentifier = 0xFFFFFF;
constexpr char16_t kDefaultOwner[] = u"Korvent";

class CDispatcher {
public:
    CDispatcher();
    ~CDispatcher();
    CDispatcher(const CDispatcher&) = delete;
    CDispatcher& operator=(const CDispatcher&) = delete;

    // The dispatcher that the exports use, or null (no window, or stopped).
    static CDispatcher* Published();

    // Creates the hidden window; on success keeps the instance handle and publishes this
    // dispatcher. Returns 1, or 0 (nothing published).
    int Create(platform::HMODULE instance);
    // Initialisation (record type 1, command 0). 1, or 0 when the display cannot be created.
    int Init();
    // Stops the threads, deletes the display and the bindings, withdraws the published
    // instance and destroys the window. Safe in every state.
    void Stop();
    void ShowDisplay(bool show);
    void StartWarmUp();
    void StopWarmUp();
    void WarmUpStep(bool reset);
    // Rounds the price and the weight, computes the cost and updates the display.
    void Refresh();
    void OnTimerEvent(unsigned event);
    // The window procedure of the dispatcher window and of the customer window.
    static platform::LRESULT WindowProc(platform::HWND hwnd, platform::UINT msg,
                                        platform::WPARAM wParam, platform::LPARAM lParam);

    // The two exported functions' work, on the published instance.
    std::int32_t Get(std::uint32_t type, std::uint32_t length, void* record);
    std::int32_t Set(std::uint32_t type, std::uint32_t length, void* record);

    bool IsInitialised() const { return m_pDisplay != nullptr; }
    bool IsWarmUp() const { return m_warmUp; }
    platform::HWND Window() const { return m_hWnd; }

    // Tells the host's windows that the weighing data (kNotifyWeighing) or the printer
    // status (kNotifyPrinter) changed.
    void NotifyHost(platform::LPARAM what);

    // Store a poll period cut to its limit; the timer of the old period is killed.
    void SetKVTimer(std::uint32_t periodMs);
    void SetPLTimer(std::uint32_t periodMs);

    // The records, in the layouts of the host interface.
    platform::HMODULE m_hInstance = nullptr;
    platform::HWND m_hWnd = nullptr;
    platform::HWND m_hNotifyTarget = platform::HWND_BROADCAST;
    CZRTextFile m_log;  // meant for a log; never opened
    dispatcher::KVCommand m_kvCommand{};
    dispatcher::PLCommand m_plCommand{};
    dispatcher::DisplayTexts m_texts{};
    dispatcher::GoodsData m_goods{};
    dispatcher::DispatcherInfo m_info{};
    dispatcher::WeighingState m_state{};
    dispatcher::HostIndicators m_indicators{};
    dispatcher::PLSettings m_plSettings{};
    dispatcher::PollPeriod m_kvPollPeriod{};
    dispatcher::PollPeriod m_plPollPeriod{};
    dispatcher::DisplaySettings m_settings{};
    double m_rangeMax[3] = {0, 0, 0};        // range maxima read from the weight module
    std::int32_t m_commandResult = 0;        // copied into KVCommand / PLCommand result
    std::uint32_t m_deviceIdentifier = kNoDeviceIdentifier;
    std::int32_t m_auxiliaryValue = 0;
    bool m_warmUp = false;
    int m_warmUpCounter = 0;
    dispatcher::DisplaySettings m_laidOutSettings{};  // DisplaySettings as last laid out
    dispatcher::DisplayTexts m_laidOutTexts{};        // DisplayTexts as last laid out

    // Device bindings and poll threads:
    // (defined in DispatcherConnect.cpp, DispatcherDeviceData.cpp, DispatcherDeviceCommands.cpp)
    bool m_kvPollingPaused = false;
    CWeightDriver* m_pKVDriver = nullptr;
    bool m_kvReread = false;
    CPrinterDriver* m_pPLDriver = nullptr;
    bool m_plReread = false;
    CPollThreads* m_pPollThreads = nullptr;
    std::int32_t m_plFlagsRead = 0;  // the flags of the last printer reading, error or not
    void CreatePollThreads();      // initialisation, before anything is connected
    void ConnectPLDriver();
    void ConnectKVDriver();
    void StartPollThreads();       // printer thread, and the weight thread with a binding
    void DeletePollThreads();      // weight thread, then printer thread, joined; then deleted
    void FreeDrivers();            // weight-module library and binding, then the printer's
    void PollKV();
    void UpdatePLStatus(int notify);
    void ExecKVCommand();          // the stored KVCommand; result into m_commandResult
    void ExecPLCommand();          // the stored PLCommand; result into m_commandResult
    void PushPLSettings();

    // Customer display:
    // (defined in CDispatcherDisplay.cpp)
    CByerDisplay* m_pDisplay = nullptr;
    bool CreateDisplay();          // false when the display object cannot be created
    void DeleteDisplay();
    int UpdateDisplay(bool relayout);  // 1, or 22 when a text or bitmap was not shown
    int ShowWarmUpStep(int step);
    void ShowByerWindow(bool show);
    void MarkFullRedraw();
    void PaintDisplay();           // WM_PAINT of the dispatcher window
    bool DisplayShowsDash() const; // any of weight/quantity, price, cost, tare shows "---"

private:
    void Apply(std::uint32_t type, const void* record);
    void ApplyControl(std::uint32_t command);
    std::int32_t GetWeighingState(void* record);
    // The factory defaults (record type 14; also loaded once by the initialisation).
    void LoadDefaults();
};
