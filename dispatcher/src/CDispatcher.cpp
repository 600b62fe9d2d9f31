// CDispatcher: creation, initialisation and stop, the window and its messages, the refresh
// that rounds the values and computes the cost, the warm-up self-test, showing the display
// and the record traffic of the two exported functions.
#include "dispatcher/CDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/rounddecimals.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;
using namespace platform;

namespace {

// The dispatcher the exports use; null while none may be used.
CDispatcher* g_published = nullptr;

// Copies exactly sizeof stored bytes and checks nothing, so the caller must already have refused a
// null or shorter record. Going through memcpy lets the host's buffer have any alignment.
template <class Record>
void CopyIn(Record& stored, const void* record) {
    std::memcpy(&stored, record, sizeof stored);
}

// The reverse of CopyIn, with the same condition: Get compares the length with RecordLength before
// the host's buffer is written.
template <class Record>
void CopyOut(void* record, const Record& stored) {
    std::memcpy(record, &stored, sizeof stored);
}

// Reads the whole DispatcherControl, not just its command field, so Set tests the pointer and the
// length before calling it.
std::uint32_t ControlCommandOf(const void* record) {
    DispatcherControl control;
    CopyIn(control, record);
    return control.command;
}

// The customer display's window as the screen can hold it: no wider than the screen (its
// whole layout, and the bitmap behind it, grows with the width) and placed within the display
// server's 16-bit coordinates. A host's value beyond that is bounded, with a log line.
void BoundDisplayWindow(DisplaySettings& settings) {
    // The largest signed 16-bit value; both coordinates are held between -32767 and 32767.
    constexpr std::int32_t kMaxCoordinate = 32767;
    const DisplaySettings asGiven = settings;
    // The inner max keeps the limit at 1 or more when the screen width is 0. On a screen 1920 wide
    // a width of 5000 becomes 1920, while 800 stays as it is.
    settings.windowWidth = std::min(settings.windowWidth, std::max(settings.screenWidth, 1));
    settings.windowLeft = std::clamp(settings.windowLeft, -kMaxCoordinate, kMaxCoordinate);
    settings.windowTop = std::clamp(settings.windowTop, -kMaxCoordinate, kMaxCoordinate);
    if (settings.windowWidth != asGiven.windowWidth || settings.windowLeft != asGiven.windowLeft ||
        settings.windowTop != asGiven.windowTop)
        std::fprintf(stderr, "LumeraDispatcher: display window %d, %d, width %d is beyond the %d x %d screen; bounded\n",
                     asGiven.windowLeft, asGiven.windowTop, asGiven.windowWidth, settings.screenWidth,
                     settings.screenHeight);
}

std::uint32_t PeriodOf(const void* record) {
    PollPeriod period;
    CopyIn(period, record);
    return period.periodMs;
}

}  // namespace

// Fills the text slots with defaults. The loop walks from interfaceVersion through kInfoTextSlots
// consecutive slots and starts at 1 to keep the version just written, so those slots must stay
// next to each other in the record.
CDispatcher::CDispatcher() {
    Str16CopyToSlot(m_texts.owner, kDefaultOwner);
    Str16CopyToSlot(m_info.interfaceVersion, kInterfaceVersion);
    TextSlot* slots = &m_info.interfaceVersion;
    for (std::size_t i = 1; i < kInfoTextSlots; ++i) {
        Str16CopyToSlot(slots[i], kUnknownText);
    }
}

CDispatcher::~CDispatcher() {
    // The published pointer never outlives its dispatcher.
    if (g_published == this) {
        g_published = nullptr;
    }
}

// Null until a Create succeeds and again after the published dispatcher stops or is destroyed, so
// a caller has to test the result.
CDispatcher* CDispatcher::Published() {
    return g_published;
}

// Publishes the dispatcher only once its window exists. WindowProc finds its object through
// g_published and compares m_hWnd, so messages that arrive while the window is still being created
// get default handling.
int CDispatcher::Create(HMODULE instance) {
    // Popup style only: created hidden, at 0, 0 with no size, no title.
    m_hWnd = CreatePopupWindow(RECT{}, &CDispatcher::WindowProc, 0);
    if (m_hWnd == nullptr) {
        return 0;
    }
    m_hInstance = instance;
    g_published = this;
    return 1;
}

// Brings the parts up in the order they depend on each other: the display before anything
// refreshes it, both devices marked as not connected before the drivers are tried, and the poll
// threads started last, when drivers and display are in place. A repeated call returns 1 and
// changes nothing.
int CDispatcher::Init() {
    if (IsInitialised()) {
        return 1;
    }
    if (!CreateDisplay()) {
        return 0;
    }
    m_state.kvState = kDeviceNotConnected;
    m_state.plState = kDeviceNotConnected;
    CreatePollThreads();
    // Takes the same path as a host call, so the defaults load only if IsInitialised already holds
    // here; Set also refreshes afterwards.
    Set(kTypeLoadDispatcherDefaults, 0, nullptr);
    ConnectPLDriver();
    ConnectKVDriver();
    ShowDisplay(true);
    StartPollThreads();
    return 1;
}

// Takes the parts down in reverse: timers and poll threads go before the display and the drivers.
void CDispatcher::Stop() {
    SetKVTimer(0);
    SetPLTimer(0);
    if (m_hWnd != nullptr) {
        KillTimer(m_hWnd, kTimerOld);
        KillTimer(m_hWnd, kTimerRedraw);
    }
    DeletePollThreads();
    DeleteDisplay();
    FreeDrivers();
    // Withdrawn before the window is destroyed, so the messages sent during destruction no longer
    // reach this object through WindowProc.
    if (g_published == this) {
        g_published = nullptr;
    }
    if (m_hWnd != nullptr) {
        if (IsWindow(m_hWnd)) {
            DestroyWindow(m_hWnd);
        }
        m_hWnd = nullptr;
    }
}

void CDispatcher::ShowDisplay(bool show) {
    ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
    ShowByerWindow(show);
    MarkFullRedraw();
    Refresh();
}

// Begins the self-test at step 0. The warm-up code is entered only when no other error is present,
// so an existing error stays visible. The redraw timer then drives the test: each tick runs
// Refresh, which advances one step. When started through Set, the first step is drawn at once by
// the Refresh that follows Apply.
void CDispatcher::StartWarmUp() {
    m_warmUp = true;
    if (m_state.error == kErrorNone) {
        m_state.error = kErrorWarmUp;
    }
    SetTimer(m_hWnd, kTimerRedraw, kWarmUpStepMs);
    WarmUpStep(true);
}

// Removes only the warm-up code, leaving an error raised in the meantime, and sets the same timer
// id back to the normal redraw period.
void CDispatcher::StopWarmUp() {
    m_warmUp = false;
    if (m_state.error == kErrorWarmUp) {
        m_state.error = kErrorNone;
    }
    SetTimer(m_hWnd, kTimerRedraw, kFullRedrawMs);
}

// With reset it only rewinds the counter; otherwise it shows the current step and moves on. The
// last step is shown and ends the self-test in the same call, so its pattern stays until the next
// refresh. An error code of 2 or more ends the test early.
void CDispatcher::WarmUpStep(bool reset) {
    if (reset) {
        m_warmUpCounter = 0;
        return;
    }
    if (m_state.error < 2) {
        const int step = m_warmUpCounter;
        if (step <= kLastWarmUpStep) {
            ShowWarmUpStep(step);
            if (step == kLastWarmUpStep) {
                StopWarmUp();
            }
        }
    } else {
        m_warmUpCounter = kLastWarmUpStep + 1;
        StopWarmUp();
    }
    ++m_warmUpCounter;
}

void CDispatcher::Refresh() {
    if (!IsInitialised()) {
        return;
    }
    RoundDecimals(&m_goods.price, m_settings.priceDecimals);
    RoundDecimals(&m_state.weight, m_texts.weightDecimals);
    const double amount = m_goods.pieceGoods == 1 ? static_cast<double>(m_goods.quantity)
                                                  : m_state.weight;
    m_state.cost = m_goods.price * amount;
    RoundDecimals(&m_state.cost, m_settings.priceDecimals);
    // The layout measures the boxes for the texts' weight decimals, separators and fonts as
    // well as for the settings: new texts lay the display out again too.
    const bool relayout = std::memcmp(&m_settings, &m_laidOutSettings, sizeof m_settings) != 0 ||
                          std::memcmp(&m_texts, &m_laidOutTexts, sizeof m_texts) != 0;
    UpdateDisplay(relayout);
    if (relayout) {
        m_laidOutSettings = m_settings;
        m_laidOutTexts = m_texts;
    }
    if (m_warmUp) {
        WarmUpStep(false);
    }
}

// Handles both timer ticks and the device-change messages that WindowProc translates into event
// codes. Device changes are ignored during the self-test, but the redraw tick is not, since it
// advances the steps.
void CDispatcher::OnTimerEvent(unsigned event) {
    switch (event) {
    case kTimerRedraw:
        MarkFullRedraw();
        Refresh();
        break;
    case kEventKVChanged:
        if (m_warmUp || m_kvPollingPaused) {
            return;
        }
        m_kvReread = true;
        PollKV();
        Refresh();
        break;
    case kEventPLChanged:
        if (m_warmUp) {
            return;
        }
        m_plReread = true;
        UpdatePLStatus(1);
        Refresh();
        break;
    default:
        break;
    }
}

// Only messages for the published dispatcher's own window are acted on, and these still go on to
// DefWindowProc afterwards.
LRESULT CDispatcher::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ERASEBKGND) {
        return 1;  // both windows have no background brush: nothing is erased
    }
    CDispatcher* dispatcher = g_published;
    if (dispatcher != nullptr && hwnd == dispatcher->m_hWnd) {
        switch (msg) {
        case WM_PAINT:
            dispatcher->PaintDisplay();
            break;
        case WM_TIMER:
            dispatcher->OnTimerEvent(static_cast<unsigned>(wParam));
            break;
        case WM_DISPATCHER_KV_CHANGED:
            dispatcher->OnTimerEvent(kEventKVChanged);
            break;
        case WM_DISPATCHER_PL_CHANGED:
            dispatcher->OnTimerEvent(kEventPLChanged);
            break;
        default:
            break;
        }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void CDispatcher::NotifyHost(LPARAM what) {
    PostMessage(m_hNotifyTarget, WM_DISPATCHER_NOTIFY, 0, what);
}

// The old period tells whether there may be a timer to kill, so it is tested before being
// overwritten. Larger periods are cut to the maximum, and 0 stays 0.
void CDispatcher::SetKVTimer(std::uint32_t periodMs) {
    if (m_kvPollPeriod.periodMs != 0 && m_hWnd != nullptr) {
        KillTimer(m_hWnd, kTimerKVPoll);
    }
    m_kvPollPeriod.periodMs = periodMs < kMaxKVPollPeriodMs ? periodMs : kMaxKVPollPeriodMs;
}

void CDispatcher::SetPLTimer(std::uint32_t periodMs) {
    if (m_plPollPeriod.periodMs != 0 && m_hWnd != nullptr) {
        KillTimer(m_hWnd, kTimerPLPoll);
    }
    m_plPollPeriod.periodMs = periodMs < kMaxPLPollPeriodMs ? periodMs : kMaxPLPollPeriodMs;
}

std::int32_t CDispatcher::Get(std::uint32_t type, std::uint32_t length, void* record) {
    if (!IsInitialised()) {
        return kResultNotInitialised;
    }
    // Refresh would advance the self-test by a step, so reading records must not trigger it during
    // warm-up.
    if (!m_warmUp) {
        Refresh();
    }
    if (!GetTakesType(type)) return kResultBadType;
    if (record == nullptr) return kResultNullRecord;
    if (length != RecordLength(type)) return kResultBadLength;
    switch (type) {
    case kTypeKVPollPeriod: CopyOut(record, m_kvPollPeriod); break;
    case kTypeDisplaySettings: CopyOut(record, m_settings); break;
    case kTypeDisplayTexts: CopyOut(record, m_texts); break;
    case kTypeGoodsData: CopyOut(record, m_goods); break;
    case kTypeHostIndicators: CopyOut(record, m_indicators); break;
    case kTypeWeighingState: return GetWeighingState(record);
    case kTypeDispatcherInfo: CopyOut(record, m_info); break;
    case kTypePLSettings: CopyOut(record, m_plSettings); break;
    case kTypePLPollPeriod: CopyOut(record, m_plPollPeriod); break;
    default: break;
    }
    return kResultOk;
}

// During warm-up the host gets a copy with zero weight, tare and cost, while the measured values
// stay in m_state. Otherwise printing is disallowed unless the printer works, its last command 5
// succeeded and the display shows no dash; Get has just refreshed the display, so that test is
// current. The readiness bits are cleared in m_state itself, not only in the answer.
std::int32_t CDispatcher::GetWeighingState(void* record) {
    if (m_warmUp) {
        m_state.readiness &= ~(kReadyPrintAllowed | kReadyPrinter | kReadyCommand3);
        WeighingState synthesised = m_state;
        synthesised.weight = 0;
        synthesised.tare = 0;
        synthesised.cost = 0;
        CopyOut(record, synthesised);
        return kResultWarmUpState;
    }
    const bool lastPrintOk = m_state.plState == kDeviceWorking &&
                             (m_state.readiness & kReadyLastCommand5) != 0;
    if (!lastPrintOk || DisplayShowsDash()) {
        m_state.readiness &= ~kReadyPrintAllowed;
    }
    CopyOut(record, m_state);
    return kResultOk;
}

std::int32_t CDispatcher::Set(std::uint32_t type, std::uint32_t length, void* record) {
    if (!IsInitialised()) {
        if (type == kTypeNoOperation) {
            return kResultOk;
        }
        // The order of these tests matters: the command is read only after the pointer and length
        // have passed.
        const bool initRequest = type == kTypeDispatcherControl && record != nullptr &&
                                 length == sizeof(DispatcherControl) &&
                                 ControlCommandOf(record) == kControlInit;
        if (initRequest) {
            return Init() ? kResultOk : kResultNotInitialised;
        }
        return kResultNotInitialised;
    }
    // Cleared first, so a command that is not carried out hands 0 back to the host, not the
    // previous command's result.
    m_commandResult = 0;
    const std::int32_t code = CheckSetData(type, length, record);
    if (code != kResultOk) {
        return code;
    }
    // During the self-test a valid record is answered with kResultOk but not applied.
    if (!m_warmUp) {
        Apply(type, record);
    }
    Refresh();
    if (type == kTypeKVCommand) {
        // Writes back the result field alone; the rest of the host's record stays untouched.
        std::memcpy(static_cast<std::uint8_t*>(record) + offsetof(KVCommand, result),
                    &m_commandResult, sizeof m_commandResult);
    } else if (type == kTypePLCommand) {
        std::memcpy(static_cast<std::uint8_t*>(record) + offsetof(PLCommand, result),
                    &m_commandResult, sizeof m_commandResult);
    }
    return kResultOk;
}

// Stores or executes one record that Set has already checked; nothing is validated again here. The
// Refresh that follows in Set brings the change to the display.
void CDispatcher::Apply(std::uint32_t type, const void* record) {
    switch (type) {
    case kTypeDispatcherControl: ApplyControl(ControlCommandOf(record)); break;
    case kTypeClearDispatcherError: m_state.error = kErrorNone; break;
    case kTypeKVCommand:
        CopyIn(m_kvCommand, record);
        ExecKVCommand();
        break;
    case kTypeKVPollPeriod: SetKVTimer(PeriodOf(record)); break;
    case kTypeDisplaySettings:
        CopyIn(m_settings, record);
        // The real screen size replaces whatever the host sent, and must do so before
        // BoundDisplayWindow, which limits the width by it.
        m_settings.screenWidth = GetSystemMetrics(SM_CXSCREEN);
        m_settings.screenHeight = GetSystemMetrics(SM_CYSCREEN);
        BoundDisplayWindow(m_settings);
        break;
    case kTypeDisplayTexts: CopyIn(m_texts, record); break;
    case kTypeGoodsData:
        CopyIn(m_goods, record);
        // Scale and printer are consulted at once, so the Refresh in Set computes the cost for the
        // new goods from their latest state.
        m_kvReread = true;
        PollKV();
        UpdatePLStatus(0);
        break;
    case kTypeHostIndicators: CopyIn(m_indicators, record); break;
    case kTypePLCommand:
        CopyIn(m_plCommand, record);
        ExecPLCommand();
        break;
    case kTypePLSettings:
        CopyIn(m_plSettings, record);
        PushPLSettings();
        break;
    case kTypePLPollPeriod: SetPLTimer(PeriodOf(record)); break;
    case kTypeLoadDispatcherDefaults: LoadDefaults(); break;
    default: break;  // type 0
    }
}

void CDispatcher::ApplyControl(std::uint32_t command) {
    switch (command) {
    case kControlStartWarmUp: StartWarmUp(); break;
    case kControlShowDisplay: ShowDisplay(true); break;
    case kControlHideDisplay: ShowDisplay(false); break;
    // Set still calls Refresh after this, which relies on the IsInitialised test there and on the
    // null checks around the deleted display.
    case kControlStop: Stop(); break;
    default: break;  // 0 (already initialised) and 5
    }
}
