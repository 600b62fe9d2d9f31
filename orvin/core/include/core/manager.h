// Chief header of Orvin's application frame: the application object, the main window and its
// event pump, the manager, the start-up status window, the socket class and the messages.
#pragma once

#include "core/CLumeraApp.h"
#include "core/CLumeraDlg.h"
#include "core/CNotifySocket.h"
#include "core/CStartupStatus.h"
#include "core/CZRManager.h"
#include "core/CZRManagerLumera.h"
#include "core/MainWindowMessages.h"
