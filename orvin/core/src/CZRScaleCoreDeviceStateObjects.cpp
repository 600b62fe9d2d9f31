// Object operations by table index on the main CGOL for the commodity screen and the device
// state; each does nothing while the CGOL or the object is missing.
#include <cmath>

#include <gol/CGOL.h>

#include "CZRScaleCoreDeviceState.h"

namespace commodity {

namespace {

std::uint16_t IdOf(const CZRScaleCore& core, int index) {
    return CGOL::Main() && index != 0 ? core.ObjectId(index) : 0;
}

}  // namespace

void SetFolderPicture(const CZRScaleCore& core, int index, const char* name) {
    if (std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetPicture(id, name, TRUE);
}

int GetStatus(const CZRScaleCore& core, int index) {
    std::uint16_t id = IdOf(core, index);
    return id ? CGOL::Main()->GetStatus(id) : 0;
}

void SetStatus(const CZRScaleCore& core, int index, int status) {
    if (std::uint16_t id = IdOf(core, index)) CGOL::Main()->SetStatus(id, status);
}

void Draw(const CZRScaleCore& core, int index) {
    if (std::uint16_t id = IdOf(core, index)) CGOL::Main()->Draw(id);
}

void PressPageGroup(CZRScaleCore& core) {
    static constexpr int kPageGroups[] = {btnPageGroup1, btnPageGroup2, btnPageGroup3};
    const int page = core.m_nNavigation[CZRScaleCore::kNavHotKeyPage];
    core.OnObject(core.ObjectId(kPageGroups[((page % 3) + 3) % 3]), FALSE);
}

int PiecesOf(double weightKg, double unitFactor) { return static_cast<int>(weightKg * unitFactor + 0.5); }

}  // namespace commodity
