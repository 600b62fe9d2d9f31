// CGOLRectangle (kind 3): a rectangle filled and framed in `color`; lists and texts use one
// as their background.
#pragma once

#include "gol/CGOLObject.h"

class CGOLRectangle : public CGOLObject {
public:
    explicit CGOLRectangle(const GOLD& d);
    ~CGOLRectangle() override;
    BOOL Paint(GOLDC& dc) override;
    void SetArea(const RECT& r) override;
};
