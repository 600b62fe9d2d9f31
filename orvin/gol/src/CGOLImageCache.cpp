// CGOLImageCache: linear search by exact path.
#include "gol/CGOLImageCache.h"

#include <cstring>

std::vector<CGOLImageCache::Entry>& CGOLImageCache::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

CGOLImageCache::Entry* CGOLImageCache::Find(const char* path) {
    for (Entry& e : Entries())
        if (e.path == path) return &e;
    return nullptr;
}

std::shared_ptr<CGOLImage> CGOLImageCache::Load(const char* path) {
    if (path == nullptr || *path == '\0') return nullptr;
    if (std::strlen(path) > static_cast<std::size_t>(GOLD::kPictureMax)) return nullptr;
    if (Entry* e = Find(path)) {
        ++e->references;
        return e->picture;
    }
    auto picture = std::make_shared<CGOLImage>();
    if (!picture->Load(path)) return nullptr;
    Entries().push_back(Entry{path, picture, 1});
    return picture;
}

BOOL CGOLImageCache::Release(const char* path) {
    if (path == nullptr) return FALSE;
    if (*path == '\0') return TRUE;
    Entry* e = Find(path);
    if (e == nullptr) return FALSE;
    if (e->references < 2) {
        std::vector<Entry>& all = Entries();
        if (e != &all.back()) *e = std::move(all.back());
        all.pop_back();
    } else {
        --e->references;
    }
    return TRUE;
}

BOOL CGOLImageCache::Holds(const char* path, const CGOLImage* image) {
    if (path == nullptr || image == nullptr) return FALSE;
    Entry* e = Find(path);
    return e != nullptr && e->picture.get() == image;
}

int CGOLImageCache::References(const char* path) {
    Entry* e = path != nullptr ? Find(path) : nullptr;
    return e != nullptr ? e->references : 0;
}

int CGOLImageCache::Count() { return static_cast<int>(Entries().size()); }

std::string CGOLImageCache::PathAt(int index) {
    if (index < 0 || index >= Count()) return {};
    return Entries()[index].path;
}

void CGOLImageCache::Clear() { Entries().clear(); }
