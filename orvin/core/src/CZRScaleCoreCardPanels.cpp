// The product card's right-hand panels: which panel shows (tare choice, numeric entry,
// description, product type) with the card or the self-service product information around it,
// and the opening of the numeric entry for one card field with its caption highlighted.
#include <platform/types.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreModes.h"
#include "CZRScaleCoreText.h"

namespace {

// Switches the card between its panels and remembers the current one in m_nCardPanel, so that a
// repeated request can be skipped. ShowCardPanel sets the panel window first and the windows
// around it after. StartEntry prepares the caption and texts of one field before it asks for the
// entry panel, and both mark the heading in use through HighlightCardCaption.
enum : int { kPanelTare = 0, kPanelEntry = 1, kPanelDescription = 2, kPanelType = 3, kPanelNone = 4 };
constexpr int kFieldType = 3;
constexpr platform::COLORREF kWhite = 0xFFFFFF;

constexpr int kCardPanels[] = {wndCardTare, wndCardEdit, wndCardDescription, wndCardType};
// Every mode window but the card's own.
constexpr int kOtherWindows[] = {wndHotKeys, wndDbView, wndSearch, wndPassword,
                                 wndHelp,    wndSystem, wndBasket, wndSelfService};

void ShowOnlyPanel(CZRScaleCore& core, int panel) {
    for (int window : kCardPanels) modes::Show(core, window, window == panel);
}

}  // namespace

void CZRScaleCore::ShowCardPanel(int panel) {
    // Value 4 passes this test even when repeated; the default branch stores it as 2, so it forces
    // a redraw of the description panel.
    if (panel == m_nCardPanel && panel != kPanelNone) return;
    m_nCardPanel = panel;
    switch (panel) {
    case kPanelTare:
        ShowOnlyPanel(*this, wndCardTare);
        HighlightCardCaption(txtCardHeadTare);
        break;
    // No caption is marked here: the panel serves several fields, and StartEntry has already
    // marked the right one.
    case kPanelEntry: ShowOnlyPanel(*this, wndCardEdit); break;
    case kPanelType: {
        ShowOnlyPanel(*this, wndCardType);
        int type = 0;
        m_Product.GetInt(&type, kFieldType);
        modes::SetStatus(*this, lstCardType, type);
        HighlightCardCaption(txtCardHeadType);
        break;
    }
    default:
        m_nCardPanel = kPanelDescription;
        ShowOnlyPanel(*this, wndCardDescription);
        HighlightCardCaption(txtCardHeadDescription);
        break;
    }
    modes::Show(*this, wndCard, !m_bSelfService);
    modes::Show(*this, wndInfoSelf, m_bSelfService != FALSE);
    modes::Show(*this, wndSelfServiceBar, m_bSelfService != FALSE);
    modes::Show(*this, wndControl, true);
    for (int window : kOtherWindows) modes::Show(*this, window, false);
}

void CZRScaleCore::StartEntry(int field) {
    struct Entry {
        int caption;
        platform::UINT name;
    };
    // Indexed by field 0 to 5. Fields 3 and 5 share one heading, which reads string 26 for piece
    // goods and 67 for weighed goods.
    static constexpr Entry kEntries[] = {{txtCardHeadPlu, 25},   {txtCardHeadBarcode, 5}, {txtCardHeadPrice, 27},
                                         {txtCardHeadTare, 26},  {txtCardHeadHotKey, 43}, {txtCardHeadTare, 67}};
    if (field < 1 || field > 5) field = 0;
    m_nCardEntryField = field;
    const Entry& entry = kEntries[field];
    HighlightCardCaption(entry.caption);
    modes::SetText(*this, txtCardEditField, CoreString(entry.name).c_str());
    modes::SetText(*this, txtCardEditEntry, "");
    // Comes last: with the entry panel already open this returns at once.
    ShowCardPanel(kPanelEntry);
}

void CZRScaleCore::HighlightCardCaption(int caption) {
    ResetCardColours();
    SetColours(caption, kWhite, kWhite);
}
