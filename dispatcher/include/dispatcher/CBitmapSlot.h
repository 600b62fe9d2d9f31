// CBitmapSlot: one picture of the customer display (the emblem or an indicator), loaded from
// the library's own picture resources by id and kept until another id is asked for.
#pragma once

#include <memory>

#include "platform/paint.h"
#include "platform/picture.h"

class CBitmapSlot {
public:
    // Keeps the bitmap when it already holds `id`; otherwise frees it and loads `id` (0 loads
    // nothing). 1 on success; on failure the slot is empty and 0 is returned.
    int Load(unsigned id);
    // Stretches the whole bitmap into `rect` (copy mode). 1 on success, 0 when empty.
    int Draw(platform::CDC& dc, const platform::RECT& rect) const;
    void Free();

    unsigned Id() const { return m_id; }
    bool IsEmpty() const { return m_bitmap == nullptr; }

private:
    std::unique_ptr<platform::CPicture> m_bitmap;
    unsigned m_id = 0;
};
