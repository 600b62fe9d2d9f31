// Operations on one screen object by its table index: the enabled look, pictures, text files
// and tare names of resources, group names; the tare sent to the weighing module; and the
// object view the core's features read and set the commodity window through.
#include "CZRScaleCoreStatusObjects.h"

#include <gol/CGOL.h>
#include <devices/CZRDriver.h>
#include <storage/dbmodule.h>

#include "core/CZRScaleCore.h"

namespace {

constexpr platform::COLORREF kWhite = 0xFFFFFF;
constexpr platform::COLORREF kBlack = 0;
constexpr int kProductNameField = 2;

// A resource's file name made absolute below the shared folder; a missing resource leaves an
// empty name, which stays empty rather than naming the folder itself.
std::string SharedFile(const CZRConfig& config, std::string name) {
    if (!name.empty()) config.MakeSharedPath(name);
    return name;
}

}  // namespace

CoreObject::CoreObject(const CZRScaleCore& core, int index) {
    m_pGol = CGOL::Main();
    if (index != 0 && m_pGol) m_wId = core.ObjectId(index);
}

std::string CoreObject::Text() const {
    const char* text = m_wId ? m_pGol->GetText(m_wId) : nullptr;
    return text ? text : "";
}

double CoreObject::Value() const { return m_wId ? m_pGol->GetValue(m_wId) : 0.0; }

void CoreObject::SetText(const char* text) const {
    if (m_wId) m_pGol->SetText(m_wId, text);
}

void CoreObject::SetValue(double value) const {
    if (m_wId) m_pGol->SetValue(m_wId, value);
}

void CoreObject::Show(platform::BOOL show) const {
    if (m_wId) m_pGol->SetShow(m_wId, show);
}

void CoreObject::SetColours(platform::COLORREF colour1, platform::COLORREF colour2) const {
    if (!m_wId) return;
    m_pGol->SetColor(m_wId, colour1);
    m_pGol->SetBackColor(m_wId, colour2);
}

void CoreObject::SetEnable(platform::BOOL enable) const {
    if (m_wId) m_pGol->SetEnable(m_wId, enable);
}

void CoreObject::SetPictureFile(const std::string& path) const {
    if (m_wId) m_pGol->SetPicture(m_wId, path.c_str(), FALSE);
}

platform::BOOL CZRScaleCore::SetTare(double tareKg) {
    if (!m_pDriver || !m_bWeighingOK) return TRUE;
    return m_pDriver->SetTare(tareKg) == DRV_OK ? TRUE : FALSE;
}

void CZRScaleCore::SetEnabledLook(int index, platform::BOOL enabled) {
    CoreObject object(*this, index);
    object.SetEnable(enabled);
    if (enabled)
        object.SetColours(kBlack, kWhite);
    else
        object.SetColours(kWhite, kBlack);
}

void CZRScaleCore::SetPictureById(int index, unsigned long resourceKey) {
    std::string name;
    DbGetPictureFile(&name, resourceKey);
    CoreObject(*this, index).SetPictureFile(SharedFile(m_Config, name));
}

void CZRScaleCore::SetTextById(int index, unsigned long resourceKey) {
    std::string name;
    DbGetTextFile(&name, resourceKey);
    CoreObject(*this, index).SetText(SharedFile(m_Config, name));
}

void CZRScaleCore::SetTareNameById(int index, unsigned long resourceKey) {
    std::string name;
    DbGetTareName(&name, resourceKey);
    CoreObject(*this, index).SetText(name);
}

void CZRScaleCore::SetGroupName(int index, unsigned long groupKey) {
    CZRRecordProduct group;
    if (!DbFindProduct(&group, groupKey)) group.Clear();
    CoreObject(*this, index).SetText(group.Field(kProductNameField));
}
