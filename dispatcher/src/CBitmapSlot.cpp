// A bitmap of the customer display, loaded from the library's picture resources.
#include "dispatcher/CBitmapSlot.h"

#include "platform/resource.h"

int CBitmapSlot::Load(unsigned id) {
    if (m_bitmap && m_id == id) return 1;
    // The old picture goes before the new one is looked up, so after a failed load the slot is
    // empty with id 0 and the next call tries again.
    Free();
    if (id == 0) return 0;
    const auto bytes = platform::FindPictureResource(id);
    if (!bytes) return 0;
    auto picture = std::make_unique<platform::CPicture>();
    if (!picture->LoadFromMemory(bytes->data(), bytes->size())) return 0;
    m_bitmap = std::move(picture);
    m_id = id;
    return 1;
}

int CBitmapSlot::Draw(platform::CDC& dc, const platform::RECT& rect) const {
    // An empty slot reports 0, which CByerDisplay turns into the drawing error.
    if (!m_bitmap) return 0;
    dc.SetStretchBltMode(platform::COLORONCOLOR);
    return dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), m_bitmap->Bitmap(), 0, 0,
                         m_bitmap->Width(), m_bitmap->Height()) ? 1 : 0;
}

void CBitmapSlot::Free() {
    m_bitmap.reset();
    m_id = 0;
}
