// CZRScaleCore: the working state of the scale program. One object, embedded in the manager,
// holds the settings store, the event log, the screen-object table, the current product and
// operator, the device values and flags, the error slots, the hot-key cache, the scenario and
// the sockets. This header gives the object itself: construction, start-up (Init), the GOL
// timer routing, the timer settings, leaving the program, the settings dialog, the version
// texts, the printer-setting check and the switch into and out of self-service. The feature
// operations of the other core files are declared here too, so that one class carries them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <gol/GOLString.h>
#include <gol/GOLTypes.h>
#include <platform/clock.h>
#include <platform/types.h>
#include <storage/config.h>
#include <storage/eventlog.h>
#include <storage/record.h>

#include "core/CZRScaleCoreObjects.h"

class CZRDriver;
class CScenario;
class CNotifySocket;
class CZRBasket;

class CZRScaleCore {
public:
    static constexpr int kWeighingFlags = 9;
    static constexpr int kPrinterFlags = 8;
    static constexpr int kErrorSlots = 4;
    static constexpr int kHotKeys = 360;
    static constexpr int kNavigation = 12;

    // Error slots.
    enum : int { kSlotGeneral = 0, kSlotWeighing = 1, kSlotPrinter = 2, kSlotDatabase = 3 };
    // Entries of the navigation block.
    enum : int {
        kNavGroupPath = 0,    // 0 to 3: group path levels 1 to 4
        kNavDbViewRow = 4,    // 4 to 8: remembered database-view row of depths 0 to 4
        kNavHotKeyPage = 9,
        kNavNamesMode = 10,
        kNavLabelCounter = 11,
    };
    // Printer status flags with a meaning of their own.
    enum : int { kPrinterFlagPaperType = 5, kPrinterFlagPrintLock = 6 };

    CZRScaleCore();
    virtual ~CZRScaleCore();
    CZRScaleCore(const CZRScaleCore&) = delete;
    CZRScaleCore& operator=(const CZRScaleCore&) = delete;

    // The manager hands over its driver before Init; every device call tests it.
    void SetDriver(CZRDriver* driver) { m_pDriver = driver; }

    // Start-up, shut-down and timers.
    platform::BOOL Init(platform::BOOL weighingFailed, platform::BOOL printerFailed);
    void OnGolTimer(platform::UINT windowId);
    void SetTimers(platform::BOOL on);
    void SetIdleTimer(platform::BOOL start);
    void Exit(int powerOffRequest);
    void RunSettingsDialog();
    void StoreVersions();
    void CheckPrinterSettings();
    int SetSelfService(platform::BOOL on);
    void RunScenarioDialog();

    // The metrological text of the weighing module's limits (minimum and maximum in
    // kilograms, tare limit in kilograms, the four scale intervals in kilograms).
    struct ScaleLimits {
        double minimum = 0, maximum = 0, tareLimit = 0;
        double interval[4] = {0, 0, 0, 0};
    };
    static std::string FormatMetrologyText(const ScaleLimits& limits);
    // Reads the limits through the driver and composes the text; empty when they cannot be
    // read (the limits read are kept in the core's metrological values).
    std::string BuildMetrologyText();

    // Status line, error slots, log and main-window messages.
    void ShowError(const char* text, int code, int slot);
    void SetStatusLine(const char* text, platform::COLORREF colour1, platform::COLORREF colour2);
    void SetColours(int index, platform::COLORREF colour1, platform::COLORREF colour2);
    void LogExternalError(unsigned code);
    void Log(unsigned event, unsigned long product, unsigned long number, unsigned long label, unsigned long error,
             const char* text);
    platform::BOOL PostToMainWindow(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);
    void SetAdminMode(platform::BOOL administrator);

    // Object table: index -> id directly, id -> index by a search from index 0 (-1: none).
    std::uint16_t ObjectId(int index) const;
    int FindObject(std::uint16_t id) const;

    // Entry points of the other core features (screens, modes and the settings application,
    // hot keys, commodity screen, import, loading protocol, exchange timer, slideshow).
    platform::BOOL BuildScreens();
    void ShowHotKeyPage(int page, int namesMode);
    void ApplyConfiguration(platform::BOOL withProgress, int progressPlacement);
    void ApplyOperatorRights();
    void SetMode(int mode);
    void MaskPassword();
    void ClearDbPath();
    platform::BOOL ImportData(platform::BOOL flagged);
    int ReloadScenarioScreens(platform::BOOL firstScreenOnly);
    void ResetLoadingProtocol();
    void OnClockTimer();
    void ResetCommodity();
    void ExchangeTimer();
    void SlideshowTick();
    void SetSlideshow(platform::BOOL on);
    platform::BOOL OnObject(int id, platform::BOOL fromManager);
    void OnKey(int code, int isCharacter);
    platform::BOOL PrintLabel();
    void Feed();
    void Tare();
    void Zero();
    void AcceptClient(int socketId);
    void ReceiveData(int socketId);
    void CloseClient(int socketId);
    platform::BOOL ExportData();
    platform::BOOL ExportReport(platform::BOOL interactive, int reportNumber, platform::BOOL flagged);
    // Ends a settings-dialog run by its result (IDOK applies the settings, anything else
    // leaves the program); RunSettingsDialog calls it when the dialog has closed.
    void FinishSettingsDialog(int result);
    void DeleteScenario();

    // ---- Fields (the core's working state; the other core features read and write them) ----

    CZRDriver* m_pDriver = nullptr;       // borrowed from the manager
    int m_nMode = 2;                      // user-interface mode 0 to 12
    int m_nCardPanel = 4;                 // product card's right-hand panel, 4 = none
    int m_nCardEntryField = 0;
    platform::BOOL m_bStarted = platform::FALSE;
    std::array<std::uint16_t, kObjectCount> m_Objects{};  // table index -> GOL id

    CZRConfig m_Config;
    CZREventLog m_Log;

    double m_dWeight = 0;                 // kilograms, last read
    double m_dTare = 0;
    platform::BOOL m_bWeighingFlags[kWeighingFlags] = {};
    platform::BOOL m_bPrinterFlags[kPrinterFlags] = {1, 0, 1, 0, 1, 1, 0, 0};
    ScaleLimits m_Limits;                 // metrological values (kilograms)

    platform::BOOL m_bConfigChanged = platform::TRUE;
    platform::BOOL m_bSelfService = platform::FALSE;

    platform::BOOL m_bWeighingOK = platform::TRUE;
    platform::BOOL m_bPrinterOK = platform::TRUE;
    platform::BOOL m_bDatabaseOK = platform::TRUE;
    platform::BOOL m_bPrintAllowed = platform::TRUE;
    platform::BOOL m_bFeedAllowed = platform::TRUE;

    std::uint32_t m_dwCreationTime = 0;   // milliseconds since system start
    int m_nErrorCode[kErrorSlots] = {};
    GOLString m_sErrorText[kErrorSlots];
    std::uint32_t m_dwLastActivity = 0;
    std::uint32_t m_dwGestureTime = 0;

    CZRRecordProduct m_Product;
    CZRRecordProductAdd m_ProductAdd;
    CZRRecordUser m_Operator;
    std::array<CZRRecordProduct, kHotKeys> m_HotKeys;

    int m_nNavigation[kNavigation] = {};
    GOLString m_sDate;                    // "dd.mm.yy"
    GOLString m_sTime;                    // "hh:mm:ss"
    platform::LocalTime m_StartTime;
    platform::BOOL m_bSlideshowEnabled = platform::TRUE;
    int m_nDbSortOrder = 8;

    CScenario* m_pScenario = nullptr;     // owned
    platform::BOOL m_bSecondMonitor = platform::FALSE;

    std::unique_ptr<CNotifySocket> m_pListenSocket;
    std::unique_ptr<CNotifySocket> m_pConnectionSocket;

    // ---- State and operations of the core's feature files, a section each ----
    // Screens and the object table:
    // Status line:
    // A plain message (code 0) shown in red on yellow and kept in the slot; null does nothing.
    void ClearError(const char* text, int slot);
    void SetSelfServiceLine(const char* text, platform::COLORREF colour1, platform::COLORREF colour2);
    // The message of a printer code 42 to 50 into the target (null: none) and the code back;
    // any other code empties the target and gives 0.
    int PrinterStatusText(int printerCode, GOLString* target);
    platform::BOOL SetTare(double tareKg);
    void SetEnabledLook(int index, platform::BOOL enabled);
    void SetPictureById(int index, unsigned long resourceKey);
    void SetTextById(int index, unsigned long resourceKey);
    void SetTareNameById(int index, unsigned long resourceKey);
    void SetGroupName(int index, unsigned long groupKey);
    // Cost and label barcode:
    void UpdateCost();
    void UpdateBarcode();
    // Overflow flags of the commodity window's figures; the device evaluation clears them.
    platform::BOOL m_bWeightOverflow = platform::FALSE;
    platform::BOOL m_bPriceOverflow = platform::FALSE;
    platform::BOOL m_bCostOverflow = platform::FALSE;
    platform::BOOL m_bTareOverflow = platform::FALSE;
    // Loading protocol:
    // Results of a frame, sent in its reply.
    enum : int {
        kLoadDone = 0,
        kLoadBadLength = 3,        // the byte count does not match the frame's own length
        kLoadNotSupported = 4,
        kLoadBadStep = 11,
        kLoadNoSession = 12,
        kLoadTransferFailed = 13,
        kLoadRecordTruncated = 52,
        kLoadNoImportFile = 101,
        kLoadLastRecord = 999,     // a record parser's: the record ended with its frame
    };
    static constexpr int kLoadBufferSize = 65536;
    int ProcessFrame();
    platform::BOOL EndLoadSession();
    void ImportNow();
    // Record parsers: `start` is the record's first byte, `remaining` the frame's bytes from
    // there; the read position advances past the record unless it runs past the frame (52).
    int ParseProductRecord(CZRRecord* record, const std::uint8_t* start, int* position, int remaining);
    int ParseResourceRecord(CZRRecord* record, const std::uint8_t* start, int* position, int remaining);
    int ParseLabelRecord(CZRRecord* record, const std::uint8_t* start, int* position, int remaining);
    int ProcessDataFrame(int size, std::vector<std::uint8_t>* added);
    int LoadImportCheck(const std::string& path);
    int LoadSessionStep(int step, int progress);
    void LoadSetClock(const std::uint8_t* frame);
    int LoadFileTransfer(int size);
    int LoadTransferChunk(int size);
    int LoadWriteChunk(std::uint16_t chunk, const std::uint8_t* data, std::size_t size);
    int LoadRecordFrame(int size, std::vector<std::uint8_t>* added);
    int LoadProductsFrame(int size, std::vector<std::uint8_t>* added);
    int LoadResourceFrame(int size);
    int LoadLabelFrame(int size);
    void AddChangedPicture(int number);
    void DropOversizedFrame();
    void CloseTransferFile();

    platform::BOOL m_bLoadSession = platform::FALSE;
    // The file a transfer writes (a shared pointer, so the core's other files need no file header).
    std::shared_ptr<platform::File> m_pTransferFile;
    int m_nChunksWritten = -1;
    std::uint16_t m_wChunkTotal = 0;
    std::uint8_t m_byClearFlags = 0;
    std::vector<int> m_ChangedPictures;
    std::array<std::uint8_t, kLoadBufferSize> m_LoadBuffer{};
    int m_nLoadReceived = 0;
    int m_nLoadFrameLength = 0;
    // Modes, settings application, login and rights:
    void EnterMode(int mode);
    void ShowModeWindow(int mode);
    void ShowPasswordScreen(int mode);
    void FillSearchKinds();
    void ApplyPrinterSettings(int brightness, int offset, int paper, int lock);
    // The printer brightness of key 211 limited to 0 to 14 (the printer is sent one more).
    int BrightnessLevel() const;
    void ApplyHotKeySettings();
    void ApplyScreenSettings();
    platform::BOOL AttachOperatorLog();
    void FilterLogAndReport();
    std::string AdminPassword() const;  // the built-in administrator's, a setting
    void FillOperatorList();
    void Login();
    void LoginAccepted(const CZRRecordUser& chosen);
    void CountLogin();
    void CancelLogin();
    // Object-event dispatch and keys:
    void DispatchObject(int index, int id);
    platform::BOOL DispatchCommodity(int index, int id);
    platform::BOOL DispatchLists(int index);
    platform::BOOL DispatchCard(int index);
    platform::BOOL DispatchSystem(int index);
    platform::BOOL WithinGesture(std::uint32_t okLimitMs, std::uint32_t failedLimitMs) const;
    void StepHotKeyPage(int index);
    void PrintTouched();
    void StartQuantityEntry();
    void ToggleDbSort(int column);
    void ToggleLearnMode();
    void ToggleKey(int key);
    void ChooseLabel();
    void ScenarioCommand(int command, int argument);
    void SelectByCode(int code);
    void OpenSearch(int kinds);
    // Commodity screen, device state, auto-print and piece counting:
    void ClearCommodity();
    void LocateCommodity();
    int AutoPrint();
    int PieceCounting();
    double m_dUnitFactor = 0;  // pieces per kilogram; 0 none known, -1 typed by hand or forgotten
    platform::BOOL m_bLearnMode = platform::FALSE;
    platform::BOOL m_bLearnRequest = platform::FALSE;
    platform::BOOL m_bProductChosen = platform::FALSE;
    platform::BOOL m_bSelfPrintAllowed = platform::TRUE;
    platform::BOOL m_bDevicesReady = platform::FALSE;
    platform::BOOL m_bSelfServiceReady = platform::FALSE;
    platform::BOOL m_bAutoPrintOn = platform::FALSE;
    platform::BOOL m_bAutoPrintArmed = platform::FALSE;
    int m_nAutoZeroCount = 0;
    int m_nTickMark = 0;
    int m_nRearmCount = 0;             // 0 to 15: a failed device is tried again at 0
    int m_nPrinterPollCount = 0;
    int m_nConditionCount[4] = {};     // printer conditions: evaluations, +1000000 once ended
    std::string m_sEvaluatedText[kErrorSlots];  // slot texts of the last evaluation
    // The driver's failure code of a device read, kept for the evaluation's log (0 none); a
    // read that keeps failing with the same code is kept once, not at every poll.
    int m_nDriverError = 0;
    int m_nLastReadResult[2] = {};  // of the weighing module's and the printer's last reads
    int FindHotKey(int code);
    void MarkCurrentHotKey();
    void FillDbView(int refill, int row);
    // FillDbView now when the database view is on screen; otherwise its lists are emptied
    // and it is filled when it is next shown.
    void FillDbViewWhenShown(int refill, int row);
    void SelectDbRow(int row, int fromPress);
    platform::BOOL m_bDbViewDue = platform::FALSE;  // the view is to be filled when shown
    // Printing, basket and label formats:
    void PrintCopy();
    int ShowPrinterResult(int driverResult);
    void ShowSelfServicePrompt(const char* text);
    CZRBasket& Basket();  // made at the first use
    void AddToBasket();
    void RefreshBasket(platform::BOOL rebuild);
    void ShowBasketRows(int row);
    void BasketUp();
    void BasketDown();
    void RemoveBasketItem();
    void ClearBasket();
    platform::BOOL ComposeListText(std::string* buffer);
    void FillLabelList();
    platform::BOOL LoadLabelByName(CZRRecord* out, const char* name);
    platform::BOOL LoadLabelById(CZRRecord* out, unsigned long key);
    platform::BOOL LoadLabelFile(CZRRecord& label);
    std::shared_ptr<CZRBasket> m_pBasket;
    platform::BOOL m_bBasketMode = platform::FALSE;
    platform::BOOL m_bLabelLoaded = platform::TRUE;
    std::string m_sLoadedLabelPath;  // full path of the template last loaded into the control
    // The device poll and evaluation and the product display, which printing calls too.
    void PollDevices(int full);
    void EvaluateStatus();
    void ShowProduct(CZRRecordProduct& product, int newSelection, int stay);
    std::uint32_t m_dwLastPrint = 0;     // milliseconds of the last print attempt
    platform::BOOL m_bZeroSeen = platform::FALSE;
    platform::BOOL m_bClearWhenEmptied = platform::FALSE;
    platform::BOOL m_bCopyAllowed = platform::TRUE;
    platform::BOOL m_bAutoTare = platform::FALSE;
    platform::LocalTime m_LastTickTime;  // calendar time of the last clock tick
    // Hot keys, database view, search, product card and help:
    void PressHotKey(int tile);
    void OpenDbRow();
    void GoToDbLevel(int level);
    void DbLevelUp();
    void DbRowUp();
    void DbRowDown();
    // The product card's panels, its entries, the preset tares and the type switch:
    void ShowCardPanel(int panel);
    void StartEntry(int field);
    void HighlightCardCaption(int caption);
    void CommitEntry();
    void ToggleProductType();
    void ShowTareChoice();
    void ApplyPresetTare(int tareValueIndex);
    void ResetCardColours();
    void FillHelpTopics();
    void ShowHelpTopic();
    void CloseHelp();
    int SearchKindIndex(int position);
    void ClearSearch();
    void Search();
    void SelectSearchResult(int row, platform::BOOL load, platform::BOOL open);
    int m_nSearchKinds = 15;  // bit 0 code, 1 barcode, 2 hot key, 3 PLU
    // Import, exports and the exchange timer:
    // The record lines of the open import file from its position on; TRUE when every stored
    // line succeeded (tablesCleared: the rows are added to emptied tables).
    // commitFailed: set when a commit failed, so lines read were not stored.
    platform::BOOL ImportRecords(platform::File& file, platform::BOOL tablesCleared, bool* commitFailed = nullptr);
    // The path of the exchange file that a settings key names, below the shared folder or the
    // given folder; empty when the key holds no name or one that leaves the scale's folders,
    // which is logged with refusedCode.
    std::string ExchangePath(int key, int refusedCode, const std::string* folder = nullptr);
    // Housekeeping: old event-log entries and old reports with their sales go.
    platform::BOOL FilterLog();
    // Customer window and slideshow:
    void MirrorToBuyerWindow();
    void NextSlide();
    void StopSlideshow();
    std::string NextMediaPath();
    enum : int { kSlideshowOff = 0, kSlideshowPicture = 1, kSlideshowVideoStarted = 2, kSlideshowVideoPlaying = 3 };
    int m_nSlideshowState = kSlideshowOff;
    // The media key last tried, counted from key 101 and shared by the whole program; it
    // starts just before 0, so that the first file tried is key 101's.
    static inline unsigned int s_nMediaIndex = ~0u;

private:
    void ReadStartTime();
    void CreateUploadFolders();
    void SetObjectTimer(int index, int ms);
    int OpenDatabases(int codes[8]);
    void LogStartupErrors(int configError, const int databaseCodes[8], int importError);
    void StartListening();
    void ShowMetrology();
    void OnIdleTimeout();
    void SetObjectText(int index, const char* text);
};
