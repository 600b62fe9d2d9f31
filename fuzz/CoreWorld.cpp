// The harnesses' scale core (see CoreWorld.h), on the core tests' own world.
#include "CoreWorld.h"

#include <cstdlib>
#include <filesystem>

#include "FuzzWorld.h"
#include "core/CNotifySocket.h"
#include "core/MainWindowMessages.h"
#include "platform/clock.h"
#include "scalecore_fixture.h"
#include "storage/dbmodule.h"

namespace coreworld {
namespace {

// Builds one scale core with its databases, windows and listening socket on first use, then gives
// that same core to every input. Core and Reset both go through Make, whose static pointer runs
// the set-up once. The World is never deleted, so the window's callback and the clock setter,
// which point into it, stay valid until the process ends.
struct World {
    ScaleCoreWorld scale;
    CZRScaleCore* core = nullptr;
    platform::HWND window = nullptr;
    platform::RecordingClockSetter clockSetter;
};

World& Make() {
    static World* world = [] {
        // Comes first, because the window made below needs the application.
        fuzzworld::Application();
        auto* w = new World();  // kept for the whole run; its folder goes at the end
        fuzzworld::RemoveAtEnd(w->scale.Dir().string());
        w->scale.MakeDatabases();
        const std::pair<int (*)(const char*), const char*> databases[] = {
            {DbOpenResources, kDbFileResources}, {DbOpenProducts, kDbFileProducts}, {DbOpenUsers, kDbFileUsers},
            {DbOpenLabels, kDbFileLabels},       {DbOpenHelp, kDbFileHelp},         {DbOpenSells, kDbFileSells},
            {DbOpenReports, kDbFileReports}};
        for (const auto& [open, file] : databases) open(file);
        w->core = &w->scale.MakeCore();
        w->scale.InitGol();
        w->scale.AddWindow(wndCommodity);
        w->scale.AddWindow(wndSystem);
        w->core->m_Log.Attach(&w->core->m_Config, 0, 0);
        w->core->m_Operator.SetString("1", 0);
        w->core->m_Operator.SetString("1", 2);
        // Socket notifications arrive as window messages with the client's id in the last
        // parameter, and are passed on to the core from here. They reach it only while messages
        // are being dispatched.
        w->window = platform::CreatePopupWindow(
            platform::RECT{0, 0, 1, 1},
            [w](platform::HWND h, platform::UINT m, platform::WPARAM wp, platform::LPARAM l) -> platform::LRESULT {
                CZRScaleCore& core = *w->core;
                const int id = static_cast<int>(l);
                if (m == WM_SOCKET_ACCEPT) core.AcceptClient(id);
                if (m == WM_SOCKET_RECEIVE) core.ReceiveData(id);
                if (m == WM_SOCKET_CLOSE) core.CloseClient(id);
                return platform::DefWindowProc(h, m, wp, l);
            });
        g_hMainWindow = w->window;
        // The socket is given the window to notify, so the window has to exist by now.
        w->core->m_pListenSocket = std::make_unique<CNotifySocket>(w->window);
        w->core->m_pListenSocket->Listen(0, 5);
        platform::SetClockSetter(&w->clockSetter);
        return w;
    }();
    return *world;
}

}  // namespace

CZRScaleCore& Core() { return *Make().core; }

void Reset(const std::vector<std::pair<int, std::string>>& keys) {
    CZRScaleCore& core = Core();
    // Defaults first, then the caller's keys, then the paths, so that paths are resolved from the
    // changed settings.
    core.m_Config.SetDefaults();
    for (const auto& [key, value] : keys) core.m_Config.SetString(key, value);
    core.m_Config.ResolvePaths();
    // The tables are emptied now and then, so that what inputs add does not pile up.
    static unsigned inputs = 0;
    // The count goes up before the test, so the tables are first emptied ahead of input 64, then
    // 128; inputs 1 to 63 build on each other.
    if (++inputs % 64 == 0) DbClearTables(true, true, true, true, true, true, true);
    // The folders are relative to the current folder. Existing ones are left as they are, with
    // their contents, and any that an earlier input removed are made again.
    for (const char* sub : {"Import", "Export", "Upload/Pictures", "Upload/Texts", "Upload/Labels"})
        std::filesystem::create_directories(std::filesystem::path("Shared") / sub);
}

}  // namespace coreworld
