// Files and folders by the system's path strings (cp1251, Windows form: see paths.h).
// Every function maps its path through MapPath. Failures are reported by the result, never
// thrown; File keeps the errno of its last failure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How File::Open opens a file.
enum class OpenMode {
    Read,          // existing file, read only
    ReadWrite,     // existing file, read and write, no truncation
    OpenOrCreate,  // read and write, created when missing, never truncated
    CreateAlways,  // read and write, created or emptied
};

// An open file (owns the descriptor; move-only).
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(std::string_view systemPath, OpenMode mode);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

    // Sequential read/write at the current position. Read returns the bytes read (0 at the
    // end of the file), -1 on failure; Write returns false unless every byte was written.
    // Small reads are served from a read-ahead of the file's next bytes (text files are read
    // a character at a time); Position, writes and seeks see the position the reads reached.
    long long Read(void* buffer, std::size_t size);
    // The next byte of the sequential read (0 to 255), or -1 at the end of the file or on a
    // failure: Read of one byte, served straight from the read-ahead when it holds one.
    int ReadByte() {
        if (aheadPos_ < aheadEnd_) return static_cast<unsigned char>(ahead_[aheadPos_++]);
        char c = 0;
        return Read(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1;
    }
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view data) { return Write(data.data(), data.size()); }

    // Positioned read/write; the current position is not moved.
    long long ReadAt(std::uint64_t offset, void* buffer, std::size_t size);
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t size);

    bool Seek(std::uint64_t offset);
    bool SeekToEnd();
    std::uint64_t Position() const;
    long long Size() const;  // -1 on failure
    bool Truncate(std::uint64_t size);
    bool Sync();             // data and metadata to the device

    int LastError() const { return error_; }  // errno of the last failure, 0 if none

private:
    bool Fail();
    // Gives up the read-ahead, moving the descriptor back to the position the reads reached.
    void DropReadAhead();
    int fd_ = -1;
    int error_ = 0;
    std::unique_ptr<char[]> ahead_;       // bytes read from the file beyond the position
    std::size_t aheadPos_ = 0, aheadEnd_ = 0;
};

// One entry of a folder listing.
struct FolderEntry {
    std::string name;  // cp1251, no folder part
    bool isFolder = false;
    long long size = 0;
};

bool PathExists(std::string_view systemPath);
bool FileExists(std::string_view systemPath);    // exists and is not a folder
bool FolderExists(std::string_view systemPath);
long long FileSize(std::string_view systemPath); // -1 when missing or a folder

// Deletes a file (not a folder). False when it does not exist or cannot be deleted.
bool RemoveFile(std::string_view systemPath);

// Moves or renames a file or folder, replacing the target (a file, or an empty folder when
// the source is a folder). Atomic on one file system; across file systems a file is copied
// and then the source deleted.
bool MoveReplace(std::string_view fromPath, std::string_view toPath);

// Copies a file. With failIfExists, an existing target is an error; otherwise replaced.
bool CopyFileTo(std::string_view fromPath, std::string_view toPath, bool failIfExists = false);

// Creates a folder and any missing parents. True when the folder exists afterwards.
bool CreateFolder(std::string_view systemPath);

// Removes an empty folder.
bool RemoveFolder(std::string_view systemPath);

// Lists a folder by a Windows pattern ("*.ssc", "*.*", "Log?.txt"): '*' any run of
// characters, '?' one character, letters compared case-insensitively, "*.*" everything.
// "." and ".." are never listed. Entries are sorted by name. `ok` (when given) tells a
// folder that cannot be listed from an empty one.
std::vector<FolderEntry> ListFolder(std::string_view folderPath, std::string_view pattern = "*.*",
                                    bool* ok = nullptr);

// True when `name` matches the Windows pattern (as ListFolder).
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Whole-file read into `out` (replaced). False when the file cannot be read.
bool ReadWholeFile(std::string_view systemPath, std::string& out);

// Durable whole-file write: writes a temporary file beside the target, syncs it, renames it
// over the target and syncs the folder, so that a crash leaves either the old or the new
// content, never a torn file.
bool WriteFileDurable(std::string_view systemPath, std::string_view data);

}  // namespace platform
