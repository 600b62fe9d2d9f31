// CGOLImageCache: the process-wide store that loads each picture file once and shares it by
// exact path. Every holder (a picture object) takes one reference for the path it shows and
// gives it back when it changes path or is destroyed; the last release frees the entry.
// Images are shared pointers, so a holder never draws an image that was freed under it: it
// finds at its next paint that its entry is gone and loads the file again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gol/CGOLImage.h"
#include "gol/GOLD.h"

class CGOLImageCache {
public:
    // The picture of the path with one more reference; null for a null, empty, too long or
    // unreadable path (nothing cached then).
    static std::shared_ptr<CGOLImage> Load(const char* path);
    // One reference less: null FALSE, empty TRUE, not cached FALSE; the last one frees the
    // entry (the last entry moves into its place).
    static BOOL Release(const char* path);
    // TRUE while the path is cached with exactly this image.
    static BOOL Holds(const char* path, const CGOLImage* image);

    // For diagnostics and tests.
    static int References(const char* path);  // 0 when not cached
    static int Count();
    static std::string PathAt(int index);
    static void Clear();

private:
    struct Entry {
        std::string path;
        std::shared_ptr<CGOLImage> picture;
        int references = 0;
    };
    static std::vector<Entry>& Entries();
    static Entry* Find(const char* path);
};
