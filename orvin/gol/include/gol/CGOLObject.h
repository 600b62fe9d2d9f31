// CGOLObject: the abstract base of every GOL object. It holds the object's own descriptor,
// the window it paints into and its owner CGOL, and gives the default behaviour of every
// property operation: setters compare before they store and redraw only on a change.
#pragma once

#include <cstdint>

#include "gol/GOLD.h"
#include "gol/GOLPlatform.h"

class CGOL;

class CGOLObject {
public:
    // Copies the descriptor; the owner is the newest live CGOL instance.
    explicit CGOLObject(const GOLD& d);
    virtual ~CGOLObject() = 0;

    CGOLObject(const CGOLObject&) = delete;
    CGOLObject& operator=(const CGOLObject&) = delete;

    virtual BOOL Create();
    virtual void Draw(BOOL background);
    virtual BOOL Link(std::uint16_t id);
    virtual void Unlink();
    virtual int OnKey(char c, int keyCode);
    virtual std::uint16_t GetID() const;
    virtual BOOL GetShow() const;
    virtual BOOL GetEnable() const;
    virtual int GetKind() const;
    virtual int GetSubtype() const;
    virtual RECT& GetArea(RECT& out) const;
    virtual double GetValue();
    virtual std::uint16_t GetParent() const;
    virtual HFONT GetHFont() const;
    virtual int GetStatus();
    virtual int GetSize();
    virtual const char* GetText();
    virtual const char* GetPicture() const;
    virtual void SetColor(COLORREF c);
    virtual void SetBackColor(COLORREF c);
    virtual void SetStatus(int status);
    virtual void SetSize(int size);
    virtual void SetShow(BOOL show);
    virtual void SetEnable(BOOL enable);
    virtual void SetValue(double value);
    virtual void SetTimer(int ms);
    virtual void SetArea(const RECT& r);
    virtual void SetText(const char* text);
    virtual void SetPicture(const char* name);
    virtual void SetOption(int option);
    virtual void SetSubtype(int subtype);
    virtual BOOL Paint(GOLDC& dc) = 0;
    virtual BOOL OnLButtonDown(int x, int y, HWND wnd);
    virtual BOOL OnLButtonUp(int x, int y, HWND wnd);
    virtual BOOL OnRButtonDown(int x, int y, HWND wnd);
    virtual BOOL OnRButtonUp(int x, int y, HWND wnd);
    virtual BOOL Notify();

    // Used by CGOL.
    void AssignID(std::uint16_t id) { m_d.id = id; }
    GOLD& Descriptor() { return m_d; }
    const GOLD& Descriptor() const { return m_d; }
    HWND DrawWindow() const { return m_hDrawWnd; }
    CGOL* Owner() const { return m_pOwner; }

protected:
    // The hit test of the base: shown, enabled and (x, y) in the area (for objects with their
    // own window the area is taken in that window's client coordinates).
    BOOL HitTest(int x, int y) const;
    // Invalidates the area widened by `border`, without erasing.
    void InvalidateArea() const;

    GOLD* m_pD;  // always &m_d
    HWND m_hDrawWnd = nullptr;
    GOLD m_d;
    CGOL* m_pOwner = nullptr;
};
