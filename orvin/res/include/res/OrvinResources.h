// Orvin's resources: the string table and the dialog templates of orvin/res/Orvin.rc, found
// under this module name (so a library loaded in-process with its own resources never
// answers for them). Linking orvin_res registers them at program start.
#pragma once

constexpr const char* kOrvinResources = "orvin_res";

// Ids of the dialog templates.
constexpr int IDD_LUMERA_DIALOG = 102;   // the main window: a popup without controls
constexpr int IDD_STARTUP_STATUS = 162;  // the start-up status window
constexpr int IDD_MESSAGE = 167;         // message and question dialog
constexpr int IDD_PROGRESS = 168;        // progress dialog
constexpr int IDD_WAIT = 169;            // wait dialog

// Ids of the icons.
constexpr int IDR_MAINFRAME = 128;       // the program icon
constexpr int IDI_INFORMATION = 129;     // information icon of the dialogs
constexpr int IDI_QUESTION = 161;        // question icon of the message dialog
