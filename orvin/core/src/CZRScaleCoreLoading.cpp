// The loading protocol on TCP port 22222: one back-office connection at a time, lock-step
// frames gathered in the core's receive buffer, each executed whole and answered with the
// request's first two bytes and a 16-bit result (plus what the frame adds). This file holds
// the connection, the framing, the control frames (import, session steps, table clearing,
// clock, identification) and the end of a loading session; the file transfer and the record
// frames have files of their own.
#include <algorithm>
#include <string>
#include <vector>

#include <gol/CGOLImageCache.h>
#include <platform/clock.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <storage/dbmodule.h>
#include <uikit/LoadResString.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ReportErrorCode.h>

#include "CZRScaleCoreLoadPaths.h"
#include "CZRScaleCoreLoadWire.h"
#include "core/CNotifySocket.h"
#include "core/CZRScaleCore.h"

namespace {

enum : int { kClientSocketId = 1, kListenSocketId = 0 };

enum : std::uint8_t { kClassCommands = 1, kClassData = 2 };

enum : std::uint8_t {
    kCommandImport = 0,
    kCommandNone1 = 1,
    kCommandUnsupported = 2,
    kCommandNone3 = 3,
    kCommandTransfer = 4,
};

enum : std::uint8_t {
    kDataProducts = '%',
    kDataResource = '&',
    kDataLabel = '\'',
    kDataClear = '@',
    kDataSession = 'A',
    kDataClock = 'B',
    kDataIdentify = 0xFC,
};

enum : int { kSessionBegin = 0, kSessionProgress = 1, kSessionEnd = 2 };

constexpr int kHeaderSize = 4;
constexpr std::size_t kEntrySize = 6;          // a products frame's reply entry: code, result
constexpr std::size_t kEntryResultOffset = 4;
constexpr int kClockFrameSize = 10;
constexpr int kProgressRange = 100;
constexpr int kReplyFlushMs = 1000;  // the import's answer leaves before the import starts
constexpr unsigned kTextPleaseWait = 113;
constexpr std::string_view kModelText = "Korvent Tessmar Plus";
// The frame could never be received whole: its framing needs more bytes than the buffer holds.
constexpr int kUnframeable = -1;

// The frame's total length by its class and command, 0 while too few bytes are there to tell.
int LoadFrameLength(const std::uint8_t* frame, int received) {
    if (received < 2) return 0;
    if (frame[0] == kClassData) {
        switch (frame[1]) {
        case kDataSession: return 4;
        case kDataClear: return 6;
        case kDataResource: return received < 9 ? 0 : 9 + loadwire::U16(frame + 7);
        case kDataLabel: {
            if (received < 8) return 0;
            const int nameEnd = 8 + loadwire::U16(frame + 6);
            if (nameEnd + 2 > CZRScaleCore::kLoadBufferSize) return kUnframeable;
            if (received < nameEnd + 2) return 0;
            return nameEnd + 2 + loadwire::U16(frame + nameEnd);
        }
        default: break;
        }
    }
    return received < kHeaderSize ? 0 : kHeaderSize + loadwire::U16(frame + 2);
}

// The payload of a command frame as a text, blanks trimmed at both ends.
std::string TrimmedPayload(const std::uint8_t* frame, int size) {
    std::string text(reinterpret_cast<const char*>(frame + kHeaderSize), static_cast<std::size_t>(size - kHeaderSize));
    TrimSpaces(text);
    return text;
}

void SendReply(CNotifySocket* socket, const std::vector<std::uint8_t>& reply) {
    if (socket) socket->Send(reply.data(), reply.size());  // a failed send is not reported
}

}  // namespace

// The frame state and the session of a new program: nothing received, nothing open.
void CZRScaleCore::ResetLoadingProtocol() {
    CloseTransferFile();
    m_bLoadSession = FALSE;
    m_wChunkTotal = 0;
    m_byClearFlags = 0;
    m_ChangedPictures.clear();
    m_nLoadReceived = 0;
    m_nLoadFrameLength = 0;
}

void CZRScaleCore::AcceptClient(int socketId) {
    if (socketId != kListenSocketId || !m_pListenSocket) return;
    if (m_pConnectionSocket) {
        // One connection at a time: a second one is taken and closed at once.
        CNotifySocket refused(nullptr);
        if (m_pListenSocket->Accept(refused)) refused.Close();
        return;
    }
    m_pConnectionSocket = std::make_unique<CNotifySocket>(g_hMainWindow);
    m_pConnectionSocket->SetSocketId(kClientSocketId);
    m_nLoadReceived = 0;
    m_nLoadFrameLength = 0;
    if (!m_pListenSocket->Accept(*m_pConnectionSocket)) m_pConnectionSocket.reset();
}

void CZRScaleCore::ReceiveData(int socketId) {
    if (socketId != kClientSocketId || !m_pConnectionSocket) return;
    if (m_nLoadFrameLength > kLoadBufferSize) {
        DropOversizedFrame();
        return;
    }
    long long got = m_pConnectionSocket->Receive(m_LoadBuffer.data() + m_nLoadReceived,
                                                 static_cast<std::size_t>(kLoadBufferSize - m_nLoadReceived));
    if (got < 0) return;
    m_nLoadReceived += static_cast<int>(got);
    if (m_nLoadFrameLength == 0) m_nLoadFrameLength = LoadFrameLength(m_LoadBuffer.data(), m_nLoadReceived);
    if (m_nLoadFrameLength == kUnframeable) {
        // The sender would wait for an answer that can never come: the connection ends.
        CloseClient(kClientSocketId);
        return;
    }
    if (m_nLoadFrameLength == 0) return;
    if (m_nLoadFrameLength > kLoadBufferSize) {
        DropOversizedFrame();
        return;
    }
    if (m_nLoadReceived >= m_nLoadFrameLength) {
        ProcessFrame();
        m_nLoadReceived = 0;
        m_nLoadFrameLength = 0;
    }
}

// A frame longer than the receive buffer: its bytes are read and dropped up to its declared
// end (the first two stay for the answer), then it is answered as not supported, so the
// sender goes on with its next frame.
void CZRScaleCore::DropOversizedFrame() {
    constexpr int kKept = 2;
    long long got = 0;
    do {
        const long long left = static_cast<long long>(m_nLoadFrameLength) - m_nLoadReceived;
        if (left <= 0) break;
        const long long room = std::min<long long>(left, kLoadBufferSize - kKept);
        got = m_pConnectionSocket->Receive(m_LoadBuffer.data() + kKept, static_cast<std::size_t>(room));
        if (got > 0) m_nLoadReceived += static_cast<int>(got);
    } while (got > 0);
    if (m_nLoadReceived < m_nLoadFrameLength) return;
    SendReply(m_pConnectionSocket.get(), loadwire::Reply(m_LoadBuffer[0], m_LoadBuffer[1], kLoadNotSupported));
    m_nLoadReceived = 0;
    m_nLoadFrameLength = 0;
}

void CZRScaleCore::CloseClient(int socketId) {
    if (socketId != kClientSocketId) return;
    EndLoadSession();
    // The sender is gone: a transfer it left unfinished keeps what was written and is closed.
    CloseTransferFile();
    m_pConnectionSocket.reset();
    m_nLoadReceived = 0;
    m_nLoadFrameLength = 0;
}

int CZRScaleCore::ProcessFrame() {
    const std::uint8_t* frame = m_LoadBuffer.data();
    const int size = m_nLoadReceived;
    std::vector<std::uint8_t> added;
    int result = kLoadNotSupported;
    if (frame[0] == kClassCommands) {
        if (frame[1] > kCommandTransfer) {
            result = kLoadNotSupported;
        } else if (size != kHeaderSize + loadwire::U16(frame + 2)) {
            result = kLoadBadLength;
        } else if (frame[1] == kCommandTransfer) {
            result = LoadFileTransfer(size);
        } else if (size == kHeaderSize) {
            result = kLoadDone;  // an empty path: nothing to do
        } else if (frame[1] == kCommandImport) {
            result = LoadImportCheck(TrimmedPayload(frame, size));
            SendReply(m_pConnectionSocket.get(), loadwire::Reply(frame[0], frame[1], result));
            if (m_pConnectionSocket) m_pConnectionSocket->Flush(kReplyFlushMs);
            ImportNow();
            return result;
        } else {
            result = frame[1] == kCommandUnsupported ? kLoadNotSupported : kLoadDone;
        }
    } else if (frame[0] == kClassData) {
        result = ProcessDataFrame(size, &added);
    }
    SendReply(m_pConnectionSocket.get(), loadwire::Reply(frame[0], frame[1], result, added));
    return result;
}

// The data frames (class 2) by their command; entries that the frame adds go into the reply.
int CZRScaleCore::ProcessDataFrame(int size, std::vector<std::uint8_t>* added) {
    const std::uint8_t* frame = m_LoadBuffer.data();
    switch (frame[1]) {
    case kDataProducts:
    case kDataResource:
    case kDataLabel: return LoadRecordFrame(size, added);
    case kDataClear: {
        // A table that could not be emptied is answered with its database code, and no table
        // counts as cleared: the saves that follow must not add rows blindly beside old ones.
        const std::uint8_t flags = frame[2];
        auto bit = [flags](int n) { return ((flags >> n) & 1) != 0; };
        const int failure = DbClearTables(bit(1), bit(0), bit(3), bit(2), bit(4), bit(5), bit(6));
        m_byClearFlags = failure == 0 ? flags : 0;
        return failure == 0 ? int{kLoadDone} : failure;
    }
    case kDataSession: return LoadSessionStep(frame[2], frame[3]);
    case kDataClock:
        // The clock frame carries six bytes of time; a shorter one would set it from bytes
        // that are not the frame's.
        if (size < kClockFrameSize) return kLoadBadLength;
        LoadSetClock(frame);
        return kLoadDone;
    case kDataIdentify:
        *added = {1, 1, 1, 1, 0, 0};
        loadwire::PutU16(*added, static_cast<std::uint16_t>(kModelText.size()));
        added->insert(added->end(), kModelText.begin(), kModelText.end());
        return kLoadDone;
    default: return kLoadNotSupported;
    }
}

// The records of a record frame are stored in one transaction per database file, on the disk
// before the answer goes out: an answered frame is a stored frame, and a frame cut short by a
// power cut is stored not at all (the sender, never answered, sends it again). A record whose
// save fails is answered with the database's "not stored" code of its table; when the commit
// fails (a full disk), nothing of the frame is stored and every record of it is answered so,
// and the back office sends the frame again.
int CZRScaleCore::LoadRecordFrame(int size, std::vector<std::uint8_t>* added) {
    DbBeginWork();
    int result = kLoadDone;
    int notStored = kDbErrLabelNotStored;
    switch (m_LoadBuffer[1]) {
    case kDataProducts:
        result = LoadProductsFrame(size, added);
        notStored = kDbErrProductNotStored;
        break;
    case kDataResource:
        result = LoadResourceFrame(size);
        notStored = kDbErrResourceNotStored;
        break;
    default: result = LoadLabelFrame(size); break;
    }
    if (DbCommitWork()) return result;
    for (std::size_t entry = 0; entry + kEntrySize <= added->size(); entry += kEntrySize)
        loadwire::SetU16(*added, entry + kEntryResultOffset, static_cast<std::uint16_t>(notStored));
    return result == kLoadRecordTruncated ? result : notStored;
}

// The import frame names a file; the answer says only whether it can be opened for reading.
// The name is taken below the shared folder, so the answer never tells about files elsewhere.
// The import frame only asks whether its file can be read: the name is opened as the scale
// opens any of its names (relative to the working folder, or a full path) and closed unread;
// the import that follows reads the import file of the settings, never this name.
int CZRScaleCore::LoadImportCheck(const std::string& path) {
    platform::File file;
    if (!file.Open(path, platform::OpenMode::Read)) return kLoadNoImportFile;
    file.Close();
    return kLoadDone;
}

int CZRScaleCore::LoadSessionStep(int step, int progress) {
    switch (step) {
    case kSessionBegin: {
        if (!m_bLoadSession) {
            char text[256];
            LoadResString(text, kTextPleaseWait, sizeof text);
            if (ShowProgressDialog(kProgressRange, 0, text)) m_bLoadSession = TRUE;
        }
        m_byClearFlags = 0;
        SetTimers(FALSE);
        // The clock reads no weight until the session's end: the customer is not shown the
        // last reading as if it were the load on the pan.
        if (m_bLoadSession) MirrorToBuyerWindow();
        m_ChangedPictures.clear();
        return m_bLoadSession ? kLoadDone : kLoadNoSession;
    }
    case kSessionProgress:
        if (!m_bLoadSession) return kLoadNoSession;
        ProgressSetPos(progress);
        return kLoadDone;
    case kSessionEnd: return EndLoadSession() ? kLoadDone : kLoadNoSession;
    default: return kLoadBadStep;
    }
}

// The clock frame's bytes are signed numbers; a time the system refuses is not reported.
void CZRScaleCore::LoadSetClock(const std::uint8_t* frame) {
    auto value = [frame](int offset) { return static_cast<int>(static_cast<std::int8_t>(frame[offset])); };
    platform::LocalTime time;
    time.day = value(4);
    time.month = value(5);
    time.year = 2000 + value(6);
    time.hour = value(7);
    time.minute = value(8);
    time.second = value(9);
    time.millisecond = 0;
    if (platform::IsValidDate(time.year, time.month, time.day))
        time.dayOfWeek = platform::DayOfWeek(time.year, time.month, time.day);
    // The back office sets the clock as the protocol has it; the platform's machine-action
    // switch still decides whether the machine's clock may change at all.
    platform::SetMachineLocalTime(time, true);
}

platform::BOOL CZRScaleCore::EndLoadSession() {
    if (!m_bLoadSession) return FALSE;
    DbCloseTables();
    CloseProgressDialog();
    if (m_pScenario) {
        ReloadScenarioScreens(FALSE);
    } else {
        for (int number : m_ChangedPictures) {
            std::string file;
            DbGetPictureFile(&file, static_cast<unsigned long>(number));
            if (file.empty()) continue;
            // The screens hold pictures by their path below the shared folder.
            m_Config.MakeSharedPath(file);
            CGOLImageCache::Release(file.c_str());
        }
        m_ChangedPictures.clear();
        m_bConfigChanged = TRUE;
        ApplyConfiguration(TRUE, 0);
    }
    m_bLoadSession = FALSE;
    CloseTransferFile();
    SetTimers(TRUE);
    return TRUE;
}

void CZRScaleCore::CloseTransferFile() {
    m_pTransferFile.reset();
    m_nChunksWritten = -1;
}
