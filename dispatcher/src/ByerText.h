// Text helpers of the customer display: its 16-bit texts measured and drawn through the
// 8-bit device context, the fonts made from the faces and weights of the display texts, and
// the bounded reading of the records' text slots.
#pragma once

#include <string>
#include <string_view>

#include "dispatcher/DispatcherRecords.h"
#include "platform/paint.h"

namespace byertext {

// The text of a record slot, up to its terminator or the slot's end (a slot the host filled
// to the last character without a terminator is read no further).
std::u16string_view Slot(const dispatcher::TextSlot& slot);

// The display's texts for the 8-bit drawing calls (characters outside the code page become '?').
std::string ToSystem(std::u16string_view text);

// Font `index` (0 captions, 1 values, 2 metrological line) of the display texts with a cell
// height of `pixels`, not italic, Cyrillic character set.
platform::CFont MakeFont(const dispatcher::DisplayTexts& texts, int index, int pixels);

// Width of `text` drawn with `font` on `dc`; the DC's font is restored.
int Width(platform::CDC& dc, const platform::CFont& font, std::u16string_view text);

// Draws `text` with its cell's top-left at x, y.
void Draw(platform::CDC& dc, const platform::CFont& font, int x, int y, std::u16string_view text);

}  // namespace byertext
