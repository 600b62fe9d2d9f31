// Files and folders by system path (files.h): POSIX calls on the paths MapPath gives.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace platform {

namespace fs = std::filesystem;

// ---- File ----------------------------------------------------------------------------------

File::~File() { Close(); }

namespace {
// Read sends requests shorter than this through the read-ahead buffer, so many small reads cost
// one system call per 4096 bytes.
constexpr std::size_t kReadAhead = 4096;
}  // namespace

// The source gives up its descriptor, so its destructor closes nothing, and its buffer positions
// go to zero because the buffer itself has moved away.
File::File(File&& other) noexcept
    : fd_(other.fd_), error_(other.error_), ahead_(std::move(other.ahead_)), aheadPos_(other.aheadPos_),
      aheadEnd_(other.aheadEnd_) {
    other.fd_ = -1;
    other.aheadPos_ = other.aheadEnd_ = 0;
}

File& File::operator=(File&& other) noexcept {
    // Without this check, assigning a file to itself would close the descriptor it is about to
    // keep.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        error_ = other.error_;
        ahead_ = std::move(other.ahead_);
        aheadPos_ = other.aheadPos_;
        aheadEnd_ = other.aheadEnd_;
        other.fd_ = -1;
        other.aheadPos_ = other.aheadEnd_ = 0;
    }
    return *this;
}

// While bytes are buffered, the system's file offset is ahead of the caller's position; this moves
// it back by the unread amount. After a 10-byte read from the start of a long file the offset is
// 4096 and 4086 bytes are unread, so it returns to 10. Calls that change the file run this first.
void File::DropReadAhead() {
    if (aheadEnd_ > aheadPos_ && fd_ >= 0)
        ::lseek(fd_, -static_cast<off_t>(aheadEnd_ - aheadPos_), SEEK_CUR);
    aheadPos_ = aheadEnd_ = 0;
}

// Must directly follow the failed call, before another one can change errno. The false result lets
// callers write "return Fail()".
bool File::Fail() {
    error_ = errno;
    return false;
}

// A file already held is closed first, so after a failed Open the object holds no file.
bool File::Open(std::string_view systemPath, OpenMode mode) {
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
        case OpenMode::Read: flags |= O_RDONLY; break;
        case OpenMode::ReadWrite: flags |= O_RDWR; break;
        case OpenMode::OpenOrCreate: flags |= O_RDWR | O_CREAT; break;
        case OpenMode::CreateAlways: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    std::string path = MapPathString(systemPath);
    fd_ = ::open(path.c_str(), flags, 0666);
    if (fd_ < 0) return Fail();
    struct stat st {};
    // POSIX lets a folder be opened for reading, so folders are refused here. EISDIR is set after
    // Close because closing may change errno.
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        Close();
        errno = EISDIR;
        return Fail();
    }
    error_ = 0;
    return true;
}

// Can be called repeatedly. The buffer memory stays for the next Open, while its unread bytes are
// forgotten.
void File::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    aheadPos_ = aheadEnd_ = 0;
}

// May return fewer bytes than asked for before the end of the file: with 100 bytes left in the
// buffer, a request for 300 gives 100 and the next call reads on. A caller that wants everything
// loops until 0, as ReadWholeFile does; -1 means failure.
long long File::Read(void* buffer, std::size_t size) {
    if (aheadPos_ == aheadEnd_ && size < kReadAhead) {
        if (!ahead_) ahead_ = std::make_unique<char[]>(kReadAhead);
        aheadPos_ = aheadEnd_ = 0;
        for (;;) {
            ssize_t n = ::read(fd_, ahead_.get(), kReadAhead);
            if (n >= 0) {
                aheadEnd_ = static_cast<std::size_t>(n);
                break;
            }
            if (errno != EINTR) return Fail(), -1;
        }
    }
    // Buffered bytes go out first even for a large request, otherwise it would skip them. At the
    // end of the file the refill leaves the buffer empty and the direct read below returns 0.
    if (aheadPos_ < aheadEnd_) {
        const std::size_t n = std::min(size, aheadEnd_ - aheadPos_);
        std::memcpy(buffer, ahead_.get() + aheadPos_, n);
        aheadPos_ += n;
        return static_cast<long long>(n);
    }
    for (;;) {
        ssize_t n = ::read(fd_, buffer, size);
        if (n >= 0) return n;
        if (errno != EINTR) return Fail(), -1;
    }
}

// The system may accept only part of the data, so the loop continues from the first unwritten
// byte. Dropping the read-ahead first makes the data land at the caller's position.
bool File::Write(const void* data, std::size_t size) {
    DropReadAhead();
    auto p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail();
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Leaves the sequential position and the read-ahead alone, since pread does not move the file
// offset. A result smaller than size means the file ended there.
long long File::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) {
    auto p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd_, p + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(), -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool File::WriteAt(std::uint64_t offset, const void* data, std::size_t size) {
    DropReadAhead();  // the bytes read ahead may be the ones written
    auto p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd_, p + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail();
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The target is absolute, so the buffered bytes can be discarded without first stepping the offset
// back.
bool File::Seek(std::uint64_t offset) {
    aheadPos_ = aheadEnd_ = 0;
    return ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0 || Fail();
}

bool File::SeekToEnd() {
    aheadPos_ = aheadEnd_ = 0;
    return ::lseek(fd_, 0, SEEK_END) >= 0 || Fail();
}

// Subtracts what was read ahead but not yet handed out: offset 4096 with 4086 unread bytes gives
// 10.
std::uint64_t File::Position() const {
    off_t p = ::lseek(fd_, 0, SEEK_CUR);
    return p < 0 ? 0 : static_cast<std::uint64_t>(p) - (aheadEnd_ - aheadPos_);
}

long long File::Size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

namespace {

#ifdef SCALE_FILE_FAULT_HOOK
std::atomic<unsigned> failingCalls{0};  // FileCall bits of the living FailingFileCalls
#endif

// True (errno EIO) when the test build has made the call fail.
bool Injected(testing::FileCall call) {
#ifdef SCALE_FILE_FAULT_HOOK
    if ((failingCalls.load() & static_cast<unsigned>(call)) != 0) {
        errno = EIO;
        return true;
    }
#endif
    (void)call;
    return false;
}

}  // namespace

#ifdef SCALE_FILE_FAULT_HOOK
// Sets just this call's bit and the destructor clears it again, so objects for different calls can
// live side by side.
testing::FailingFileCalls::FailingFileCalls(FileCall call) : call_(call) {
    failingCalls.fetch_or(static_cast<unsigned>(call));
}
testing::FailingFileCalls::~FailingFileCalls() { failingCalls.fetch_and(~static_cast<unsigned>(call_)); }
#endif

// The read-ahead goes first, or a later Read could return bytes that have been cut off.
bool File::Truncate(std::uint64_t size) {
    DropReadAhead();
    if (Injected(testing::FileCall::Truncate)) return Fail();
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0 || Fail();
}

bool File::Sync() {
    if (Injected(testing::FileCall::Sync)) return Fail();
    return ::fsync(fd_) == 0 || Fail();
}

// ---- whole files and folders ---------------------------------------------------------------

namespace {

bool StatOf(std::string_view systemPath, struct stat& st) {
    return ::stat(MapPathString(systemPath).c_str(), &st) == 0;
}

// Syncs the folder that holds `path`, so a rename or a new entry in it is durable.
bool SyncFolderOf(const fs::path& path) {
    fs::path folder = path.parent_path();
    // A bare file name has no parent part; its folder is the current one.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool PathExists(std::string_view systemPath) {
    struct stat st {};
    return StatOf(systemPath, st);
}

bool FileExists(std::string_view systemPath) {
    struct stat st {};
    return StatOf(systemPath, st) && !S_ISDIR(st.st_mode);
}

bool FolderExists(std::string_view systemPath) {
    struct stat st {};
    return StatOf(systemPath, st) && S_ISDIR(st.st_mode);
}

// Gives -1 for a folder or a failed lookup, which keeps those apart from an empty file's 0.
long long FileSize(std::string_view systemPath) {
    struct stat st {};
    if (!StatOf(systemPath, st) || S_ISDIR(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

bool RemoveFile(std::string_view systemPath) {
    return ::unlink(MapPathString(systemPath).c_str()) == 0;
}

bool MoveReplace(std::string_view fromPath, std::string_view toPath) {
    std::string from = MapPathString(fromPath);
    std::string to = MapPathString(toPath);
    // A trailing slash would make rename demand a folder, so one is removed from each path.
    if (!from.empty() && from.back() == '/') from.pop_back();
    if (!to.empty() && to.back() == '/') to.pop_back();
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) return false;
    // Another file system: copy the file, then delete the source.
    struct stat st {};
    // Across file systems a folder is not moved; the call fails and leaves it in place.
    if (::stat(from.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    // The source is deleted only after a complete copy. If that deletion fails, the result is
    // false although both files exist.
    return !ec && ::unlink(from.c_str()) == 0;
}

bool CopyFileTo(std::string_view fromPath, std::string_view toPath, bool failIfExists) {
    std::error_code ec;
    fs::path from = MapPath(fromPath);
    if (!fs::is_regular_file(from, ec)) return false;
    auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
    return fs::copy_file(from, MapPath(toPath), options, ec) && !ec;
}

bool CreateFolder(std::string_view systemPath) {
    std::error_code ec;
    fs::path p = MapPath(systemPath);
    fs::create_directories(p, ec);
    // Asks for the final state because create_directories also returns false when the folder
    // already existed.
    return fs::is_directory(p, ec);
}

bool RemoveFolder(std::string_view systemPath) {
    std::string p = MapPathString(systemPath);
    return ::rmdir(p.c_str()) == 0;
}

// Case is ignored by the Windows-1251 rules. Matching "aab" with "*ab": the star first takes
// nothing, "a" fits, then "a" fails against "b"; the star takes one character more, and "ab" fits.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // Iterative wildcard match with one back-tracking point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Cp1251Lower(pattern[p]) == Cp1251Lower(name[n]))) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // "name." matches a name without extension, as Windows does for "*." patterns.
    if (p + 1 == pattern.size() && pattern[p] == '.' && name.find('.') == std::string_view::npos) return true;
    return p == pattern.size();
}

// The ok flag, if given, separates a folder that could not be opened from one with no matching
// entries.
std::vector<FolderEntry> ListFolder(std::string_view folderPath, std::string_view pattern, bool* ok) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(MapPath(folderPath), ec);
    if (ok) *ok = !ec;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        FolderEntry e;
        e.name = NativeNameToSystem(it->path().filename());
        if (!MatchesPattern(e.name, pattern)) continue;
        std::error_code statError;
        e.isFolder = it->is_directory(statError);
        e.size = e.isFolder ? 0 : static_cast<long long>(it->file_size(statError));
        // An entry whose details cannot be read, such as a dangling link, stays in the list with
        // size 0.
        if (statError) e.size = 0;
        entries.push_back(std::move(e));
    }
    // Folder iteration has no defined order; sorting by name bytes makes the result repeatable.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

// The data is gathered aside, so out keeps its old content when opening or reading fails.
bool ReadWholeFile(std::string_view systemPath, std::string& out) {
    File f;
    if (!f.Open(systemPath, OpenMode::Read)) return false;
    std::string data;
    char buf[65536];
    for (;;) {
        long long n = f.Read(buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    out = std::move(data);
    return true;
}

// The order matters: the data is synced before the rename, so the target name leads to either the
// old content or the complete new one, even after a crash.
bool WriteFileDurable(std::string_view systemPath, std::string_view data) {
    fs::path target = MapPath(systemPath);
    // A temporary name of its own per call (process id and a counter), beside the target.
    static std::atomic<unsigned> counter{0};
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL refuses a name that already exists, so a leftover temporary file is not overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const char* p = data.data();
    std::size_t left = data.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, left -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // Close stands first so that it runs after an earlier error too; its own failure also counts.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // False here means the new content is already in place, but the rename is not confirmed as
    // durable.
    return SyncFolderOf(target);
}

}  // namespace platform
