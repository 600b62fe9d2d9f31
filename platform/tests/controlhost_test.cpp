// Hosting the test control in a child window: creation, calls by dispatch id with the
// wrapper's C++ types, failures raised as ComException, and events reaching handlers.
#include "platform/controlhost.h"

#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/text.h"
#include "platform/window.h"
#include "testroot.h"

using namespace platform;
using namespace comtest;

namespace {

// Windows need the application; this program creates it unless a test main already did.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Returning before owned_ is set leaves it false, so TearDown does not shut down an
        // application that somebody else started.
        if (IsApplicationInitialised()) return;
        // Static storage keeps the name and the argument array valid after SetUp returns. The
        // array ends in a null pointer like the argv of main, which the count of 1 leaves out.
        static char name[] = "platform_controlhost_test";
        static char* argv[] = {name, nullptr};
        InitApplication(1, argv);
        owned_ = true;
    }
    void TearDown() override {
        if (owned_) ExitApplication();
    }

private:
    bool owned_ = false;
};
// The initialiser runs before main, early enough for GoogleTest to call SetUp ahead of the first
// test. GoogleTest owns the environment from here on, so nothing deletes it; the variable exists
// only to have something to initialise.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

class ComControlHost : public RegisteredServerTest {
protected:
    void SetUp() override {
        RegisteredServerTest::SetUp();
        parent_ = CreatePopupWindow({0, 0, 200, 100}, DefWindowProc);
        ASSERT_NE(parent_, nullptr);
    }
    void TearDown() override {
        // The control goes first, while its parent window and its server are still there; the base
        // class is torn down last. Without a control the call does nothing, so tests may destroy
        // it themselves.
        host_.DestroyControl();
        // The check covers a parent that was never made or that is already destroyed.
        if (IsWindow(parent_)) DestroyWindow(parent_);
        RegisteredServerTest::TearDown();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, whose body goes on
    // without a control.
    void Create() { ASSERT_TRUE(host_.CreateControl(CLSID_TestControl, parent_, {0, 0, 0, 0}, 102)) << host_.LastErrorText(); }
    // Asks the server DLL itself: S_FALSE while an object of it is alive, S_OK when none is left.
    // The tests use it to find references that the wrapper failed to release.
    HRESULT CanUnloadNow() { return GetProc<DllCanUnloadNowFn>(server_, "DllCanUnloadNow")(); }

    HWND parent_ = nullptr;
    ControlHost host_;
};

TEST_F(ComControlHost, ControlLivesInAChildWindowUntilDestroyed) {
    Create();
    EXPECT_TRUE(host_.IsCreated());
    HWND child = host_.GetSafeHwnd();
    ASSERT_TRUE(IsWindow(child));
    EXPECT_EQ(GetParent(child), parent_);
    EXPECT_EQ(GetDlgCtrlID(child), 102u);
    EXPECT_EQ(host_.GetDlgCtrlID(), 102u);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    // A second control in the same wrapper is refused, the first stays.
    EXPECT_FALSE(host_.CreateControl(CLSID_TestControl, parent_, {0, 0, 0, 0}, 103));
    // The refusal is reported through LastError; the unchanged child handle below shows that the
    // first control was not replaced.
    EXPECT_EQ(host_.LastError(), E_UNEXPECTED);
    EXPECT_EQ(host_.GetSafeHwnd(), child);

    host_.DestroyControl();
    EXPECT_FALSE(host_.IsCreated());
    EXPECT_FALSE(IsWindow(child));
    // The dispatch pointer has to go together with the window, or later calls would reach a
    // released object.
    EXPECT_EQ(host_.GetControlDispatch(), nullptr);
    EXPECT_EQ(CanUnloadNow(), S_OK);   // the control was released
}

TEST_F(ComControlHost, DestroyingTheParentReleasesTheControl) {
    Create();
    HWND child = host_.GetSafeHwnd();
    // Here the control ends from the window side, without DestroyControl, so the wrapper must
    // notice the loss of its child window, release the control and forget the handle.
    DestroyWindow(parent_);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(host_.IsCreated());
    EXPECT_EQ(host_.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CanUnloadNow(), S_OK);
    host_.DestroyControl();   // nothing left to do
    // The wrapper can host a control again.
    parent_ = CreatePopupWindow({0, 0, 200, 100}, DefWindowProc);
    Create();
    EXPECT_TRUE(host_.IsCreated());
}

TEST_F(ComControlHost, CreationFailuresLeaveNothingBehind) {
    const CLSID unknown = MakeGuid(0x22222222, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    EXPECT_FALSE(host_.CreateControl(unknown, parent_, {0, 0, 0, 0}, 101));
    EXPECT_EQ(host_.LastError(), REGDB_E_CLASSNOTREG);
    // The message names the class id in the same form GuidToString gives it.
    EXPECT_NE(host_.LastErrorText().find(GuidToString(unknown)), std::string::npos);
    EXPECT_FALSE(host_.IsCreated());
    EXPECT_EQ(host_.GetSafeHwnd(), nullptr);

    // No parent window: the control that was made is released again.
    EXPECT_FALSE(host_.CreateControl(CLSID_TestControl, nullptr, {0, 0, 0, 0}, 101));
    // The class id is good this time, so creation fails at a later stage than above; CanUnloadNow
    // then shows that no half-made control is left.
    EXPECT_EQ(host_.LastError(), E_HANDLE);
    EXPECT_FALSE(host_.IsCreated());
    EXPECT_EQ(CanUnloadNow(), S_OK);

    // Calls without a control raise the exception too.
    LONG sum = 0;
    try {
        host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_I4, &sum, 1, 2);
        ADD_FAILURE() << "no exception";
    } catch (const ComException& e) {
        EXPECT_EQ(e.Error(), E_UNEXPECTED);
    }
}

TEST_F(ComControlHost, MethodsAndPropertiesWithTheWrappersTypes) {
    Create();
    LONG sum = 0;
    host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_I4, &sum, 40, 2);
    EXPECT_EQ(sum, 42);
    double asDouble = 0;
    // The sum arrives as the requested VT_R8, so the variable behind the pointer must be a double:
    // the type code and the pointer have to agree.
    host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_R8, &asDouble, 1, 2);   // result converted
    EXPECT_EQ(asDouble, 3.0);
    host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_EMPTY, nullptr, 1, 2);   // result not wanted

    // Text in code page 1251 both ways.
    const std::string name(std::string("Колбаса \"Докторская\""_cp1251));
    // The program's strings are code page 1251 bytes and a BSTR is UTF-16, so the round trip
    // passes through both conversions.
    host_.SetProperty(kIdText, VT_BSTR, name);
    std::string back;
    host_.GetProperty(kIdText, VT_BSTR, &back);
    EXPECT_EQ(back, name);
    host_.SetProperty(kIdText, VT_BSTR, "plain");
    host_.GetProperty(kIdText, VT_BSTR, &back);
    EXPECT_EQ(back, "plain");

    // 0.125 is a power of two and exact in binary, so it can be compared with EXPECT_EQ.
    host_.SetProperty(kIdValue, VT_R8, 0.125);
    double value = 0;
    host_.GetProperty(kIdValue, VT_R8, &value);
    EXPECT_EQ(value, 0.125);
    host_.SetProperty(kIdValue, VT_R8, 7);   // an int given for a double property
    host_.GetProperty(kIdValue, VT_R8, &value);
    EXPECT_EQ(value, 7.0);

    BOOL flag = FALSE;
    host_.SetProperty(kIdFlag, VT_BOOL, true);
    host_.GetProperty(kIdFlag, VT_BOOL, &flag);
    // COM's true is -1, but the wrapper's BOOL must come back as TRUE, which is 1.
    EXPECT_EQ(flag, TRUE);
    host_.SetProperty(kIdFlag, VT_BOOL, 0);
    host_.GetProperty(kIdFlag, VT_BOOL, &flag);
    EXPECT_EQ(flag, FALSE);

    const DATE stamp = OleDateFromParts({2026, 12, 19, 4, 30, 0, 0});
    // DATE is only another name for double, so the ComDate wrapper is what marks the argument as a
    // date.
    host_.SetProperty(kIdStamp, VT_DATE, ComDate{stamp});
    DATE got = 0;
    host_.GetProperty(kIdStamp, VT_DATE, &got);
    EXPECT_DOUBLE_EQ(got, stamp);
    VARIANT raw;
    // VT_VARIANT asks for the value unconverted. The caller then owns the variant and has to clear
    // it.
    host_.GetProperty(kIdStamp, VT_VARIANT, &raw);
    EXPECT_EQ(raw.vt, VT_DATE);   // the control's own type
    VariantClear(&raw);
}

TEST_F(ComControlHost, ReferenceArgumentsComeBack) {
    Create();
    LONG a = 1, b = 21;
    double c = 9;
    std::string s(std::string("Цена"_cp1251));
    BOOL ok = FALSE;
    // Pointers are passed as by-reference arguments and written back after the call: 1 becomes 2,
    // 21 becomes 42, 9 becomes 4.5 and the text gains an exclamation mark.
    host_.InvokeHelper(kIdSplit, DISPATCH_METHOD, VT_BOOL, &ok, &a, &b, &c, &s);
    EXPECT_EQ(ok, TRUE);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 42);
    EXPECT_EQ(c, 4.5);
    EXPECT_EQ(s, std::string("Цена!"_cp1251));
}

TEST_F(ComControlHost, FailedCallsRaiseComException) {
    Create();
    const struct {
        const char* what;
        std::function<void()> call;
        HRESULT error;
        // The code reported by the member itself; the table expects 0 wherever the error is not
        // DISP_E_EXCEPTION.
        SCODE serverCode;
    } cases[] = {
        {"unknown dispatch id", [&] { host_.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr); },
         DISP_E_MEMBERNOTFOUND, 0},
        {"wrong argument count", [&] { LONG r; host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_I4, &r, 1); },
         DISP_E_BADPARAMCOUNT, 0},
        {"argument of the wrong type", [&] { LONG r; host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_I4, &r, 1, "x"); },
         DISP_E_TYPEMISMATCH, 0},
        {"member fails", [&] { LONG r; host_.InvokeHelper(kIdFail, DISPATCH_METHOD, VT_I4, &r, E_ACCESSDENIED); },
         DISP_E_EXCEPTION, E_ACCESSDENIED},
        {"member throws", [&] { host_.InvokeHelper(kIdThrow, DISPATCH_METHOD, VT_EMPTY, nullptr); },
         DISP_E_EXCEPTION, E_FAIL},
        {"result does not convert", [&] {
             // The put succeeds; only reading this text back as VT_I4 can fail.
             host_.SetProperty(kIdText, VT_BSTR, "not a number");
             LONG r;
             host_.GetProperty(kIdText, VT_I4, &r);
         },
         DISP_E_TYPEMISMATCH, 0},
        {"put value does not convert", [&] { host_.SetProperty(kIdValue, VT_R8, "abc"); }, DISP_E_TYPEMISMATCH, 0},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // A case that does not throw is recorded and the loop goes on to the next one.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const ComException& e) {
            EXPECT_EQ(e.Error(), c.error) << c.what << ": " << e.what();
            EXPECT_EQ(e.ServerCode(), c.serverCode) << c.what;
        }
    }
    try {
        LONG r;
        host_.InvokeHelper(kIdFail, DISPATCH_METHOD, VT_I4, &r, E_INVALIDARG);
    } catch (const ComException& e) {
        // E_INVALIDARG is 0x80070057, and its low word 0x57 is the 87 at the end of the server's
        // text.
        EXPECT_EQ(e.Description(), std::string("Отказ "_cp1251) + "87");
    }
    // The control still works after the failures.
    LONG sum = 0;
    host_.InvokeHelper(kIdAdd, DISPATCH_METHOD, VT_I4, &sum, 2, 2);
    EXPECT_EQ(sum, 4);
}

TEST_F(ComControlHost, EventsReachTheHandlerOfTheirId) {
    std::vector<std::pair<LONG, std::string>> seen;
    // Handlers are set before the control exists, so the wrapper must keep them and use them once
    // it is connected.
    host_.SetEventHandler(kEventChanged, [&](const EventArgs& args) {
        ASSERT_EQ(args.Count(), 2u);
        seen.emplace_back(args.Long(0), args.Text(1));
    });
    host_.SetEventHandler(kEventChanged + 1, [&](const EventArgs&) { ADD_FAILURE() << "wrong handler"; });
    Create();
    host_.SetProperty(kIdText, VT_BSTR, std::string("Весы готовы"_cp1251));
    host_.InvokeHelper(kIdFire, DISPATCH_METHOD, VT_EMPTY, nullptr, 5);
    host_.InvokeHelper(kIdFire, DISPATCH_METHOD, VT_EMPTY, nullptr, 6);
    // Both events are already here when InvokeHelper returns; no message loop has run. The size is
    // asserted first because the elements are indexed below.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(LONG{5}, std::string("Весы готовы"_cp1251)));
    EXPECT_EQ(seen[1].first, 6);

    // Without a handler the event is dropped; the firing call still succeeds.
    host_.RemoveEventHandler(kEventChanged);
    host_.InvokeHelper(kIdFire, DISPATCH_METHOD, VT_EMPTY, nullptr, 7);
    EXPECT_EQ(seen.size(), 2u);

    // A handler that throws does not unwind through the control: the control sees the
    // failure as DISP_E_EXCEPTION (this one passes it on to its caller).
    host_.SetEventHandler(kEventChanged, [](const EventArgs&) { throw std::runtime_error("handler"); });
    try {
        host_.InvokeHelper(kIdFire, DISPATCH_METHOD, VT_EMPTY, nullptr, 8);
        ADD_FAILURE() << "no exception";
    } catch (const ComException& e) {
        EXPECT_EQ(e.Error(), DISP_E_EXCEPTION);
        // The outer code says that the firing member failed; the server code is what that member
        // got back from the handler's side.
        EXPECT_EQ(e.ServerCode(), DISP_E_EXCEPTION);
    }

    host_.DestroyControl();
    EXPECT_EQ(CanUnloadNow(), S_OK);   // the sink was unadvised and nothing keeps the control
}

}  // namespace
