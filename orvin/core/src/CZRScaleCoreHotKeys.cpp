// The hot-key screen: pages of 18 product tiles, the page groups of three in self-service, the
// mark on the tile of the current product, and the touch of a tile that chooses its product or
// puts the current product on an empty key.
#include <cstdio>
#include <string>

#include <gol/CGOL.h>
#include <platform/text.h>
#include <storage/dbmodule.h>

#include "CZRScaleCoreHotKeys.h"
#include "CZRScaleCoreStatusObjects.h"

using namespace hotkeys;

namespace {

constexpr int kKeySelfServiceTiles = 950;  // self-service: pictures and names both shown
constexpr int kKeyPageNames = 450;         // 450 + p: name of page p
// The mark sits in the bottom right corner of the tile's picture, inside its frame, below the
// two lines a name takes in the names mode, so that it covers no name.
constexpr int kMarkSize = 24;
constexpr int kMarkInset = 6;
constexpr int kModeCard = 4;

bool SelfServiceTiles(const CZRScaleCore& core) {
    return core.m_bSelfService && core.m_Config.GetIntValue(kKeySelfServiceTiles) != 0;
}

// `key` counts from 0 and picks the record in m_HotKeys, while the tile shows key + 1: tile 4 of
// page 2 is key 18 * 2 + 4 = 40 and reads 41. A negative key stands for no key at all; the tile
// then gets the number 0, which ShowHotKeyPage blanks afterwards.
void ShowTile(CZRScaleCore& core, int tile, int key, bool namesMode) {
    CoreObject(core, txtHotKeyNumber1 + tile).SetValue(key + 1);
    CZRRecordProduct empty;
    // The reference avoids copying the stored record, and for a negative key it falls back to the
    // blank one, so m_HotKeys is not indexed out of range.
    CZRRecordProduct& record = key >= 0 ? core.m_HotKeys[static_cast<std::size_t>(key)] : empty;
    const int code = Code(record);
    if (code != 0) {
        CoreObject(core, txtHotKeyCode1 + tile).SetValue(code);
        CoreObject(core, txtHotKeyName1 + tile).SetText(record.Field(kFieldName));
        const int picture = IntField(record, kFieldPicture);
        if (picture != 0)
            core.SetPictureById(picHotKey1 + tile, static_cast<unsigned long>(picture));
        else
            SetFolderPicture(core, picHotKey1 + tile, "NOC.bmp");
    } else {
        CoreObject(core, txtHotKeyCode1 + tile).SetText("");
        CoreObject(core, txtHotKeyName1 + tile).SetText("");
        SetFolderPicture(core, picHotKey1 + tile, "EmptyHotKey.bmp");
    }
    // Outside self-service the picture and the name exclude each other, and the code goes with the
    // name. In self-service the code stays hidden, and setting 950 brings up picture and name
    // together.
    const bool both = SelfServiceTiles(core);
    Show(core, picHotKey1 + tile, !namesMode || both);
    Show(core, txtHotKeyName1 + tile, namesMode || both);
    Show(core, txtHotKeyCode1 + tile, namesMode && !core.m_bSelfService);
}

// The page-group buttons and their captions for the group of the page shown.
void ShowPageGroups(CZRScaleCore& core, int page, int pages) {
    // With 8 pages in use, page 7 lies in group 2 (pages 6 to 8). The middle button is lit, the
    // third is hidden because 8 < 8 fails, and so is the next button because 9 < 8 fails. The
    // captions come from keys 456 and 457, and the third is left blank.
    for (int i = 0; i < 3; ++i) SetStatus(core, btnPageGroup1 + i, page % 3 == i ? 1 : 0);
    const int group = page / 3;
    const bool self = core.m_bSelfService != FALSE;
    Show(core, btnPageGroupBack, self && page > 2);
    Show(core, btnPageGroupNext, self && 3 * group + 3 < pages);
    Show(core, btnPageGroup2, self && 3 * group + 1 < pages);
    Show(core, btnPageGroup3, self && 3 * group + 2 < pages);
    for (int i = 0; i < 3; ++i) {
        const int shown = 3 * group + i;
        std::string caption;
        if (shown < pages) core.m_Config.GetString(kKeyPageNames + shown, caption);
        CoreObject(core, txtPageGroup1 + i).SetText(caption);
    }
}

}  // namespace

// Returns the key's number counted from 1, so that 0 can mean "on no key". Code 0 is turned away
// first, since it would match a key whose setting is 0. The search covers keys on pages not in use
// as well.
int CZRScaleCore::FindHotKey(int code) {
    if (code == 0) return 0;
    for (int key = 0; key < kHotKeys; ++key)
        if (m_Config.GetIntValue(kKeyFirstHotKey + key) == code) return key + 1;
    return 0;
}

void CZRScaleCore::ShowHotKeyPage(int page, int namesMode) {
    const int pages = PagesInUse(*this);
    // The upper limit comes before the lower one: with no page in use the first line gives -1 and
    // the second lifts it to 0. The corrected page is stored before anything is drawn, because
    // MarkCurrentHotKey and PressHotKey work from the stored value.
    if (page > pages - 1) page = pages - 1;
    if (page < 0) page = 0;
    m_nNavigation[kNavHotKeyPage] = page;
    m_nNavigation[kNavNamesMode] = namesMode;

    // With no page in use every tile shows as an empty key.
    for (int tile = 0; tile < kKeysPerPage; ++tile)
        ShowTile(*this, tile, pages > 0 ? kKeysPerPage * page + tile : -1, namesMode != 0);
    if (pages <= 0)
        for (int tile = 0; tile < kKeysPerPage; ++tile) CoreObject(*this, txtHotKeyNumber1 + tile).SetText("");

    SetStatus(*this, btnHotKeyNames, namesMode);
    for (int index : {btnHotPageMinus5, btnHotPageMinus1, btnHotPagePlus1, btnHotPagePlus5}) SetStatus(*this, index, 0);
    CoreObject(*this, txtHotPage).SetText(std::to_string(page + 1));
    ShowPageGroups(*this, page, pages);
    MarkCurrentHotKey();
}

void CZRScaleCore::MarkCurrentHotKey() {
    Show(*this, picHotKeyMark, false);
    const int code = Code(m_Product);
    if (m_bSelfService || code == 0 || PagesInUse(*this) <= 0) return;
    const int page = m_nNavigation[kNavHotKeyPage];
    for (int key = 0; key < kHotKeys; ++key) {
        if (m_Config.GetIntValue(kKeyFirstHotKey + key) != code) continue;
        if (key / kKeysPerPage != page) continue;
        CGOL* gol = CGOL::Main();
        const std::uint16_t tile = gol ? ObjectId(picHotKey1 + key % kKeysPerPage) : 0;
        const std::uint16_t mark = gol ? ObjectId(picHotKeyMark) : 0;
        if (tile == 0 || mark == 0) return;
        gol->SetArea(mark, gol->GetX(tile) + gol->GetWidth(tile) - kMarkInset - kMarkSize,
                     gol->GetY(tile) + gol->GetHeight(tile) - kMarkInset - kMarkSize, kMarkSize, kMarkSize);
        gol->SetShow(mark, TRUE);
        return;
    }
}

// A filled key chooses its product; an empty one takes the current product. In self-service a
// choice clears the ready flag, so further touches are ignored until it is set again.
void CZRScaleCore::PressHotKey(int tile) {
    if (m_bSelfService && !m_bSelfServiceReady) return;
    if (tile < 0 || tile >= kKeysPerPage || PagesInUse(*this) <= 0) return;
    const int key = kKeysPerPage * m_nNavigation[kNavHotKeyPage] + tile;
    if (key < 0 || key >= kHotKeys) return;
    CZRRecordProduct& record = m_HotKeys[static_cast<std::size_t>(key)];
    if (Code(record) != 0) {
        m_bProductChosen = TRUE;
        ShowProduct(record, 1, 0);
        if (m_bSelfService) {
            SetMode(kModeCard);
            m_bSelfServiceReady = FALSE;
        }
        return;
    }
    const int current = Code(m_Product);
    // A product already on some key, even one on another page, is not put on a second.
    if (current == 0 || FindHotKey(current) != 0) return;
    record.SetString(std::to_string(current), kFieldCode);
    // Record and setting must change together: the tile is drawn from m_HotKeys, whereas
    // FindHotKey and the mark read the settings.
    m_Config.SetInt(kKeyFirstHotKey + key, current);
    DbFindProduct(&record, static_cast<unsigned long>(current));
    ShowHotKeyPage(m_nNavigation[kNavHotKeyPage], m_nNavigation[kNavNamesMode]);
}
