// CGOLImageCache: the process-wide store that loads each picture file once and shares it by
// exact path. Every holder (a picture object) takes one reference for the path it shows and
// gives it back when it changes path or is destroyed; the last release frees the entry.
// Images are shared pointers, so a holder never draws an image that was freed under it: it
// finds at its next paint that its entry is gone and loads the file again.
// The application releases a path after replacing its file: when others still hold the path,
// its file is read again in place, so that every holder shows the new file at its next paint.
// A path whose file could not be read is tried again only once its folder has changed (a file
// that arrives changes its folder), so that a picture waiting for its file does not look for
// it on disk at every paint.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gol/CGOLImage.h"
#include "gol/GOLD.h"

class CGOLImageCache {
public:
    // The picture of the path with one more reference; null for a null, empty, too long or
    // unreadable path (nothing cached then). `serial`, when given, receives the number of
    // the entry that holds the reference.
    static std::shared_ptr<CGOLImage> Load(const char* path, unsigned* serial = nullptr);
    // One reference less: null FALSE, empty TRUE, not cached FALSE; the last one frees the
    // entry (the last entry moves into its place). When references remain, the file is read
    // again (a file that cannot be read keeps the picture there was).
    static BOOL Release(const char* path);

    // A holder's side: the current picture of the entry it took its reference from (null
    // once that entry is gone), and giving that reference back (nothing once it is gone).
    static std::shared_ptr<CGOLImage> Current(const char* path, unsigned serial);
    static void GiveBack(const char* path, unsigned serial);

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
        unsigned serial = 0;  // tells this entry from a later one of the same path
    };
    static std::vector<Entry>& Entries();
    static Entry* Find(const char* path);
    static void Remove(Entry* e);

    // A path that could not be read and how its folder looked then.
    struct Missing {
        std::string path;
        std::filesystem::path folder;
        std::filesystem::file_time_type changed;  // the folder's time of change (none: no folder)
        bool folderThere = false;
    };
    static std::vector<Missing>& MissingFiles();
    static bool StillMissing(const char* path);
    static void NoteMissing(const char* path);
    static void ForgetMissing(const char* path);
};
