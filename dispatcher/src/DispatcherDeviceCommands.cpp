// The host's weight-module and printer commands (record types 3 and 11) and the transfer of
// the printer settings with the live values (record type 12).
#include <algorithm>

#include "DriverLockScope.h"
#include "dispatcher/CDispatcher.h"
#include "dispatcher/CPollThreads.h"
#include "dispatcher/CPrinterDriver.h"
#include "dispatcher/CWeightDriver.h"
#include "platform/clock.h"
#include "platform/text.h"

using namespace dispatcher;

namespace {

// Once the driver check has passed, commands 1 to 3 call the weight module under the driver lock,
// while 4 to 7 are served from the dispatcher's own members. 0 and unlisted numbers do nothing.
enum KVHostCommand : std::uint32_t {
    kKVCmdNothing = 0,
    kKVCmdZero = 1,
    kKVCmdTare = 2,
    kKVCmdPresetTare = 3,
    kKVCmdPausePolling = 4,
    kKVCmdResumePolling = 5,
    kKVCmdIdentifier = 6,
    kKVCmdAuxiliary = 7,
};

// The result of each weight-module command whose device call failed.
constexpr std::int32_t kKVZeroFailed = 1;
// Tare and preset tare both report this value; the host tells them apart by the command it sent.
constexpr std::int32_t kKVTareFailed = 2;

// These are the host's numbers, not the codes sent to the printer manager: kPLParameter4 is
// command 9 here and ends in SetParameter4, which sends code 4.
enum PLHostCommand : std::uint32_t {
    kPLNothing = 0,
    kPLPrint = 1,
    kPLCommand2 = 2,
    kPLCommand3 = 3,
    kPLBuffer16 = 4,
    kPLBuffer17 = 5,
    kPLParameter12 = 6,
    kPLParameter15 = 7,
    kPLParameter14 = 8,
    kPLParameter4 = 9,
};

// Print hands this answer to the host unchanged instead of turning it into 8.
constexpr std::int32_t kPrinterPassThrough = -20;
// Keeps the printer's extra results apart from the fixed codes: an extra result of 5 is reported
// as 105, while a plain 5 means that SetParameter15 failed.
constexpr std::int32_t kExtraResultOffset = 100;

// The readiness bit a printer command needs, or 0.
std::uint32_t NeededReadiness(std::uint32_t command) {
    // The buffer and parameter commands fall to the default. With 0 they skip both the readiness
    // check and the later query for an extra result.
    switch (command) {
        case kPLPrint: return kReadyPrintAllowed;
        case kPLCommand2: return kReadyPrinter;
        case kPLCommand3: return kReadyCommand3;
        default: return 0;
    }
}

// Host printer command 1: print, then finish the label.
std::int32_t Print(CPrinterDriver& pl) {
    // FinishPrint runs only after Print answered 0. The host can tell the step that failed: 8 for
    // the print, 9 for the finish.
    const int answer = pl.Print();
    if (answer == kPrinterPassThrough) return kPrinterPassThrough;
    if (answer != 0) return 8;
    return pl.FinishPrint() != 0 ? 9 : 0;
}

// Codes of the printer settings in the order they are sent.
void SendSettings(CPrinterDriver& pl, const PLSettings& s) {
    // The number in a text field's name does not follow its code: text1 goes out as 42, text6 as
    // 46. Keep each pair together when editing.
    pl.SendInt(39, s.value39);
    pl.SendInt(38, s.value38);
    pl.SendInt(37, s.value37);
    pl.SendInt(36, s.value36);
    pl.SendInt(35, s.value35);
    pl.SendBytes(52, s.value52);
    pl.SendText(45, s.text0);
    pl.SendText(42, s.text1);
    pl.SendText(46, s.text6);
    pl.SendText(44, s.text3);
    pl.SendText(43, s.text2);
    pl.SendText(47, s.text4);
    pl.SendInt(40, s.value40);
}

// Only fills the record and sends nothing. 5 March 2024 at 7:08:09 gives "05.03.24" and
// "07:08:09", the year being cut to two digits.
void StampDateAndTime(PLSettings& s) {
    const platform::LocalTime now = platform::GetLocalTime();
    platform::Str16CopyToSlot(s.cleared, u"");
    platform::Str16FormatToSlot(s.date, u"%02u.%02u.%02u", static_cast<unsigned>(now.day),
                                static_cast<unsigned>(now.month), static_cast<unsigned>(now.year % 100));
    platform::Str16FormatToSlot(s.time, u"%02u:%02u:%02u", static_cast<unsigned>(now.hour),
                                static_cast<unsigned>(now.minute), static_cast<unsigned>(now.second));
}

}  // namespace

// m_commandResult is written only for a failure or a requested value. A successful zero or tare, a
// pause and an unknown command leave it as it was on entry.
void CDispatcher::ExecKVCommand() {
    if (!m_pKVDriver || m_state.kvState == kDeviceNotConnected) {
        m_commandResult = kDeviceNoBinding;
        return;
    }
    // These cases return before the lock is requested, so they never wait for a poll thread that
    // is busy with the device.
    switch (m_kvCommand.command) {
        // While this is set PollKV returns at once, leaving the last weight, tare and status in
        // m_state.
        case kKVCmdPausePolling: m_kvPollingPaused = true; return;
        case kKVCmdResumePolling: m_kvPollingPaused = false; return;
        case kKVCmdIdentifier: m_commandResult = static_cast<std::int32_t>(m_deviceIdentifier); return;
        case kKVCmdAuxiliary: m_commandResult = m_auxiliaryValue; return;
        case kKVCmdZero: case kKVCmdTare: case kKVCmdPresetTare: break;
        default: return;
    }
    DriverLockScope lock(m_pPollThreads);
    if (!lock.Held()) return;
    CWeightDriver& kv = *m_pKVDriver;
    switch (m_kvCommand.command) {
        case kKVCmdZero:
            if (kv.Zero() != 0) m_commandResult = kKVZeroFailed;
            break;
        case kKVCmdTare:
            if (kv.Tare() != 0) m_commandResult = kKVTareFailed;
            break;
        case kKVCmdPresetTare:
            // The value has to be handed over before PresetTare is issued. The result depends on
            // the answer to the second call alone.
            kv.SetPresetTare(m_kvCommand.parameter);
            if (kv.PresetTare() != 0) m_commandResult = kKVTareFailed;
            break;
        default: break;
    }
}

// Each nonzero device answer is replaced by a code of the command, so Command9 failing with any
// value yields 2. An unlisted command calls no device operation and ends with result 0.
void CDispatcher::ExecPLCommand() {
    if (!m_pPLDriver || m_state.plState == kDeviceNotConnected) {
        m_commandResult = kDeviceNoBinding;
        return;
    }
    const std::uint32_t command = m_plCommand.command;
    if (command == kPLNothing) return;
    const std::uint32_t needed = NeededReadiness(command);
    // Judged by the bits DeriveReadiness last computed, without asking the printer. A refusal
    // shows in plState and leaves m_commandResult alone.
    if (needed != 0 && (m_state.readiness & needed) == 0) {
        // The maximum keeps a higher state that is already set.
        m_state.plState = std::max<std::uint32_t>(m_state.plState, kDevicePLNotReady);
        return;
    }
    DriverLockScope lock(m_pPollThreads);
    if (!lock.Held()) return;
    CPrinterDriver& pl = *m_pPLDriver;
    std::int32_t result = 0;
    switch (command) {
        case kPLPrint: result = Print(pl); break;
        case kPLCommand2: result = pl.Command9() != 0 ? 2 : 0; break;
        case kPLCommand3: result = pl.Command11() != 0 ? 3 : 0; break;
        case kPLBuffer16: result = pl.SendBuffer16(m_plCommand.buffer) != 0 ? 82 : 0; break;
        case kPLBuffer17:
            result = pl.SendBuffer17(m_plCommand.buffer) != 0 ? 81 : 0;
            // DeriveReadiness carries this bit over when it rebuilds the others, so it keeps
            // telling how the last kPLBuffer17 ended.
            if (result == 0)
                m_state.readiness |= kReadyLastCommand5;
            else
                m_state.readiness &= ~kReadyLastCommand5;
            break;
        case kPLParameter12: result = pl.SetParameter12(m_plCommand.parameter) != 0 ? 4 : 0; break;
        case kPLParameter15: result = pl.SetParameter15(m_plCommand.parameter) != 0 ? 5 : 0; break;
        case kPLParameter14: result = pl.SetParameter14(m_plCommand.parameter) != 0 ? 6 : 0; break;
        case kPLParameter4: result = pl.SetParameter4(m_plCommand.parameter) != 0 ? 7 : 0; break;
        default: break;
    }
    // Asked only for commands 1 to 3 and only after success, so an extra result cannot replace the
    // command's own failure code.
    if (result == 0 && needed != 0) {
        std::int32_t extra = 0;
        pl.GetExtraResult(extra);
        if (extra != 0) result = extra + kExtraResultOffset;
    }
    m_commandResult = result;
}

void CDispatcher::PushPLSettings() {
    if (!m_pPLDriver) return;
    DriverLockScope lock(m_pPollThreads);
    if (!lock.Held()) return;
    CPrinterDriver& pl = *m_pPLDriver;
    SendSettings(pl, m_plSettings);
    StampDateAndTime(m_plSettings);

    // Any value other than 1 counts as weighed goods.
    const bool pieceGoods = m_goods.pieceGoods == 1;
    m_plSettings.pieceMode = pieceGoods ? 1 : 0;
    m_plSettings.weightOrQuantity = pieceGoods ? static_cast<double>(m_goods.quantity) : m_state.weight;
    m_plSettings.tare = pieceGoods ? 0 : m_state.tare;
    m_plSettings.price = m_goods.price;
    m_plSettings.cost = m_state.cost;

    // The inverse of pieceMode: piece goods store 1 in the record but send 0.
    pl.SendInt(34, pieceGoods ? 0 : 1);
    pl.SendDouble(50, m_plSettings.price);
    pl.SendDouble(51, m_plSettings.weightOrQuantity);
    pl.SendDouble(48, m_plSettings.cost);
    pl.SendDouble(49, m_plSettings.tare);
}
