// Word-wrap of texts: one line at a time from the offset where the previous one ended.
#include "gol/GOLLayout.h"

namespace {

// Characters taken by the line break at `at` (a CR LF pair counts as one break).
int BreakLength(const std::string& text, int at) {
    int len = static_cast<int>(text.size());
    if (text[at] == '\r' && at + 1 < len && text[at + 1] == '\n') return 2;
    return 1;
}

// Lays out one line from `start`; returns the offset where the next line begins.
int LayoutLine(std::string& text, int start, bool lastLine, int width, const GOLMeasure& measure,
               GOLLine& line) {
    int len = static_cast<int>(text.size());
    int breakAt = -1;
    line.start = start;
    for (int i = 0;; ++i) {
        int at = start + i;
        if (at >= len) {
            line.count = i;
            return len;
        }
        char& c = text[at];
        if (c == '\t') c = ' ';
        if (c == ' ' && !lastLine) breakAt = i;
        if (c == '\r' || c == '\n') {
            line.count = i;
            return at + BreakLength(text, at);
        }
        int w = measure(text.data() + start, i + 1);
        if (w < 0) {
            line.count = 0;
            return start;
        }
        if (w > width) {
            if (breakAt >= 0) {
                line.count = breakAt;
                return start + breakAt + 1;
            }
            line.count = i;
            return at;
        }
    }
}

}  // namespace

GOLLayoutResult GOLLayoutText(std::string& text, int capacity, int width, const GOLMeasure& measure) {
    GOLLayoutResult r;
    if (capacity < 1) capacity = 1;
    if (capacity > GOLLayoutResult::kMaxLines) capacity = GOLLayoutResult::kMaxLines;
    int len = static_cast<int>(text.size());
    while (r.lineCount < capacity) {
        bool last = (r.lineCount + 1 == capacity);
        int next = LayoutLine(text, r.laidOut, last, width, measure, r.lines[r.lineCount]);
        ++r.lineCount;
        r.laidOut = next;
        if (r.laidOut >= len) break;
    }
    return r;
}
