// Label formats: which template the label control holds, the list of formats on the system
// screen, and loading a template file into the control only when it changed.
#include <gol/CGOL.h>
#include <devices/CZRDriver.h>
#include <platform/files.h>
#include <storage/dbmodule.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreStatusObjects.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr int kKeyLabelFormat = 213;
constexpr int kLabelKeyField = 0;
constexpr int kLabelNameField = 1;
constexpr int kLabelHiddenField = 2;
constexpr int kLabelFileField = 21;

constexpr int kErrNoCurrentFormat = 5025;
constexpr int kErrFormatNotLoaded = 5026;
constexpr platform::UINT kStrLabelFormatError = 723;  // "Ошибка при чтении формата этикетки!"

constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kGreen = 0x008000;

unsigned long KeyOf(CZRRecord& record) {
    int key = 0;
    record.GetInt(&key, kLabelKeyField);
    return static_cast<unsigned long>(key);
}

// A failed load leaves label loaded clear; the callers report it with codes of their own.
bool Readable(std::string path) {
    TrimSpaces(path);
    platform::File file;
    return file.Open(path, platform::OpenMode::Read);
}

}  // namespace

// Returns FALSE without touching the loaded state when the printer is not ready; otherwise
// m_bLabelLoaded ends up matching the result.
platform::BOOL CZRScaleCore::LoadLabelFile(CZRRecord& label) {
    if (!m_bPrinterOK) return FALSE;
    std::string path = label.Field(kLabelFileField);
    m_Config.MakeSharedPath(path);
    // Both conditions are needed: a failed load clears the flag but keeps the old path, so a
    // matching path alone does not prove that the control holds the template.
    if (m_bLabelLoaded && path == m_sLoadedLabelPath) return TRUE;

    // The checks run left to right, so the driver is called only for a named file that could be
    // opened.
    bool loaded = !label.Field(kLabelFileField).empty() && Readable(path) && m_pDriver &&
                  m_pDriver->LoadLabel(path) == DRV_OK;
    if (loaded) {
        m_sLoadedLabelPath = path;
        std::string description;
        if (m_pDriver->GetLabelDescription(&description) == DRV_OK && !description.empty())
            SetStatusLine(description.c_str(), kWhite, kGreen);
    }
    m_bLabelLoaded = loaded ? TRUE : FALSE;
    return m_bLabelLoaded;
}

// The record is copied to out only after its template has loaded; on failure out keeps its old
// content. A record with key 0 counts as not found.
platform::BOOL CZRScaleCore::LoadLabelById(CZRRecord* out, unsigned long key) {
    CZRRecordLabel label;
    if (!DbFindLabel(&label, key) || KeyOf(label) == 0 || !LoadLabelFile(label)) return FALSE;
    *out = label;
    return TRUE;
}

platform::BOOL CZRScaleCore::LoadLabelByName(CZRRecord* out, const char* name) {
    CZRRecordLabel label;
    std::string buffer = name ? name : "";
    if (!DbFindLabelByName(&label, buffer.data()) || KeyOf(label) == 0 || !LoadLabelFile(label)) return FALSE;
    *out = label;
    return TRUE;
}

void CZRScaleCore::FillLabelList() {
    int current = 0;
    m_Config.GetInt(kKeyLabelFormat, &current);
    CGOL* gol = CGOL::Main();
    const std::uint16_t list = gol ? ObjectId(lstLabels) : 0;
    if (list) gol->SetSize(list, 0);

    int error = 0, position = -1, listed = 0;
    CZRRecordLabel row;
    const long rows = DbCountLabels();
    for (long i = 0; i < rows; ++i) {
        if (!DbStepLabels(&row, i == 0 ? 1 : 0) || KeyOf(row) == 0) break;
        // The current format's place: when it is hidden or cannot be loaded, the format
        // listed next takes it.
        if (KeyOf(row) == static_cast<unsigned long>(current)) position = listed;
        int hidden = 0;
        row.GetInt(&hidden, kLabelHiddenField);
        if (hidden != 0 || !LoadLabelFile(row)) continue;
        if (list) gol->SetText(list, row.Field(kLabelNameField).c_str());
        ++listed;
    }
    if (position < 0) {
        position = 0;
        error = kErrNoCurrentFormat;
    } else if (position >= listed && listed > 0) {
        position = listed - 1;  // no format after it: the list's last, as a list keeps a selection
    }
    if (list) gol->SetStatus(list, position);

    std::string selected = list && gol->GetText(list) ? gol->GetText(list) : "";
    CZRRecordLabel chosen;
    if (DbFindLabelByName(&chosen, selected.data()) && KeyOf(chosen) != 0 && LoadLabelFile(chosen))
        m_Config.SetInt(kKeyLabelFormat, static_cast<int>(KeyOf(chosen)));
    else
        error = kErrFormatNotLoaded;
    if (error != 0 && m_bPrinterOK) ShowError(CoreString(kStrLabelFormatError).c_str(), error, kSlotPrinter);
}
