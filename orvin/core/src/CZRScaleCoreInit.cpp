// CZRScaleCore::Init: the start-up sequence. It never stops on a failure: each one is marked on
// the start-up status window, written to the event log as event 1 with its code and reflected
// in the result, and the program goes on to the password screen.
#include <cstdio>

#include <gol/CGOL.h>
#include <gol/GOLFileAccess.h>
#include <platform/clock.h>
#include <platform/files.h>
#include <storage/dbmodule.h>
#include <uikit/RefreshMainWindow.h>
#include <uikit/ReportErrorCode.h>

#include "core/CStartupStatus.h"
#include "core/CZRScaleCore.h"
#include "CZRScaleCoreText.h"

namespace {

constexpr const char* kConfigFile = "Config.txt";
constexpr const char* kPictureFolder = "Internal\\Resources1\\";
constexpr const char* kTitlePicture = "Title.bmp";

// Start-up failure codes and the strings logged with them.
constexpr int kErrConfig = 5015;
constexpr int kErrImport = 5049;
constexpr int kErrWeighing = 5050;
constexpr int kErrPrinter = 5051;
constexpr platform::UINT kStrWeighingDriver = 728;  // "Не создан драйвер весового устройства!"
constexpr platform::UINT kStrPrinterDriver = 729;   // "Не создан драйвер печати!"
constexpr platform::UINT kStrConfig = 707;          // "Не загружена конфигурация!"
constexpr platform::UINT kStrDatabase = 705;        // "Не создана база данных!"
constexpr platform::UINT kStrImport = 706;          // "Не загружены данные!"

constexpr unsigned kEventStart = 1;
constexpr int kDatabaseCodes = 8;

}  // namespace

platform::BOOL CZRScaleCore::Init(platform::BOOL weighingFailed, platform::BOOL printerFailed) {
    if (weighingFailed) m_bWeighingOK = FALSE;
    if (printerFailed) m_bPrinterOK = FALSE;
    ReadStartTime();

    int configError = m_Config.Load(kConfigFile) ? 0 : kErrConfig;
    int labelCounter = m_Config.GetIntValue(215);
    if (labelCounter != 0) m_nNavigation[kNavLabelCounter] = labelCounter;
    CreateUploadFolders();
    g_StartupStatus.SetLine(CStartupStatus::kLineConfig, configError == 0);

    int databaseCodes[kDatabaseCodes] = {};
    OpenDatabases(databaseCodes);
    g_StartupStatus.SetLine(CStartupStatus::kLineDatabase, m_bDatabaseOK);

    int importError = ImportData(TRUE) ? 0 : kErrImport;
    g_StartupStatus.SetLine(CStartupStatus::kLineImport, importError == 0);

    RefreshMainWindow(kTitlePicture);
    if (CGOL* gol = CGOL::Main()) gol->Init(g_hMainWindow, kPictureFolder);
    BuildScreens();
    RefreshMainWindow(kTitlePicture);
    ShowHotKeyPage(0, 0);
    RefreshMainWindow(kTitlePicture);
    m_bConfigChanged = TRUE;
    ApplyConfiguration(TRUE, 1);
    RefreshMainWindow(kTitlePicture);

    g_StartupStatus.SetLine(CStartupStatus::kLineWeighing, m_bWeighingOK);
    g_StartupStatus.SetLine(CStartupStatus::kLinePrinter, m_bPrinterOK);
    LogStartupErrors(configError, databaseCodes, importError);

    ResetLoadingProtocol();
    StartListening();
    ShowMetrology();

    Log(kEventStart, 0, 0, 0, 0, " ");
    SetMode(6);
    m_bStarted = TRUE;

    if (!m_bWeighingOK || !m_bPrinterOK) return FALSE;
    for (int code : databaseCodes)
        if (code != 0) return FALSE;
    return configError == 0 && importError == 0;
}

// Date text "dd.mm.yy", time text "hh:mm:ss" and the start time, from the calendar clock.
void CZRScaleCore::ReadStartTime() {
    platform::LocalTime now = platform::GetLocalTime();
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%02u", unsigned(now.day), unsigned(now.month),
                  unsigned(now.year % 100));
    m_sDate.Assign(text);
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", unsigned(now.hour), unsigned(now.minute),
                  unsigned(now.second));
    m_sTime.Assign(text);
    m_StartTime = now;
}

// The upload folders below the shared folder; a folder that cannot be made is left to the
// features that use it. A shared folder whose path would be too long makes nothing, so no
// folder is ever made outside it.
void CZRScaleCore::CreateUploadFolders() {
    for (const char* folder : {"Upload\\", "Upload\\Pictures\\", "Upload\\Texts\\", "Upload\\Labels\\"}) {
        std::string path = folder;
        m_Config.MakeSharedPath(path);
        if (path == folder) continue;
        platform::CreateFolder(path);
        // The toolkit shows the pictures, texts and videos the back office uploads here.
        if (std::string_view(folder) == "Upload\\") GOLAllowFolder(path.c_str());
    }
}

// Opens the database files in their order, keeping each result in codes (resources,
// products, operators, label formats, help, sales, reports; the eighth place stays 0). Sales
// and reports are opened only while key 608 records sales. The additional product data is
// opened last; its result is not kept.
int CZRScaleCore::OpenDatabases(int codes[8]) {
    codes[0] = DbOpenResources(kDbFileResources);
    codes[1] = DbOpenProducts(kDbFileProducts);
    codes[2] = DbOpenUsers(kDbFileUsers);
    codes[3] = DbOpenLabels(kDbFileLabels);
    codes[4] = DbOpenHelp(kDbFileHelp);
    if (m_Config.GetIntValue(608) != 0) {
        codes[5] = DbOpenSells(kDbFileSells);
        codes[6] = DbOpenReports(kDbFileReports);
    }
    DbOpenProductAdd(kDbFileProductAdd);
    for (int i = 0; i < kDatabaseCodes; ++i)
        if (codes[i] != 0) m_bDatabaseOK = FALSE;
    return m_bDatabaseOK;
}

void CZRScaleCore::LogStartupErrors(int configError, const int databaseCodes[8], int importError) {
    if (!m_bWeighingOK) Log(kEventStart, 0, 0, 0, kErrWeighing, CoreString(kStrWeighingDriver).c_str());
    if (!m_bPrinterOK) Log(kEventStart, 0, 0, 0, kErrPrinter, CoreString(kStrPrinterDriver).c_str());
    if (configError != 0) Log(kEventStart, 0, 0, 0, configError, CoreString(kStrConfig).c_str());
    for (int i = 0; i < kDatabaseCodes; ++i)
        if (databaseCodes[i] != 0)
            Log(kEventStart, 0, 0, 0, static_cast<unsigned long>(databaseCodes[i]), CoreString(kStrDatabase).c_str());
    if (importError != 0) Log(kEventStart, 0, 0, 0, importError, CoreString(kStrImport).c_str());
}
