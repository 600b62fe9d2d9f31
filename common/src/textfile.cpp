// CZRTextFile on the platform's files. Reading is buffered at its own offset; every write
// goes to the end of the file, as the event log and the exports append.
#include "common/textfile.h"

#include <cstring>

#include "platform/files.h"

namespace {
// Bytes asked for in one read. Tokens may be longer, since the token reader refills in the middle
// of a token.
constexpr std::size_t kReadChunk = 4096;
}

CZRTextFile::CZRTextFile() = default;
CZRTextFile::~CZRTextFile() { Close(); }

int CZRTextFile::Open(int id, const char* name, int truncate, int /*exclusive*/) {
    // Closing comes before the argument checks, so a refused Open still leaves the object closed,
    // with id 0 and an empty name.
    Close();
    name_.clear();
    if (id == 0 || !name || !*name) return 0;
    auto file = std::make_unique<platform::File>();
    if (!file->Open(name, truncate ? platform::OpenMode::CreateAlways : platform::OpenMode::OpenOrCreate)) return 0;
    file_ = std::move(file);
    id_ = id;
    name_ = name;
    open_ = true;
    readOffset_ = 0;
    buffer_.clear();
    bufferPos_ = 0;
    return 1;
}

int CZRTextFile::OpenExisting(int id, const char* name) {
    // Unlike Open, this returns before anything is closed, so a bad name leaves an already open
    // file open.
    if (!name || !*name) return 0;
    Open(id, name, 0, 0);
    return IsOpen();
}

void CZRTextFile::Close() {
    if (file_) {
        file_->Sync();
        file_->Close();
        file_.reset();
    }
    // name_ is kept, so GetName still answers after Close; the next Open clears it.
    id_ = 0;
    open_ = false;
    buffer_.clear();
    bufferPos_ = 0;
}

int CZRTextFile::Append(const char* text) {
    if (!text) return 0;
    return Append(std::string_view(text));
}

int CZRTextFile::Append(std::string_view text) {
    if (!file_) return 0;
    if (!file_->SeekToEnd()) return 0;
    return file_->Write(text) ? 1 : 0;
}

int CZRTextFile::WriteNewLine() { return Append(std::string_view("\r\n", 2)); }

int CZRTextFile::WriteLine(const char* text) {
    if (!open_) return 1;
    if (!Append(text)) return 0;
    return WriteNewLine();
}

bool CZRTextFile::FillBuffer() {
    if (!file_) return false;
    buffer_.resize(kReadChunk);
    // readOffset_ is where the next chunk starts, not where the current token is. It stays put at
    // the end of the file, so a later call finds bytes appended since.
    long long n = file_->ReadAt(readOffset_, buffer_.data(), buffer_.size());
    if (n <= 0) {
        buffer_.clear();
        bufferPos_ = 0;
        return false;
    }
    buffer_.resize(static_cast<std::size_t>(n));
    bufferPos_ = 0;
    readOffset_ += static_cast<std::uint64_t>(n);
    return true;
}

int CZRTextFile::ReadTokenUntil(std::string& token, std::size_t limit, std::string_view delimiters,
                                std::string_view skip) {
    token.clear();
    for (;;) {
        if (bufferPos_ >= buffer_.size() && !FillBuffer()) return 0;
        char c = buffer_[bufferPos_++];
        // Delimiters are tested before `skip`, so a byte listed in both ends the token.
        if (!delimiters.empty() && delimiters.find(c) != std::string_view::npos)
            return static_cast<unsigned char>(c);
        if (skip.find(c) != std::string_view::npos) continue;
        token += c;
        // Tested after adding: with limit 3, "abc;" gives 0 and "abc", and the next call gives ';'
        // with an empty token.
        if (token.size() >= limit) return 0;
    }
}

int CZRTextFile::ReadToken(char* buffer, std::size_t size, const char* delimiters) {
    if (!buffer || size < 2 || !delimiters) return 0;
    std::string token;
    // The limit leaves room for the final NUL. With size 4 the longest token returned has 2
    // characters, as a third reaches the limit. Characters read before a 0 are consumed.
    if (ReadTokenUntil(token, size - 1, delimiters) == 0) return 0;
    std::memcpy(buffer, token.data(), token.size());
    buffer[token.size()] = '\0';
    return 1;
}

bool CZRTextFile::EndsWithNewLine() {
    if (!file_) return true;
    long long size = file_->Size();
    if (size <= 0) return true;
    char last = 0;
    return file_->ReadAt(static_cast<std::uint64_t>(size - 1), &last, 1) == 1 && last == '\n';
}

int CZRTextFile::Truncate() {
    if (!file_ || !file_->Truncate(0)) return 0;
    // Buffered bytes belong to the erased content, so they are dropped together with the offset.
    readOffset_ = 0;
    buffer_.clear();
    bufferPos_ = 0;
    return 1;
}

int CZRTextFile::Sync() { return file_ && file_->Sync() ? 1 : 0; }

int CZRTextFile::LastError() const { return file_ ? file_->LastError() : 0; }
