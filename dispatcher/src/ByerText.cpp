// Text helpers of the customer display (see ByerText.h).
#include "ByerText.h"

#include "platform/text.h"

namespace byertext {

std::u16string_view Slot(const dispatcher::TextSlot& slot) {
    return platform::Str16FromSlot(slot, dispatcher::kTextSlotChars);
}

std::string ToSystem(std::u16string_view text) { return platform::Utf16ToCp1251(text); }

// The index goes unchecked into both the weight and the face array, so callers must keep it within
// 0 to 2.
platform::CFont MakeFont(const dispatcher::DisplayTexts& texts, int index, int pixels) {
    return platform::CFont::Create(pixels, texts.fontWeights[index], false, platform::RUSSIAN_CHARSET,
                                   ToSystem(Slot(texts.fontFaces[index])));
}

int Width(platform::CDC& dc, const platform::CFont& font, std::u16string_view text) {
    // SelectObject returns the font it replaces. Keeping it and selecting it again after measuring
    // lets callers mix fonts on one DC without one call affecting the next.
    const platform::CFont previous = dc.SelectObject(font);
    const int width = dc.GetTextExtent(ToSystem(text)).cx;
    dc.SelectObject(previous);
    return width;
}

void Draw(platform::CDC& dc, const platform::CFont& font, int x, int y, std::u16string_view text) {
    const platform::CFont previous = dc.SelectObject(font);
    dc.TextOut(x, y, ToSystem(text));
    dc.SelectObject(previous);
}

}  // namespace byertext
