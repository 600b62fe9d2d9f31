// A host program's view of LumeraDispatcher: it loads the library at run time, finds the two
// functions by name and takes the dispatcher through its whole life in one load, which is
// the only way a host can (a stopped dispatcher cannot start again in the same load).
#include <gtest/gtest.h>

#include <string>

#include "dispatcher/DispatcherExports.h"
#include "dispatcher/DispatcherRecords.h"
#include "platform/library.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace dispatcher;

namespace {

TEST(DispObjectHost, OneLoadFromCreatedThroughInitialisedToStopped) {
    platform::HMODULE library = platform::LoadLibrary("LumeraDispatcher.dll");
    ASSERT_NE(library, nullptr) << platform::LibraryLastError();
    const auto get = platform::GetProc<DispatcherGetFn>(library, "DispatcherGet");
    const auto set = platform::GetProc<DispatcherSetFn>(library, "DispatcherSet");
    ASSERT_NE(get, nullptr);
    ASSERT_NE(set, nullptr);

    // Created: the library made its window at load.
    WeighingState state{};
    EXPECT_EQ(get(kTypeWeighingState, sizeof state, &state), kResultNotInitialised);
    EXPECT_EQ(set(kTypeNoOperation, 0, nullptr), kResultOk);
    EXPECT_EQ(set(kTypeClearDispatcherError, 0, nullptr), kResultNotInitialised);

    // Initialised.
    DispatcherControl control{kControlInit};
    ASSERT_EQ(set(kTypeDispatcherControl, sizeof control, &control), kResultOk);
    DispatcherInfo info{};
    ASSERT_EQ(get(kTypeDispatcherInfo, sizeof info, &info), kResultOk);
    EXPECT_EQ(platform::Str16FromSlot(info.interfaceVersion, kTextSlotChars), u"1.0.0.22");
    EXPECT_EQ(set(kTypeNoOperation, 0, nullptr), kResultOk);
    EXPECT_EQ(set(kTypeClearDispatcherError, 0, nullptr), kResultOk);
    const GoodsData goods{4.5, 0, 1, 2, 0};
    ASSERT_EQ(set(kTypeGoodsData, sizeof goods, const_cast<GoodsData*>(&goods)), kResultOk);
    ASSERT_EQ(get(kTypeWeighingState, sizeof state, &state), kResultOk);
    EXPECT_DOUBLE_EQ(state.cost, 9.0);
    platform::testing::WaitIdle(2000);

    // Stopped: the library is still loaded, but nothing answers any more.
    control.command = kControlStop;
    ASSERT_EQ(set(kTypeDispatcherControl, sizeof control, &control), kResultOk);
    EXPECT_EQ(get(kTypeWeighingState, sizeof state, &state), kResultNoInstance);
    control.command = kControlInit;
    EXPECT_EQ(set(kTypeDispatcherControl, sizeof control, &control), kResultNoInstance);
    EXPECT_EQ(set(kTypeNoOperation, 0, nullptr), kResultNoInstance);
    platform::testing::WaitIdle(2000);

    EXPECT_TRUE(platform::FreeLibrary(library));
}

}  // namespace
