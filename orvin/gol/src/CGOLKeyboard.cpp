// CGOLKeyboard: key tables, layer switch and typing.
#include "gol/CGOLKeyboard.h"

#include <string>

#include "gol/CGOL.h"

// Labels in font 2 are Wingdings glyphs given by their byte value.
const CGOLKeyboard::Key CGOLKeyboard::kTable[kLayers][kKeys] = {
    {
        {"Num Lock", 1, 144}, {"/", 0, 0}, {"*", 0, 0}, {"=", 1, 0},
        {"7", 0, 0}, {"8", 0, 0}, {"9", 0, 0}, {"-", 0, 0},
        {"4", 0, 0}, {"5", 0, 0}, {"6", 0, 0}, {"+", 0, 0},
        {"1", 0, 0}, {"2", 0, 0}, {"3", 0, 0}, {"\xFD", 2, 12},
        {"\xE7", 2, 8}, {"0", 0, 0}, {".", 0, 0}, {"Enter", 1, 13},
    },
    {
        {"Num Lock", 1, 144}, {" ", 1, 0}, {" ", 1, 0}, {" ", 1, 0},
        {"Home", 1, 36}, {"\xF1", 2, 38}, {"PgUp", 1, 33}, {" ", 1, 0},
        {"\xEF", 2, 37}, {" ", 1, 0}, {"\xF0", 2, 39}, {" ", 1, 0},
        {"End", 1, 35}, {"\xF2", 2, 40}, {"PgDn", 1, 34}, {"\xFD", 2, 12},
        {"\xE7", 2, 8}, {"Ins", 1, 45}, {"Del", 1, 46}, {"Enter", 1, 13},
    },
    {
        {"7", 0, 0}, {"8", 0, 0}, {"9", 0, 0}, {nullptr, 1, -1},
        {"4", 0, 0}, {"5", 0, 0}, {"6", 0, 0}, {nullptr, 1, -1},
        {"1", 0, 0}, {"2", 0, 0}, {"3", 0, 0}, {nullptr, 1, -1},
        {"\xE7", 2, 8}, {"0", 0, 0}, {".", 0, 0}, {nullptr, 1, -1},
        {nullptr, 1, -1}, {"Enter", 1, -1}, {nullptr, 1, -1}, {nullptr, 1, -1},
    },
};

// Status -1 means that no layer is chosen yet: SetStatus then sees a change for whichever layer
// comes first, and OnLButtonDown finds no label to type from.
CGOLKeyboard::CGOLKeyboard(const GOLD& d) : CGOLWindow(d) {
    m_d.kind = GOL_KEYBOARD;
    m_d.status = -1;
}

CGOLKeyboard::~CGOLKeyboard() = default;

// Side of one square key. A variant other than 1 or 2 gives 60, so four columns and five rows take
// 240 by 300.
int CGOLKeyboard::KeySize(int sizeVariant) {
    if (sizeVariant == 1) return 50;
    if (sizeVariant == 2) return 64;
    return 60;
}

// Builds the window, then for each key a button and at most one label per layer, stacked on the
// same area. SetStatus uses every m_keys entry unchecked, so it may run only after the loop has
// finished. A failure returns at once and leaves the parts made so far in place.
BOOL CGOLKeyboard::CreateKeyboard(const char* background, const char* keyUp, const char* keyDown) {
    if (!CreateWindow(background, TRUE)) return FALSE;
    int s = KeySize(m_d.size);
    for (int k = 0; k < kKeys; ++k) {
        int r = k / 4, c = k % 4;
        GOLD kd;
        kd.parent = m_d.id;
        // Keys fill a grid from (0, 0), row by row: with s = 60, key 6 is row 1, column 2 and
        // spans 120 to 180 across and 60 to 120 down.
        kd.area = GOLRect(c * s, r * s, c * s + s, r * s + s);
        m_keys[k] = std::make_unique<CGOLButton>(kd);
        if (!m_keys[k]->CreateButton(keyUp, keyDown, "", "")) return FALSE;
        for (int layer = 0; layer < kLayers; ++layer) {
            const Key& key = kTable[layer][k];
            // Code -1 marks a position the layer does not use. Its slot in m_labels stays empty,
            // so users of the labels have to check for null.
            if (key.code == -1) continue;
            GOLD ld = kd;
            ld.color = m_d.color;
            ld.backColor = m_d.color;
            auto label = std::make_unique<CGOLText>(ld);
            if (!label->CreateText(CGOL::KeypadFont(key.font), key.label, 0, 0, 0)) return FALSE;
            m_labels[layer * kKeys + k] = std::move(label);
        }
    }
    SetStatus(m_d.subtype);
    SetShow(TRUE);
    return TRUE;
}

// Shows the keys and labels of one layer and fits the window to it. Layers outside 0 to 2 are
// ignored and leave everything as it was.
void CGOLKeyboard::SetStatus(int layer) {
    if (layer < 0 || layer > 2 || m_pOwner == nullptr) return;
    CGOLObject* parent = m_pOwner->pObject(m_d.parent);
    if (parent == nullptr) return;
    for (int k = 0; k < kKeys; ++k) {
        m_keys[k]->SetShow(kTable[layer][k].code != -1);
        for (int l = 0; l < kLayers; ++l)
            if (CGOLText* label = Label(l, k)) label->SetShow(l == layer);
    }
    RECT pa;
    parent->GetArea(pa);
    RECT r = GOLRect(m_d.area.left - pa.left, m_d.area.top - pa.top, m_d.area.right - pa.left,
                     m_d.area.bottom - pa.top);
    // Layer 2 uses only three of the four columns and four of the five rows, so 240 by 300 becomes
    // 180 by 240.
    if (layer == 2) {
        r.right = r.left + (r.Width() * 3) / 4;
        r.bottom = r.top + (r.Height() * 4) / 5;
        SetArea(r);
    }
    // m_d.status still holds the layer being left, so it must not be assigned earlier. Leaving
    // layer 2 undoes the reduction: 180 by 240 grows back to 240 by 300. Choosing layer 2 again
    // shrinks and then grows, which cancels out.
    if (m_d.status == 2) {
        r.right = r.left + (r.Width() * 4) / 3;
        r.bottom = r.top + (r.Height() * 5) / 4;
        SetArea(r);
    }
    BOOL changed = m_d.status != layer;
    m_d.status = layer;
    Draw(changed);
}

void CGOLKeyboard::SetShow(BOOL show) {
    const BOOL was = GetShow();
    CGOLWindow::SetShow(show);
    // Written straight into the descriptor, so a key held down when the keypad is hidden or shown
    // does not stay pressed, and no redraw is asked for each key.
    for (auto& key : m_keys)
        if (key) key->Descriptor().status = 0;
    if (GetShow() != was) RedrawLinkedText();
}

void CGOLKeyboard::SetEnable(BOOL enable) {
    const BOOL was = GetEnable();
    CGOLWindow::SetEnable(enable);
    if (GetEnable() != was) RedrawLinkedText();
}

// The linked text shows its caret only while the keypad is shown and enabled.
void CGOLKeyboard::RedrawLinkedText() {
    // backLink holds the id of the object that called Link on this keypad; 0 means none.
    if (m_d.backLink == 0 || m_pOwner == nullptr) return;
    for (CGOLObject* o : m_pOwner->Objects())
        if (o->GetID() == static_cast<std::uint16_t>(m_d.backLink)) o->Draw(FALSE);
}

void CGOLKeyboard::SetColor(COLORREF c) {
    if (c == m_d.color) return;
    m_d.color = c;
    for (auto& label : m_labels) {
        if (!label) continue;
        label->SetColor(c);
        label->SetBackColor(c);
    }
}

BOOL CGOLKeyboard::Paint(GOLDC& dc) {
    if (m_d.hidden) return TRUE;
    BOOL result = CGOLWindow::Paint(dc);
    for (int k = 0; k < kKeys; ++k) {
        // Paint stands before && so that one failure does not keep the remaining parts from being
        // painted. Labels follow their button because they lie on top of it.
        if (m_keys[k]) result = m_keys[k]->Paint(dc) && result;
        for (int l = 0; l < kLayers; ++l)
            if (CGOLText* label = Label(l, k)) result = label->Paint(dc) && result;
    }
    if (m_d.status != 1) ApplyDotRule();
    return result;
}

// A typed number keeps its first decimal point only.
void CGOLKeyboard::ApplyDotRule() {
    if (m_d.backLink == 0 || m_pOwner == nullptr) return;
    CGOLObject* text = m_pOwner->pObject(static_cast<std::uint16_t>(m_d.backLink));
    if (text == nullptr) return;
    // "1.2.3" becomes "1.23": the text up to the first point is kept, then everything after it
    // except further points. Text without a point is not written back.
    std::string s = std::string(text->GetText()).substr(0, 256);
    std::size_t first = s.find('.');
    if (first == std::string::npos) return;
    std::string kept = s.substr(0, first + 1);
    for (std::size_t i = first + 1; i < s.size(); ++i)
        if (s[i] != '.') kept += s[i];
    text->SetText(kept.c_str());
}

// Finds the pressed key and offers its character and code to the linked object first; what that
// does not take is posted to the keypad's own window.
BOOL CGOLKeyboard::OnLButtonDown(int x, int y, HWND wnd) {
    if (wnd != m_d.hWnd) return FALSE;
    int layer = m_d.status;
    for (int k = 0; k < kKeys; ++k) {
        if (!m_keys[k] || !m_keys[k]->OnLButtonDown(x, y, wnd)) continue;
        CGOLText* label = (layer >= 0 && layer < kLayers) ? Label(layer, k) : nullptr;
        BOOL handled = FALSE;
        // A blank label marks a key without function: it sends nothing, and the touch is not
        // reported as handled.
        if (label != nullptr && std::string(label->GetText()) != " ") {
            const Key& key = kTable[layer][k];
            char c = label->GetText()[0];
            int taken = 0;
            if (m_d.backLink != 0 && m_pOwner != nullptr) {
                if (CGOLObject* linked = m_pOwner->pObject(static_cast<std::uint16_t>(m_d.backLink))) {
                    taken = linked->OnKey(c, key.code);
                    Notify();
                }
            }
            if (!taken && key.code != -1) {
                // Code 0 means the label itself is the character, so "7" goes out as WM_CHAR;
                // other codes go out as key presses, such as 36 for "Home".
                if (key.code == 0)
                    GOLPost(m_d.hWnd, platform::WM_CHAR, static_cast<unsigned char>(c), 0);
                else
                    GOLPost(m_d.hWnd, platform::WM_KEYDOWN, static_cast<WPARAM>(key.code), 0);
            }
            handled = TRUE;
        }
        // The switch comes after the key is sent, because layer and label belong to the layer that
        // was touched. Layer 2 has no such key and is left only through SetStatus.
        if (label != nullptr && std::string(label->GetText()) == "Num Lock") {
            if (layer == 0) SetStatus(1);
            else if (layer == 1) SetStatus(0);
        }
        if (handled) return TRUE;
    }
    return FALSE;
}

BOOL CGOLKeyboard::OnLButtonUp(int x, int y, HWND wnd) {
    for (auto& key : m_keys)
        if (key && key->OnLButtonUp(x, y, wnd)) return TRUE;
    return FALSE;
}
