// CGOLFont (kind 1): a font that texts, lists and viewers take; hidden and never painted.
#pragma once

#include "gol/CGOLObject.h"

class CGOLFont : public CGOLObject {
public:
    // size = height raised to 10; style 1 italic, 2 bold, 3 bold italic.
    CGOLFont(const GOLD& d, int height, const char* face);
    ~CGOLFont() override;
    HFONT GetHFont() const override { return &m_font; }
    void Draw(BOOL) override {}
    void SetShow(BOOL) override {}
    BOOL Paint(GOLDC&) override { return TRUE; }

private:
    platform::CFont m_font;
};
