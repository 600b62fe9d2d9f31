// File transfer of the loading protocol (command frame 4): the back office writes files in
// numbered chunks, deletes files, and creates or removes folders, all below the shared
// folder's "Upload\" folder. A first chunk names the path; the chunks after it carry data only.
// Any failure ends the transfer; what was written so far stays in the file.
#include <string>

#include <platform/files.h>

#include "CZRScaleCoreLoadPaths.h"
#include "CZRScaleCoreLoadWire.h"
#include "core/CZRScaleCore.h"

namespace {

enum : std::uint8_t { kOperationWrite = 0, kOperationDelete = 1 };

constexpr int kPayloadStart = 4;

// A folder path: created (an existing one is no failure) or removed (it must be empty).
int ChangeFolder(std::uint8_t operation, const std::string& folder) {
    if (operation == kOperationWrite)
        return platform::CreateFolder(folder) ? CZRScaleCore::kLoadDone : CZRScaleCore::kLoadTransferFailed;
    if (operation == kOperationDelete)
        return platform::RemoveFolder(folder) ? CZRScaleCore::kLoadDone : CZRScaleCore::kLoadTransferFailed;
    return CZRScaleCore::kLoadTransferFailed;
}

// A file that is not there needs no deleting.
int DeleteReceivedFile(const std::string& file) {
    if (!platform::PathExists(file)) return CZRScaleCore::kLoadDone;
    return platform::RemoveFile(file) ? CZRScaleCore::kLoadDone : CZRScaleCore::kLoadTransferFailed;
}

}  // namespace

int CZRScaleCore::LoadFileTransfer(int size) {
    const int result = LoadTransferChunk(size);
    if (result != kLoadDone) CloseTransferFile();
    return result;
}

int CZRScaleCore::LoadTransferChunk(int size) {
    loadwire::LoadReader reader(m_LoadBuffer.data(), size, kPayloadStart);
    std::uint8_t operation = 0;
    std::uint16_t chunk = 0;
    if (!reader.ReadU8(&operation) || !reader.ReadU16(&chunk)) return kLoadTransferFailed;

    if (chunk != 0) {
        if (operation == kOperationDelete) return kLoadDone;  // only a delete's first chunk acts
        if (operation != kOperationWrite) return kLoadTransferFailed;
        std::uint16_t count = 0;
        if (!reader.ReadU16(&count) || reader.Remaining() < count) return kLoadTransferFailed;
        return LoadWriteChunk(chunk, m_LoadBuffer.data() + reader.Position(), count);
    }

    CloseTransferFile();
    std::uint16_t total = 0;
    std::string received;
    if (!reader.ReadU16(&total) || !reader.ReadText(&received)) return kLoadTransferFailed;
    m_wChunkTotal = total;
    UploadPath path;
    if (!AcceptUploadPath(m_Config, received, &path)) return kLoadTransferFailed;
    if (path.folder) return ChangeFolder(operation, path.full);
    if (operation == kOperationDelete) return DeleteReceivedFile(path.full);
    if (operation != kOperationWrite) return kLoadTransferFailed;

    // The file is opened (made when missing) before its data is looked at: a first chunk
    // whose data count or data is cut short still leaves the file there, as the sender expects.
    auto file = std::make_shared<platform::File>();
    if (!file->Open(path.full, platform::OpenMode::OpenOrCreate)) return kLoadTransferFailed;
    m_pTransferFile = std::move(file);
    m_nChunksWritten = 0;
    std::uint16_t count = 0;
    if (!reader.ReadU16(&count) || reader.Remaining() < count) return kLoadTransferFailed;
    return LoadWriteChunk(0, m_LoadBuffer.data() + reader.Position(), count);
}

// Writes a chunk after the data of the chunks before it; the file closes after the last one.
int CZRScaleCore::LoadWriteChunk(std::uint16_t chunk, const std::uint8_t* data, std::size_t size) {
    if (!m_pTransferFile || chunk != m_nChunksWritten) return kLoadTransferFailed;
    if (!m_pTransferFile->Write(data, size)) return kLoadTransferFailed;
    if (++m_nChunksWritten == m_wChunkTotal) CloseTransferFile();
    return kLoadDone;
}
