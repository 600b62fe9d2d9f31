// The simulator panel: a modeless dialog over the simulated module's shared state. Every
// change a person makes goes into the state at once; a timer shows what the module reports.
#include "SimulatorPanel.h"

#include <charconv>
#include <cstdlib>
#include <memory>

#include "SimulatedScale.h"
#include "SimulatorPanelPlace.h"

#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/library.h"
#include "platform/text.h"
#include "platform/window.h"

namespace standins::weighing {

using namespace platform;

namespace {

constexpr UINT_PTR kRefreshTimer = 1;
// Four refreshes a second, so a change made through the control shows up in the panel within about
// a quarter of a second.
constexpr UINT kRefreshMs = 250;
constexpr int kMargin = 8;

// Unset, empty and exactly "0" mean no; any other text, "00" or "no" included, asks for the panel.
bool PanelAsked() {
    const char* value = std::getenv("SCALE_SIMULATOR_PANEL");
    return value && *value && std::string(value) != "0";
}

// Hands a key function to the keyboard stand-in; false when its keyboard is not started.
bool PressScaleKey(int function) {
    HMODULE keyboard = LoadLibrary("Klavrin.dll");
    if (!keyboard) return false;
    auto press = GetProc<int (*)(int)>(keyboard, "KlavrinSim_Press");
    // The function pointer is good only while the library is loaded, so the call and its result
    // come before FreeLibrary. A missing export and a result of 0 or less both count as not
    // pressed.
    const bool pressed = press && press(function) > 0;
    FreeLibrary(keyboard);
    return pressed;
}

// A weight with three decimals and a point, whatever the locale.
std::string Kilograms(double value) {
    // Fixed notation of a huge double needs far more than 32 characters; to_chars then reports an
    // error and the caller gets "?" rather than a cut number.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// Changes one bit and leaves the others, so forced status bits that have no check box survive a
// click in the panel.
void SetBit(std::uint32_t& word, int bit, bool on) {
    if (on) word |= 1u << bit;
    else word &= ~(1u << bit);
}

// The dialog keeps no copy of the module's state: handlers write to SimulatedScale through Change,
// and Refresh reads it back. Only the last note and the text on display are its own.
class PanelDialog final : public Dialog {
public:
    PanelDialog() : Dialog(kPanelDialog) {}

    // Null until OnInitDialog has run, so it is usable only after Create has succeeded.
    SimulatorPanelPlace* Place() { return place_.get(); }

protected:
    BOOL OnInitDialog() override {
        const ModuleState state = SimulatedScale::Instance().State();
        SetDlgItemText(kPanelLoad, Kilograms(state.load));
        CheckDlgButton(kPanelStable, state.stable ? BST_CHECKED : BST_UNCHECKED);
        // The shift and mask leave 0 or 1, which are the values of BST_UNCHECKED and BST_CHECKED.
        CheckDlgButton(kPanelOverload, (state.forcedStatus >> kBitOverload) & 1);
        CheckDlgButton(kPanelZeroFault, (state.forcedStatus >> kBitZeroFault) & 1);
        CheckDlgButton(kPanelMeasureFault, (state.forcedStatus >> kBitMeasureFault) & 1);
        // Inverted: the box says silent, the state says answering. TakeChecks turns it back the
        // same way.
        CheckDlgButton(kPanelSilent, state.answering ? BST_UNCHECKED : BST_CHECKED);
        Refresh();
        SetTimer(GetSafeHwnd(), kRefreshTimer, kRefreshMs);
        place_ = std::make_unique<SimulatorPanelPlace>(GetSafeHwnd(), kPanelTitle, kPanelFold, kPanelTitleHeight);
        return FALSE;   // the host's window keeps the keyboard
    }

    BOOL OnMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT*) override {
        if (msg == WM_TIMER && wParam == kRefreshTimer) {
            Refresh();
            return TRUE;
        }
        if (msg == WM_COMMAND) return Command(LOWORD(wParam), HIWORD(wParam));
        return FALSE;
    }

private:
    BOOL Command(int id, WORD code) {
        // The edit field reports EN_CHANGE, not BN_CLICKED, so it has to be handled before the
        // next test drops every other notification.
        if (id == kPanelLoad && code == EN_CHANGE) return LoadTyped();
        if (code != BN_CLICKED) return FALSE;
        switch (id) {
            case kPanelStable:
            case kPanelOverload:
            case kPanelZeroFault:
            case kPanelMeasureFault:
            case kPanelSilent: return TakeChecks();
            case kPanelKeyZero: return Press(1);
            case kPanelKeyTare: return Press(2);
            case kPanelKeyFeed: return Press(4);
            case kPanelKeyPrint: return Press(5);
            case kPanelFold:
                place_->ToggleFold();
                return TRUE;
            default: return FALSE;
        }
    }

    // Runs at every edit, not at the end of typing. While the text is no number, as when the field
    // is empty or holds only "-", the module keeps the last valid load and the note says so.
    BOOL LoadTyped() {
        double load = 0;
        if (!SimulatorPanel::ParseLoad(GetDlgItemText(kPanelLoad), &load)) {
            note_ = "Груз: не число"_cp1251;
        } else {
            note_.clear();
            Change([load](ModuleState& s) { s.load = load; });
        }
        Refresh();
        return TRUE;
    }

    // Reads all five boxes whichever was clicked, so the boxes decide these fields and overwrite
    // values set elsewhere since the panel opened.
    BOOL TakeChecks() {
        const bool stable = IsDlgButtonChecked(kPanelStable) == BST_CHECKED;
        const bool overload = IsDlgButtonChecked(kPanelOverload) == BST_CHECKED;
        const bool zeroFault = IsDlgButtonChecked(kPanelZeroFault) == BST_CHECKED;
        const bool measureFault = IsDlgButtonChecked(kPanelMeasureFault) == BST_CHECKED;
        const bool silent = IsDlgButtonChecked(kPanelSilent) == BST_CHECKED;
        Change([&](ModuleState& s) {
            s.stable = stable;
            s.answering = !silent;
            SetBit(s.forcedStatus, kBitOverload, overload);
            SetBit(s.forcedStatus, kBitZeroFault, zeroFault);
            SetBit(s.forcedStatus, kBitMeasureFault, measureFault);
        });
        Refresh();
        return TRUE;
    }

    BOOL Press(int function) {
        note_ = PressScaleKey(function) ? std::string() : std::string("Клавиатура не запущена"_cp1251);
        Refresh();
        return TRUE;
    }

    // The change works on a copy; nothing reaches the module until SetState hands the whole state
    // back.
    template <class F>
    static void Change(F&& change) {
        SimulatedScale& scale = SimulatedScale::Instance();
        ModuleState state = scale.State();
        change(state);
        scale.SetState(state);
    }

    void Refresh() {
        std::string text = SimulatorPanel::ReadingsText(SimulatedScale::Instance().State());
        if (!note_.empty()) text += "\n" + note_;
        // The timer calls this constantly; comparing first means the control is rewritten only
        // when its text differs.
        if (text != shown_) {
            SetDlgItemText(kPanelReadings, text);
            shown_ = text;
        }
    }

    std::string note_;    // the last complaint (a load that is no number, a key not taken)
    std::string shown_;
    std::unique_ptr<SimulatorPanelPlace> place_;
};

// The open panel. Not a static object: it must go with the last control, while the GUI
// still runs, never after it at the end of the process.
PanelDialog*& Panel() {
    static PanelDialog* panel = nullptr;
    return panel;
}

}  // namespace

void SimulatorPanel::OpenWhenAsked() {
    if (PanelAsked()) Open();
}

// Returns the open panel if there is one, so repeated calls never make a second. Null means the
// application is not initialised, the caller is not on the GUI thread, or the dialog could not be
// created.
HWND SimulatorPanel::Open() {
    if (Panel()) return Panel()->GetSafeHwnd();
    if (!IsApplicationInitialised() || !IsGuiThread()) return nullptr;
    auto panel = std::make_unique<PanelDialog>();
    if (!panel->Create(nullptr)) return nullptr;
    const HWND hwnd = panel->GetSafeHwnd();
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    const int width = rect.right - rect.left;
    // First at the right edge, its controls 40 pixels down, its title bar above them.
    panel->Place()->Restore({GetSystemMetrics(SM_CXSCREEN) - width - kMargin, kMargin * 5 - kPanelTitleHeight});
    // A person reaches it over the host's full-screen windows.
    SetWindowTopMost(hwnd, TRUE);
    // Shown without activation, which goes with the FALSE from OnInitDialog: the host's window
    // stays active.
    platform::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // Ownership passes to the static pointer only here; a failed Create above leaves it null and
    // the unique_ptr deletes the dialog. Close does the deleting from now on.
    Panel() = panel.release();
    return hwnd;
}

// Does nothing without a panel. The timer is stopped while its window still exists, and the
// pointer is cleared so that Open can make a new panel.
void SimulatorPanel::Close() {
    if (!Panel()) return;
    KillTimer(Panel()->GetSafeHwnd(), kRefreshTimer);
    delete Panel();
    Panel() = nullptr;
}

HWND SimulatorPanel::Window() { return Panel() ? Panel()->GetSafeHwnd() : nullptr; }

std::string SimulatorPanel::ReadingsText(const ModuleState& state) {
    // Zero and tare both come off the load: load 1.5, zero 0.1 and tare 0.4 show a net weight of
    // 1.000.
    const double net = state.load - state.zero - state.tare;
    const LONG status = SimulatedScale::StatusWord(state);
    std::string bits;
    // Lists the numbers of the set bits, lowest first: with bits 0 and 2 set the text is "0 2".
    // Bits above kBitAboveMax are not shown.
    for (int bit = 0; bit <= kBitAboveMax; ++bit)
        if ((status >> bit) & 1) {
            if (!bits.empty()) bits += ' ';
            bits += std::to_string(bit);
        }
    std::string text = std::string("Нетто "_cp1251) + Kilograms(net) + std::string(", тара "_cp1251) +
                       Kilograms(state.tare) + "\n";
    text += std::string("Порт "_cp1251) + std::to_string(state.port) + std::string(", скорость "_cp1251) +
            std::to_string(state.rate) + ": " +
            std::string(state.connected ? "связь есть"_cp1251 : "нет связи"_cp1251) + "\n";
    text += std::string("Биты состояния: "_cp1251) + (bits.empty() ? "-" : bits);
    return text;
}

// Writes to load only on success, so a refused text leaves the caller's value alone. " 1,250 "
// gives 1.25.
bool SimulatorPanel::ParseLoad(const std::string& text, double* load) {
    // Blanks around the number are allowed; the decimal mark may be a comma.
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    std::string number = text.substr(first, last - first + 1);
    // from_chars takes only a point, whatever the locale. A second mark is still refused:
    // "1,234,5" becomes "1.234.5" and parsing stops before the end.
    for (char& c : number)
        if (c == ',') c = '.';
    double value = 0;
    const char* end = number.data() + number.size();
    auto [stop, error] = std::from_chars(number.data(), end, value);
    // The whole text must be used up, so "12kg" fails. The limits are exclusive: 999999 passes,
    // 1000000 does not. Written as a negated range, the test also refuses "nan", which from_chars
    // accepts but for which both comparisons are false.
    if (error != std::errc() || stop != end || !(value > -1e6 && value < 1e6)) return false;
    *load = value;
    return true;
}

}  // namespace standins::weighing
