// Word-wrap of a text into at most 80 lines of a given width, as texts paint themselves.
#pragma once

#include <functional>
#include <string>

struct GOLLine {
    int start = 0;  // offset in the text
    int count = 0;  // characters of the line
};

struct GOLLayoutResult {
    static constexpr int kMaxLines = 80;
    GOLLine lines[kMaxLines];
    int lineCount = 0;  // lines laid out (the text's `size`)
    int laidOut = 0;    // characters of the text laid out (the text's `status`)
};

// Width in pixels of the first n characters at s, or a negative value when they cannot be
// measured.
using GOLMeasure = std::function<int(const char* s, int n)>;

// Lays the text out over `capacity` lines (1..80) of `width` pixels. Tabs in the text are
// turned into blanks. A blank is a break position except on the last line; a CR LF pair, a
// lone CR or a lone LF ends a line.
GOLLayoutResult GOLLayoutText(std::string& text, int capacity, int width, const GOLMeasure& measure);
