// The status line with its four error slots, the self-service message line, the printer's
// status texts, the event-log wrapper, the error-box switch and posting to the main window.
// Database and core errors are never shown in boxes: they go into an error slot and onto the
// status line.
#include <gol/CGOL.h>
#include <devices/CZRDriver.h>
#include <platform/window.h>
#include <storage/dbmodule.h>
#include <uikit/ReportErrorCode.h>

#include "core/CZRScaleCore.h"
#include "core/MainWindowMessages.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr platform::COLORREF kRed = 0x0000FF;
constexpr platform::COLORREF kYellow = 0x00FFFF;
constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kBlack = 0;
constexpr platform::UINT kStrError = 700;       // "Ошибка!"
constexpr platform::UINT kStrErrorCaps = 14;    // "ОШИБКА!"
constexpr platform::UINT kStrWithCode = 84;     // "%s (Код %1u)"
constexpr unsigned kEventExternalError = 21;
constexpr int kRoleField = 2;
// The printer's result codes 42 to 50 have the messages 730 to 738.
constexpr platform::UINT kStrFirstPrinterMessage = 730;

}  // namespace

void CZRScaleCore::ShowError(const char* text, int code, int slot) {
    std::string message = CoreString(kStrError);
    bool stored = slot >= 0 && slot < kErrorSlots;
    if (code != 0) {
        if (text) message = text;
        if (stored) {
            m_nErrorCode[slot] = code;
            m_sErrorText[slot].Assign(message.c_str());
        }
    } else {
        // Code 0 shows a slot again.
        if (!stored || m_sErrorText[slot].IsEmpty()) return;
        message = m_sErrorText[slot].c_str();
        code = m_nErrorCode[slot];
        if (code == 0) {
            if (!m_bSelfService) SetStatusLine(message.c_str(), kRed, kYellow);
            return;
        }
    }
    // Administrators (and everybody before the first login) see the code.
    int role = 0;
    m_Operator.GetInt(&role, kRoleField);
    if (role == 0) message = FillUnsigned(FillText(CoreString(kStrWithCode), message), static_cast<unsigned>(code));
    if (!message.empty() && !m_bSelfService) SetStatusLine(message.c_str(), kWhite, kRed);
}

// A plain message (code 0) on the line and in the slot; an empty text clears both.
void CZRScaleCore::ClearError(const char* text, int slot) {
    if (!text) return;
    if (!m_bSelfService) SetStatusLine(text, kRed, kYellow);
    if (slot >= 0 && slot < kErrorSlots) {
        m_nErrorCode[slot] = 0;
        m_sErrorText[slot].Assign(text);
    }
}

void CZRScaleCore::SetStatusLine(const char* text, platform::COLORREF colour1, platform::COLORREF colour2) {
    CGOL* gol = CGOL::Main();
    std::uint16_t line = ObjectId(txtStatusLine);
    if (m_bSelfService || !gol || line == 0) return;
    if (text && *text) {
        SetColours(txtStatusLine, colour1, colour2);
        gol->SetText(line, text);
        gol->SetShow(line, TRUE);
    } else {
        gol->SetText(line, "");
        gol->SetShow(line, FALSE);
    }
}

void CZRScaleCore::SetSelfServiceLine(const char* text, platform::COLORREF colour1, platform::COLORREF colour2) {
    CGOL* gol = CGOL::Main();
    std::uint16_t line = ObjectId(txtSelfServiceLine);
    if (!m_bSelfService || !gol || line == 0) return;
    if (text) {
        SetColours(txtSelfServiceLine, colour1, colour2);
        gol->SetText(line, text);
    } else {
        SetColours(txtSelfServiceLine, kWhite, kBlack);
        gol->SetText(line, "");
    }
}

int CZRScaleCore::PrinterStatusText(int printerCode, GOLString* target) {
    bool known = printerCode >= DRV_PRINTER_FIRST && printerCode <= DRV_PRINTER_LAST;
    std::string message;
    if (known) message = CoreString(kStrFirstPrinterMessage + static_cast<platform::UINT>(printerCode - DRV_PRINTER_FIRST));
    if (target) target->Assign(message.c_str());
    return known ? printerCode : 0;
}

void CZRScaleCore::SetColours(int index, platform::COLORREF colour1, platform::COLORREF colour2) {
    CGOL* gol = CGOL::Main();
    std::uint16_t id = ObjectId(index);
    if (index == 0 || id == 0 || !gol) return;
    gol->SetColor(id, colour1);
    gol->SetBackColor(id, colour2);
}

void CZRScaleCore::LogExternalError(unsigned code) {
    if (code != 0) Log(kEventExternalError, 0, 0, 0, code, CoreString(kStrErrorCaps).c_str());
}

void CZRScaleCore::Log(unsigned event, unsigned long product, unsigned long number, unsigned long label,
                       unsigned long error, const char* text) {
    m_Log.Write(event, product, number, label, error, m_dWeight, m_dTare, text, m_sDate.c_str(), m_sTime.c_str());
}

platform::BOOL CZRScaleCore::PostToMainWindow(platform::UINT message, platform::WPARAM wParam,
                                              platform::LPARAM lParam) {
    if (!g_hMainWindow) return FALSE;
    return platform::PostMessage(g_hMainWindow, message, wParam, lParam);
}

// The GOL layer's, the database module's and the driver's flags change at once; the
// manager's follows when the posted command is taken.
void CZRScaleCore::SetAdminMode(platform::BOOL administrator) {
    if (CGOL* gol = CGOL::Main()) gol->m_bShowErrorBoxes = administrator;
    DbSetShowErrors(administrator);
    PostToMainWindow(WM_SCALE_COMMAND, ZR_COMMAND_ERROR_BOXES, administrator);
    if (m_pDriver) m_pDriver->SetShowErrors(administrator);
}
