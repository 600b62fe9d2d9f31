// The data import from the import file in the shared folder: a flagged import when the back
// office has left a flag file beside a new file, an import on request whatever the file's
// marks say, and the refresh of the self-service screens after new data. The file is marked
// imported by writing "@" over the first byte of its second line.
#include <platform/files.h>
#include <storage/dbmodule.h>
#include <storage/usagecounters.h>
#include <uikit/ProgressDialog.h>
#include <uikit/ReadToken.h>
#include <uikit/WaitDialog.h>

#include "core/CZRScaleCore.h"
#include "CZRScaleCoreText.h"
#include "CZRScaleCoreDialogs.h"

namespace {

constexpr unsigned kEventImport = 24;
constexpr unsigned kEventImportDone = 27;
constexpr platform::UINT kStrLoadingData = 99;     // "Загрузка данных..."
constexpr platform::UINT kStrNewProduct = 85;      // "Загружен новый товар!"
constexpr platform::UINT kStrWait = 113;           // "Подождите..."
constexpr platform::UINT kStrRecordFailed = 753;   // "Импорт данных! Добавление записи в БД!"
constexpr platform::UINT kStrImportFailed = 754;   // "Импорт данных!"
constexpr int kErrRecordFailed = 5092;
constexpr int kErrImportFailed = 5091;
constexpr int kModeSelfService = 12;
constexpr platform::WORD kRefreshSteps = 7;

// Settings keys of the import.
enum : int {
    kKeyImportFile = 801,
    kKeyImportFlagFile = 803,
    kKeyImportSettings = 814,
    kKeyImportHelp = 815,
    kKeyImportUsers = 816,
    kKeyImportProducts = 817,
    kKeyImportLabels = 818,
    kKeyImportResources = 819,
    kKeyReloadFlagInUse = 953,
    kKeyReloadFlagFile = 954,
};

constexpr const char* kHeader = "##@@&&";
constexpr const char* kClearMarker = "$$$CLR";
// The scan for the clear marker reads lines of at most 253 characters.
constexpr std::size_t kMarkerScanBuffer = 255;
constexpr std::size_t kLineChunk = 256;

// One line into `line`; true when a line feed ended it (CR dropped).
bool ReadLine(platform::File& file, std::string& line) {
    line.clear();
    char chunk[kLineChunk];
    for (;;) {
        int delimiter = ReadToken(file, chunk, sizeof chunk, "\n", "\r");
        line += chunk;
        if (delimiter == '\n') return true;
        if (std::string(chunk).size() + 1 < sizeof chunk) return false;  // end of the file
    }
}

std::string Trimmed(std::string text) {
    TrimSpaces(text);
    return text;
}

// Whether a line that is the clear marker comes before the first line of 254 characters or more.
bool HasClearMarker(platform::File& file) {
    char line[kMarkerScanBuffer];
    while (ReadToken(file, line, sizeof line, "\n", "\r") == '\n')
        if (Trimmed(line) == kClearMarker) return true;
    return false;
}

bool KeyOn(const CZRConfig& config, int key) { return config.GetIntValue(key) != 0; }

}  // namespace

platform::BOOL CZRScaleCore::ImportData(platform::BOOL flagged) {
    Log(kEventImport, 0, 0, 0, 0, " ");
    // The flag file goes only once the file is marked imported (or found not to need an
    // import): an import cut short by a power cut is done again at the next start.
    std::string flag;
    if (flagged) {
        flag = ExchangePath(kKeyImportFlagFile, kErrImportFailed);
        if (flag.empty() || !platform::FileExists(flag)) return TRUE;
    }
    auto dropFlag = [&flag] {
        if (!flag.empty()) platform::RemoveFile(flag);
    };
    SetTimers(FALSE);
    // The path is taken before settings lines of the file itself may rename it.
    const std::string path = ExchangePath(kKeyImportFile, kErrImportFailed);
    if (!path.empty() && KeyOn(m_Config, kKeyImportSettings) && m_Config.Load(path.c_str())) m_bConfigChanged = TRUE;

    platform::File file;
    auto fail = [&](platform::BOOL result) {
        file.Close();
        dropFlag();
        SetTimers(TRUE);
        return result;
    };
    if (path.empty() || !file.Open(path, platform::OpenMode::ReadWrite)) return fail(FALSE);
    const bool clear = HasClearMarker(file);

    std::string line;
    if (!file.Seek(0) || !ReadLine(file, line) || Trimmed(line) != kHeader) return fail(FALSE);
    const std::uint64_t markPosition = file.Position();
    if (!ReadLine(file, line)) return fail(FALSE);
    if (flagged && Trimmed(line).substr(0, 1) != "#") return fail(TRUE);

    if (clear) {
        const int failure = DbClearTables(KeyOn(m_Config, kKeyImportResources), KeyOn(m_Config, kKeyImportProducts),
                                          KeyOn(m_Config, kKeyImportUsers), KeyOn(m_Config, kKeyImportLabels),
                                          KeyOn(m_Config, kKeyImportHelp), false, false);
        if (failure != 0) {
            // Nothing was emptied, so no line is added beside the old rows: the import fails
            // as one whose commit fails, the file stays unmarked and its flag file stays.
            Log(kEventImport, 0, 0, 0, static_cast<unsigned long>(failure), kClearMarker);
            ShowError(CoreString(kStrRecordFailed).c_str(), kErrRecordFailed, kSlotGeneral);
            flag.clear();
            return fail(FALSE);
        }
        m_bConfigChanged = TRUE;
    }
    ShowWaitDialog(CoreString(kStrLoadingData).c_str());
    bool commitFailed = false;
    if (!ImportRecords(file, clear ? TRUE : FALSE, &commitFailed))
        ShowError(CoreString(kStrRecordFailed).c_str(), kErrRecordFailed, kSlotGeneral);
    DbCloseTables();
    CloseWaitDialog();
    if (commitFailed) {
        // Lines were read but not stored (a full disk): the file stays unmarked and its flag
        // file stays, so the whole import is done again.
        flag.clear();
        return fail(FALSE);
    }

    // The mark goes to the disk before the file is let go, so a power cut cannot bring the
    // same data in twice.
    if (!file.WriteAt(markPosition, "@", 1) || !file.Sync())
        Log(kEventImport, 0, 0, 0, static_cast<unsigned long>(file.LastError()), path.c_str());
    file.Close();
    dropFlag();
    SetTimers(TRUE);
    Log(kEventImportDone, 0, 0, 0, 0, " ");

    if (m_pScenario) {
        std::string reload = KeyOn(m_Config, kKeyReloadFlagInUse)
                                 ? ExchangePath(kKeyReloadFlagFile, kErrImportFailed, &m_Config.GetScenarioFolder())
                                 : std::string();
        if (!reload.empty() && platform::FileExists(reload)) {
            platform::RemoveFile(reload);
            DeleteScenario();
            SetSelfService(TRUE);
        } else {
            ReloadScenarioScreens(FALSE);
        }
    }
    if (CZRUsageCounters* counters = CZRUsageCounters::Current()) counters->Count(CZRUsageCounters::kCountImport);
    return TRUE;
}

void CZRScaleCore::ImportNow() {
    if (!ImportData(FALSE)) ShowError(CoreString(kStrImportFailed).c_str(), kErrImportFailed, kSlotGeneral);
    // The settings application forgets the current product: what was shown is compared with
    // the table as it was before, so the operator still learns that it changed.
    CZRRecordProduct shown(m_Product);
    ApplyConfiguration(TRUE, 0);
    int code = 0;
    shown.GetInt(&code, 0);
    if (code == 0) return;
    CZRRecordProduct stored;
    // A product no longer in the table is not found again (the search then gives an empty row).
    DbFindProduct(&stored, static_cast<unsigned long>(code));
    if (!stored.Field(0).empty() && stored.Differs(shown)) {
        ResetCommodity();
        ClearError(CoreString(kStrNewProduct).c_str(), kSlotGeneral);
    }
}

int CZRScaleCore::ReloadScenarioScreens(platform::BOOL firstScreenOnly) {
    if (!m_pScenario) return 0;
    if (firstScreenOnly) {
        m_pScenario->ShowFirstScreen();
        return 1;
    }
    ShowProgressDialog(kRefreshSteps, 0, CoreString(kStrWait).c_str());
    m_pScenario->RefreshButtons();
    ProgressStep();
    m_pScenario->RefreshTexts();
    ProgressStep();
    m_pScenario->RefreshPictures();
    ProgressStep();
    DbLoadProductKeys();
    ProgressStep();
    DbLoadResourceKeys();
    ProgressStep();
    FillLabelList();
    ProgressStep();
    ResetCommodity();
    SetMode(kModeSelfService);
    ProgressStep();
    CloseProgressDialog();
    return 1;
}
