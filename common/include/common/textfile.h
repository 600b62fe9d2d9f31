// CZRTextFile: the small line-file class of the system: open or create a file, append texts
// and line ends, read tokens up to a delimiter. Names are the system's paths (cp1251,
// Windows form), mapped by the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class File;
}

class CZRTextFile {
public:
    CZRTextFile();
    ~CZRTextFile();
    CZRTextFile(const CZRTextFile&) = delete;
    CZRTextFile& operator=(const CZRTextFile&) = delete;

    // Opens for reading and writing, creating the file when missing; emptied when truncate is
    // set. Closes any open file first. id 0 or a null/empty name gives 0. (The exclusive flag
    // is kept for the callers; files are not locked against other programs here.)
    int Open(int id, const char* name, int truncate, int exclusive);
    // Open keeping the content, shared. Returns the open flag.
    int OpenExisting(int id, const char* name);
    // Flushes the file to the device and closes it.
    void Close();

    // Moves to the end and writes the text (no line end). 0 for a null text or no file.
    int Append(const char* text);
    int Append(std::string_view text);
    // Writes CR LF at the end.
    int WriteNewLine();
    // Append and WriteNewLine; 1 without writing when no file is open.
    int WriteLine(const char* text);

    // Reads up to the first delimiter (consumed, not stored), dropping every CR; copies the
    // token into buffer and returns 1. Returns 0 with the buffer untouched at the end of the
    // file or when the token reaches size - 1 characters.
    int ReadToken(char* buffer, std::size_t size, const char* delimiters);

    // The token reader underneath: reads into `token` (replaced) up to a delimiter of
    // `delimiters`, skipping the bytes of `skip`. Returns the delimiter that ended the token,
    // or 0 at the end of the file or when the token holds `limit` characters (the reading
    // then continues with the next byte at the next call).
    int ReadTokenUntil(std::string& token, std::size_t limit, std::string_view delimiters,
                       std::string_view skip = "\r");

    // True when the file ends with a line feed or is empty (a line written next starts a line).
    bool EndsWithNewLine();
    // Empties the file and starts reading again from its start.
    int Truncate();
    // Data and metadata to the device.
    int Sync();

    int GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    int IsOpen() const { return open_ ? 1 : 0; }
    // errno of the last failed file operation, 0 if none.
    int LastError() const;

private:
    bool FillBuffer();

    std::unique_ptr<platform::File> file_;
    int id_ = 0;
    std::string name_;
    bool open_ = false;
    // Reading goes through a buffer at its own offset, so writes at the end do not move it.
    std::uint64_t readOffset_ = 0;
    std::string buffer_;
    std::size_t bufferPos_ = 0;
};
