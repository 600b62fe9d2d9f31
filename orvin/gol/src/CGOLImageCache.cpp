// CGOLImageCache: linear search by exact path.
#include "gol/CGOLImageCache.h"

#include <cstring>

#include <platform/paths.h>

namespace {
// Counts up before use, so the first entry gets 1. A path that is removed and loaded again gets a
// new number, by which Current and GiveBack tell an old holder from a new one.
unsigned g_nextSerial = 0;
}

std::vector<CGOLImageCache::Entry>& CGOLImageCache::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// The pointer leads into the vector, so it holds just until an entry is added or removed.
CGOLImageCache::Entry* CGOLImageCache::Find(const char* path) {
    for (Entry& e : Entries())
        if (e.path == path) return &e;
    return nullptr;
}

std::vector<CGOLImageCache::Missing>& CGOLImageCache::MissingFiles() {
    static std::vector<Missing> missing;
    return missing;
}

namespace {
// The folder's time of change; false when there is no such folder.
bool FolderChanged(const std::filesystem::path& folder, std::filesystem::file_time_type* changed) {
    std::error_code ec;
    *changed = std::filesystem::last_write_time(folder, ec);
    return !ec;
}
}  // namespace

// Spares a repeated read of an absent file: the note stands while the folder is still absent, or
// still there with the same time of change. Adding the file to the folder alters that time and so
// ends the note.
bool CGOLImageCache::StillMissing(const char* path) {
    for (const Missing& m : MissingFiles()) {
        if (m.path != path) continue;
        std::filesystem::file_time_type changed;
        const bool there = FolderChanged(m.folder, &changed);
        return there == m.folderThere && (!there || changed == m.changed);
    }
    return false;
}

void CGOLImageCache::NoteMissing(const char* path) {
    // Dropping an older note first keeps one note for a path.
    ForgetMissing(path);
    const std::filesystem::path file = platform::MapPath(path);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return;  // there but unreadable: no folder change to wait for
    Missing m;
    m.path = path;
    m.folder = file.parent_path();
    m.folderThere = FolderChanged(m.folder, &m.changed);
    MissingFiles().push_back(std::move(m));
}

void CGOLImageCache::ForgetMissing(const char* path) {
    std::vector<Missing>& all = MissingFiles();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].path == path) {
            // The last note fills the gap, as their order has no meaning.
            all[i] = std::move(all.back());
            all.pop_back();
            return;
        }
}

void CGOLImageCache::Remove(Entry* e) {
    std::vector<Entry>& all = Entries();
    // An entry must not be moved onto itself, so the last one is just popped.
    if (e != &all.back()) *e = std::move(all.back());
    all.pop_back();
}

std::shared_ptr<CGOLImage> CGOLImageCache::Load(const char* path, unsigned* serial) {
    if (path == nullptr || *path == '\0') return nullptr;
    if (std::strlen(path) > static_cast<std::size_t>(GOLD::kPictureMax)) return nullptr;
    if (Entry* e = Find(path)) {
        // A hit costs no file access, but it counts as a further reference to be given back.
        ++e->references;
        if (serial != nullptr) *serial = e->serial;
        return e->picture;
    }
    if (StillMissing(path)) return nullptr;
    auto picture = std::make_shared<CGOLImage>();
    if (!picture->Load(path)) {
        NoteMissing(path);
        return nullptr;
    }
    ForgetMissing(path);
    Entries().push_back(Entry{path, picture, 1, ++g_nextSerial});
    if (serial != nullptr) *serial = g_nextSerial;
    return picture;
}

// Gives up one reference and refreshes the picture for the rest: with 3 references, 2 remain and
// the file is read again. The serial stays the same, so the remaining holders get the new picture
// through Current.
BOOL CGOLImageCache::Release(const char* path) {
    if (path == nullptr) return FALSE;
    if (*path == '\0') return TRUE;
    ForgetMissing(path);  // its file has been replaced: read it at the next need
    Entry* e = Find(path);
    if (e == nullptr) return FALSE;
    if (e->references < 2) {
        Remove(e);
        return TRUE;
    }
    --e->references;
    auto fresh = std::make_shared<CGOLImage>();
    // If the file cannot be read now, the old picture stays in use.
    if (fresh->Load(path)) e->picture = fresh;
    return TRUE;
}

std::shared_ptr<CGOLImage> CGOLImageCache::Current(const char* path, unsigned serial) {
    Entry* e = path != nullptr ? Find(path) : nullptr;
    return e != nullptr && e->serial == serial ? e->picture : nullptr;
}

// Gives up a reference without reading the file again. A serial from an earlier entry is ignored,
// as it would otherwise lower the count of the new holders.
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

// An index is good just until the next removal, which moves the last entry into the gap.
std::string CGOLImageCache::PathAt(int index) {
    if (index < 0 || index >= Count()) return {};
    return Entries()[index].path;
}

void CGOLImageCache::Clear() {
    // The serial counter is not set back, so holders from before cannot match entries loaded
    // later.
    Entries().clear();
    MissingFiles().clear();
}
