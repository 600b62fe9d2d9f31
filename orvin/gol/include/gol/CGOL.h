// CGOL: the manager of the GOL objects of one screen family. It keeps them in creation order
// (painting order; reversed, the order touches are offered), hands out 16-bit ids, paints
// the GOL windows, routes touches, turns notifications and window timers into messages for
// its owner window and reports its failures with codes 1001-1037 through the reporter.
// At most two instances live at once: the main one and the one of an open scenario editor;
// the newer one owns new objects and serves the GOL window procedure.
#pragma once

#include <cstdint>
#include <vector>

#include "gol/GOLString.h"
#include "gol/GOLPlatform.h"

class CGOLObject;
struct GOLD;

class CGOL {
public:
    CGOL();
    ~CGOL();
    CGOL(const CGOL&) = delete;
    CGOL& operator=(const CGOL&) = delete;

    // The instance registry.
    static CGOL* Main();
    static CGOL* Second();
    static CGOL* Newest();

    BOOL Init(HWND owner, const char* pictureFolder);
    std::uint16_t AddObject(CGOLObject* object);
    CGOLObject* pObject(std::uint16_t id);
    HWND hWnd(std::uint16_t id);
    GOLD NewGOLD(std::uint16_t parent);
    const char* PicturePath(const char* name);
    int GetFontHeight(HFONT font);
    BOOL DeleteObject(std::uint16_t id);
    void DeleteAll();
    void RedrawAll();
    void MarkWindowDirty(HWND wnd, BOOL background);
    BOOL Bind(std::uint16_t a, std::uint16_t b);
    LRESULT GOLMessage(UINT msg, WPARAM w, LPARAM l);
    void Error(const char* text, unsigned code);
    BOOL OnPaint(HWND wnd);
    int MouseEvent(BOOL left, BOOL down, HWND wnd, int x, int y);
    static LRESULT WindowProc(HWND wnd, UINT msg, WPARAM w, LPARAM l);

    // Creation (ids of the new objects, 0 on failure).
    std::uint16_t NewWindow(std::uint16_t parent, int x, int y, int w, int h, const char* picture);
    std::uint16_t NewKeyboard(std::uint16_t parent, int x, int y, int sizeVariant, int subtype);
    std::uint16_t NewButton(std::uint16_t parent, int x, int y, int w, int h, const char* up,
                            const char* down, const char* disabledUp, const char* disabledDown,
                            int subtype);
    std::uint16_t NewList(std::uint16_t parent, int x, int y, int w, int h, std::uint16_t font,
                          int decimals, COLORREF color1, COLORREF color2, int subtype);
    std::uint16_t NewFont(const char* face, int height, int style);
    std::uint16_t NewPicture(std::uint16_t parent, int x, int y, int w, int h, const char* picture);
    std::uint16_t NewSlider(std::uint16_t parent, int x, int y, int w, int h, int maximum);
    std::uint16_t NewText(std::uint16_t parent, int x, int y, int w, int h, std::uint16_t font,
                          const char* text, int subtype, int decimals, COLORREF color1,
                          COLORREF color2, int alignH, int alignV);
    std::uint16_t NewViewer(std::uint16_t parent, int x, int y, int w, int h, std::uint16_t font,
                            COLORREF color1, COLORREF color2, int alignH, int subtype);
    std::uint16_t NewVideo(std::uint16_t parent, int x, int y, int w, int h, int subtype);

    // Getters (0 or an empty result for an id that no object has).
    BOOL GetShow(std::uint16_t id);
    int GetX(std::uint16_t id);
    int GetY(std::uint16_t id);
    int GetWidth(std::uint16_t id);
    int GetHeight(std::uint16_t id);
    HFONT GetHFont(std::uint16_t id);
    double GetValue(std::uint16_t id);
    int GetStatus(std::uint16_t id);
    const char* GetText(std::uint16_t id);
    int GetSize(std::uint16_t id);

    // Setters.
    void SetSubtype(std::uint16_t id, int subtype);
    void SetShow(std::uint16_t id, BOOL show);
    void SetEnable(std::uint16_t id, BOOL enable);
    void SetTimer(std::uint16_t id, int ms);
    void SetArea(std::uint16_t id, int x, int y, int w, int h);
    void SetColor(std::uint16_t id, COLORREF c);
    void SetBackColor(std::uint16_t id, COLORREF c);
    void SetPicture(std::uint16_t id, const char* name, BOOL useFolder);
    void SetText(std::uint16_t id, const char* text);
    void SetStatus(std::uint16_t id, int status);
    void SetSize(std::uint16_t id, int size);
    void SetRectangle(std::uint16_t id, const RECT& r);
    BOOL Draw(std::uint16_t id);
    void SetValue(std::uint16_t id, double value);

    // State the application core reads and switches.
    BOOL m_bShowCursor = TRUE;
    BOOL m_bMouseToAll = TRUE;
    BOOL m_bInputSuspended = FALSE;
    BOOL m_bShowErrorBoxes = TRUE;

    const std::vector<CGOLObject*>& Objects() const { return m_objects; }
    HWND OwnerWindow() const { return m_hOwner; }
    const GOLString& PictureFolder() const { return m_pictureFolder; }

    // The four keypad fonts shared by all instances (0 "Arial Cyr" 32 bold, 1 "MS Sans Serif"
    // 16 bold, 2 "Wingdings" 32, 3 "Arial Cyr" 20 bold), made at the first use.
    static HFONT KeypadFont(int index);
    static int KeypadFontHeight(int index);

private:
    // The window object whose own window is the handle (null for the owner or unknown).
    CGOLObject* WindowObject(HWND wnd);
    std::uint16_t NextFreeID();
    CGOLObject* Lookup(std::uint16_t id) const;  // null for 0 or an id no object has
    std::uint16_t Finish(CGOLObject* object, BOOL (*step)(CGOLObject*, void*), void* arg);
    CGOLObject* Find(std::uint16_t id, unsigned code, const char* text);
    void DropLinksTo(CGOLObject* victim);
    // GOLM_MODAL and GOLM_UNMODAL.
    void SaveEnableStates(HWND receiving);
    void RestoreEnableStates();

    std::vector<CGOLObject*> m_objects;
    std::vector<int> m_savedEnable;
    std::uint16_t m_lastID = 0;
    HWND m_hOwner = nullptr;
    GOLString m_pictureFolder;
    GOLString m_pathBuffer;
};
