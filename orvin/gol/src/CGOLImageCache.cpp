// CGOLImageCache: linear search by exact path.
#include "gol/CGOLImageCache.h"

#include <cstring>

namespace {
unsigned g_nextSerial = 0;
}

std::vector<CGOLImageCache::Entry>& CGOLImageCache::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

CGOLImageCache::Entry* CGOLImageCache::Find(const char* path) {
    for (Entry& e : Entries())
        if (e.path == path) return &e;
    return nullptr;
}

void CGOLImageCache::Remove(Entry* e) {
    std::vector<Entry>& all = Entries();
    if (e != &all.back()) *e = std::move(all.back());
    all.pop_back();
}

std::shared_ptr<CGOLImage> CGOLImageCache::Load(const char* path, unsigned* serial) {
    if (path == nullptr || *path == '\0') return nullptr;
    if (std::strlen(path) > static_cast<std::size_t>(GOLD::kPictureMax)) return nullptr;
    if (Entry* e = Find(path)) {
        ++e->references;
        if (serial != nullptr) *serial = e->serial;
        return e->picture;
    }
    auto picture = std::make_shared<CGOLImage>();
    if (!picture->Load(path)) return nullptr;
    Entries().push_back(Entry{path, picture, 1, ++g_nextSerial});
    if (serial != nullptr) *serial = g_nextSerial;
    return picture;
}

BOOL CGOLImageCache::Release(const char* path) {
    if (path == nullptr) return FALSE;
    if (*path == '\0') return TRUE;
    Entry* e = Find(path);
    if (e == nullptr) return FALSE;
    if (e->references < 2) {
        Remove(e);
        return TRUE;
    }
    --e->references;
    auto fresh = std::make_shared<CGOLImage>();
    if (fresh->Load(path)) e->picture = fresh;
    return TRUE;
}

std::shared_ptr<CGOLImage> CGOLImageCache::Current(const char* path, unsigned serial) {
    Entry* e = path != nullptr ? Find(path) : nullptr;
    return e != nullptr && e->serial == serial ? e->picture : nullptr;
}

void CGOLImageCache::GiveBack(const char* path, unsigned serial) {
    Entry* e = path != nullptr ? Find(path) : nullptr;
    if (e == nullptr || e->serial != serial) return;
    if (e->references < 2)
        Remove(e);
    else
        --e->references;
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
