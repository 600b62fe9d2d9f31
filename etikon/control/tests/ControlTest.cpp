// The control as a host sees it: created by class id from another library, reached through
// IDispatch::Invoke by dispatch id and through the vtable, with the printer emulator as the
// printer; the printed label comes back as a PNG and is decoded with zxing.
#include "Decode.h"
#include "ICreateLabel.h"
#include "PrinterEmulator.h"
#include "TCreateLabel.h"
#include "TemplateWriter.h"
#include "TempFolder.h"
#include "TestHost.h"

#include "platform/com.h"
#include "platform/comregsvr.h"
#include "platform/library.h"
#include "platform/picture.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/typeinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;
using namespace etikon;

namespace {

// Exercises the control from the host's side of the library boundary. For each test the fixture
// starts a printer emulator, names its device in the environment, loads and registers the library
// and creates the object by class id. Call wraps one IDispatch::Invoke, and Method, GetI4 and Put
// build on it with checks of the status and result type. The tests then compare three things: what
// the control answers, the frames the emulator logged, and the dots it printed. Two numberings run
// side by side: a member's row gives its vtable place, while its dispatch id is assigned
// separately.
std::string EtikonLibrary() {
    // Without the variable the library is looked for below the current directory, as
    // ./lib/libEtikon.so.
    const char* build = std::getenv("SCALE_BUILD_DIR");
    return std::string(build ? build : ".") + "/lib/libEtikon.so";
}

// One Invoke with arguments in natural order; the result variant is returned (caller clears).
struct TInvoke {
    // Starts as a failure so that a result nobody filled in cannot pass for success.
    HRESULT hr = E_FAIL;
    VARIANT result{};
};

// Takes over the arguments: whatever they hold, such as a BSTR, is freed before the return, so a
// caller must not use a passed variant's string again.
TInvoke Call(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args = {}) {
    // IDispatch expects the last argument first: {a, b} has to be handed over as {b, a}. The copy
    // is shallow, so both vectors point to the same strings.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // A property put must mark its value as a named argument with this id. The variable has to
    // live until Invoke returns, as params only points to it.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), flags == DISPATCH_PROPERTYPUT ? &named : nullptr,
                      static_cast<UINT>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    TInvoke r;
    VariantInit(&r.result);
    EXCEPINFO info{};
    UINT argError = 0;
    r.hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &r.result, &info, &argError);
    // Only args is cleared, not reversed, because clearing both would free each BSTR twice. A
    // VT_BYREF variant does not own its target, which VariantClear leaves alone.
    for (auto& a : args) VariantClear(&a);
    // The strings in EXCEPINFO belong to the caller. They are null after a call without an
    // exception, and SysFreeString accepts null.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    return r;
}

// The Res pointer of the vtable form has no counterpart among the arguments here: it comes back as
// the result variant of Invoke.
LONG Method(IDispatch* d, DISPID id, std::vector<VARIANT> args = {}) {
    TInvoke r = Call(d, id, DISPATCH_METHOD, std::move(args));
    EXPECT_EQ(r.hr, S_OK) << "dispatch id " << id;
    EXPECT_EQ(r.result.vt, VT_I4) << "dispatch id " << id;
    return r.result.lVal;
}

// An I4 owns no memory, so the result variant needs no clearing.
LONG GetI4(IDispatch* d, DISPID id) {
    TInvoke r = Call(d, id, DISPATCH_PROPERTYGET);
    EXPECT_EQ(r.hr, S_OK) << "dispatch id " << id;
    EXPECT_EQ(r.result.vt, VT_I4) << "dispatch id " << id;
    return r.result.lVal;
}

// The variant goes on to Call, which clears it; a BSTR made for this put is gone afterwards.
void Put(IDispatch* d, DISPID id, VARIANT v) {
    TInvoke r = Call(d, id, DISPATCH_PROPERTYPUT, {v});
    EXPECT_EQ(r.hr, S_OK) << "dispatch id " << id;
}

// Every test gets its own folder, emulator and object, so fields, replies and logged frames do not
// leak from one test to the next.
class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The emulator starts first because the environment variable set next takes its device
        // path.
        ASSERT_TRUE(emu.Start());
        ::setenv("ETIKON_PRINTER_DEVICE", emu.DevicePath().c_str(), 1);
        module = LoadLibrary(EtikonLibrary());
        ASSERT_NE(module, nullptr) << LibraryLastError();
        auto reg = GetProc<DllRegisterServerFn>(module, "DllRegisterServer");
        ASSERT_NE(reg, nullptr);
        // Registration must precede creation: the class is found through the registry, and the
        // object's constructor reads its version from there too.
        ASSERT_EQ(reg(), S_OK);
        ASSERT_EQ(EtikonTestHostCreate(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK) << ComLastError();
        // Also the value that the slot test expects to read back for Timeout.
        Put(dispatch, dispTimeout, MakeVariantI4(1000));
    }
    void TearDown() override {
        // The object goes before the library, since Release runs code inside that library. The
        // null checks matter because TearDown also runs when SetUp stopped at a failed ASSERT.
        if (dispatch) dispatch->Release();
        if (module) FreeLibrary(module);
        ::unsetenv("ETIKON_PRINTER_DEVICE");
    }
    // The demonstration-like template: name, price, weight, cost and an EAN-13.
    std::string WriteSaleTemplate() {
        // Sizes and positions are in millimetres. The objects do not overlap: cost ends at 16 + 6
        // = 22 and the barcode begins at 30.
        TTemplateDescription d;
        d.widthMm = 58;
        d.heightMm = 60;
        d.description = std::string("Весовой товар"_cp1251);
        // The template object stores narrow integers, hence the casts; the values used here all
        // fit.
        auto field = [](int kind, int left, int top, int width, int height) {
            TTemplateObject o;
            o.kind = static_cast<std::uint8_t>(kind);
            o.left = static_cast<std::int16_t>(left); o.top = static_cast<std::int16_t>(top);
            o.width = static_cast<std::int16_t>(width); o.height = static_cast<std::int16_t>(height);
            return o;
        };
        d.objects = {field(fkName, 1, 1, 52, 8), field(fkPrice, 1, 10, 25, 5), field(fkWeight, 28, 10, 25, 5),
                     field(fkCost, 1, 16, 52, 6)};
        // The barcode object has the kind kKindBarcode, whereas fkBarcode names the field that
        // holds its digits. The two constants are not interchangeable.
        auto bar = field(kKindBarcode, 1, 30, 52, 25);
        bar.align = 0; bar.module = 3;
        d.objects.push_back(bar);
        const std::string path = tmp / "Price.lpr";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the path.
        EXPECT_TRUE(WriteTemplate(path, d));
        return path;
    }

    // Declared before emu, which is constructed with this folder's path. Members are destroyed in
    // reverse order, so the folder also outlives the emulator.
    test::TTempFolder tmp;
    printeremu::TPrinterEmulator emu{(tmp.Path()).string()};
    // Both stay null until SetUp has filled them, which is what TearDown tests.
    HMODULE module = nullptr;
    IDispatch* dispatch = nullptr;
};

TEST_F(ControlTest, EveryInterfaceIsTheSameObject) {
    // COM identity rests on IUnknown: pointers to different interfaces may differ, but asking any
    // of them for IUnknown must give this same address.
    void* unknown = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(IID_IUnknown, &unknown), S_OK);
    for (const IID& iid : {ICreateLabel::kIID, ICreateLabel2::kIID, ICreateLabel3::kIID, ICreateLabel4::kIID, IID_IDispatch}) {
        void* p = nullptr;
        ASSERT_EQ(dispatch->QueryInterface(iid, &p), S_OK) << GuidToString(iid);
        void* back = nullptr;
        static_cast<IUnknown*>(p)->QueryInterface(IID_IUnknown, &back);
        EXPECT_EQ(back, unknown);
        // Each successful QueryInterface added a reference; releasing both here leaves the count
        // as it was before the round.
        static_cast<IUnknown*>(back)->Release();
        static_cast<IUnknown*>(p)->Release();
    }
    static_cast<IUnknown*>(unknown)->Release();
    void* none = nullptr;
    // IClassFactory is a real interface that this object does not serve, so the refusal is for the
    // right reason.
    EXPECT_EQ(dispatch->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
}

TEST_F(ControlTest, ProgIdAndRegistrationNameTheClass) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(kCreateLabelProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_CreateLabel);
    // The default value of this key is the library's path. The control's constructor reads the
    // same key to find its version.
    const auto server = RegGetString(HKEY_CLASSES_ROOT, "\\CLSID\\" + GuidToString(CLSID_CreateLabel) + "\\InprocServer32");
    ASSERT_TRUE(server.has_value());
    EXPECT_EQ(std::filesystem::path(*server).filename(), "libEtikon.so");
    // ThreadingModel is a named value beside the default one. "Apartment" tells COM to call an
    // object only on the thread of the apartment that created it.
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "\\CLSID\\" + GuidToString(CLSID_CreateLabel) + "\\InprocServer32",
                           "ThreadingModel"), "Apartment");
}

TEST_F(ControlTest, VersionComesFromTheOwnRegistration) {
    const FileVersion v = ProjectVersion();
    // The four parts pack in pairs, the first of each in the upper 16 bits: 2.1 would read as 2 *
    // 65536 + 1 = 131073.
    EXPECT_EQ(GetI4(dispatch, dispVersionMS), static_cast<LONG>((v.part[0] << 16) | v.part[1]));
    EXPECT_EQ(GetI4(dispatch, dispVersionLS), static_cast<LONG>((v.part[2] << 16) | v.part[3]));
    // Cuts the first link of the version lookup. Creation goes by class id and so still works, and
    // the lookup leaves both numbers at 0.
    ASSERT_TRUE(RegDeleteTree(HKEY_CLASSES_ROOT, std::string("\\") + kCreateLabelProgId));
    IDispatch* second = nullptr;
    ASSERT_EQ(EtikonTestHostCreate(IID_IDispatch, reinterpret_cast<void**>(&second)), S_OK);
    EXPECT_EQ(GetI4(second, dispVersionMS), 0);
    EXPECT_EQ(GetI4(second, dispVersionLS), 0);
    EXPECT_EQ(Method(second, dispFeed), 0);  // works otherwise
    // The second object must go before TearDown unloads the library that holds its code.
    second->Release();
}

TEST_F(ControlTest, ASaleThroughInvokeIsPrintedAndItsBarcodeDecodes) {
    const std::string lpr = WriteSaleTemplate();
    // Nothing is loaded yet, so drawing is refused. Together with the PrintImage below this pins
    // both wrong orders of calls.
    EXPECT_EQ(Method(dispatch, dispCreateImage), resNotLoaded);
    EXPECT_EQ(Method(dispatch, dispLoadLabel, {MakeVariantBstr(lpr)}), 0);
    EXPECT_EQ(Method(dispatch, dispPrintImage), resNoImage);  // loaded, not drawn yet
    // Called directly because GetI4 expects a VT_I4 result. The returned string belongs to this
    // test and is cleared below.
    TInvoke desc = Call(dispatch, dispDescription, DISPATCH_PROPERTYGET);
    ASSERT_EQ(desc.result.vt, VT_BSTR);
    EXPECT_EQ(Cp1251FromBstr(desc.result.bstrVal), std::string("Весовой товар"_cp1251));
    VariantClear(&desc.result);
    // The type now comes from the loaded template; before a load the property reads -1.
    EXPECT_EQ(GetI4(dispatch, dispBarcodeType), 0);

    Put(dispatch, dispName, MakeVariantBstr("Сыр Российский"_cp1251));
    Put(dispatch, dispPrice, MakeVariantR8(450));
    Put(dispatch, dispWeight, MakeVariantR8(0.512));
    // Consistent with the other two values, 450 * 0.512 = 230.4, but put as a field of its own.
    Put(dispatch, dispCost, MakeVariantR8(230.4));
    // The last digit is a valid EAN-13 check digit: the digits in odd places add up to 7 and those
    // in even places to 11, and 7 + 3 * 11 = 40 needs 0 to reach a multiple of ten.
    Put(dispatch, dispBarcode, MakeVariantBstr("2200123005120"));
    Put(dispatch, dispWeightMark, MakeVariantBool(true));
    Put(dispatch, dispDate, MakeVariantDate(OleDateFromParts({2024, 7, 20})));
    EXPECT_EQ(Method(dispatch, dispCreateImage), 0);
    // From here on the log holds only the frames of PrintImage, so they can be counted exactly.
    emu.ClearLog();
    EXPECT_EQ(Method(dispatch, dispPrintImage), 0);
    // The reply kept is that of the last command in the sequence, the print command 0x44.
    EXPECT_EQ(GetI4(dispatch, dispaCommand), 0x44);
    EXPECT_EQ(GetI4(dispatch, dispaResultCode), 0);

    // The exact frame sequence: clear, row count, 456 rows, print.
    const auto frames = emu.Frames();
    // One clear, one row count and one print frame besides the rows, 459 in all. It is an ASSERT
    // because the indexing below relies on it.
    ASSERT_EQ(frames.size(), 3u + 456u);
    EXPECT_EQ(frames[0][0], 0x43);
    EXPECT_EQ(frames[1][0], 0x41);
    // The parameter is sent low byte first: 456 arrives as 0xC8 and 0x01, and 200 + 256 = 456.
    EXPECT_EQ(frames[1][1] | (frames[1][2] << 8), 456);
    for (std::size_t i = 2; i < 2 + 456; ++i) ASSERT_EQ(frames[i][0], 0x42);
    EXPECT_EQ(frames.back()[0], 0x44);

    // The PNG the emulator wrote, decoded by an independent reader.
    CPicture png;
    // The first label this emulator has printed, written to the folder it was given.
    ASSERT_TRUE(png.Load((tmp.Path() / "label-0001.png").string()));
    EXPECT_EQ(png.Width(), 432);
    EXPECT_EQ(png.Height(), 456);
    // The mask drops the top byte of the pixel, so a dot counts as black when red, green and blue
    // are all 0.
    const std::string decoded = test::DecodeDots(png.Width(), png.Height(), [&](int x, int y) {
        return (png.Bitmap().GetPixel(x, y) & 0xFFFFFF) == 0;
    }, ZXing::BarcodeFormat::EAN13);
    EXPECT_EQ(decoded, "2200123005120");
}

TEST_F(ControlTest, ServiceCommandsByDispatchId) {
    // The code is the frame's first byte and the parameter the next two, low byte first. A command
    // without an argument is expected to send 0 unless the table says otherwise.
    struct Case { DISPID id; std::vector<VARIANT> args; std::uint8_t code; std::int32_t parameter; };
    std::vector<Case> cases;
    cases.push_back({dispFeed, {}, 0x40, 0});
    cases.push_back({dispReset, {}, 0x4A, 0});
    cases.push_back({dispBrightness, {MakeVariantI4(7)}, 0x46, 7});
    // The same code that ends a PrintImage, here sent alone without clear or rows.
    cases.push_back({dispPrintCopy, {}, 0x44, 0});
    cases.push_back({dispClearBuffer, {}, 0x43, 0});
    cases.push_back({dispSetPaper, {MakeVariantI4(1)}, 0x48, 1});
    cases.push_back({dispSensor, {MakeVariantBool(true)}, 0x49, 1});
    cases.push_back({dispGetStatus, {}, 0x45, 0});
    // Shares 0x45 with GetStatus: the version numbers arrive in the status reply, so both members
    // send the same request.
    cases.push_back({dispGetDeviceVersion, {}, 0x45, 0});
    cases.push_back({dispGetPE, {}, 0x51, 0});
    cases.push_back({dispGetLAB, {}, 0x52, 0});
    cases.push_back({dispMemoryTest, {}, 0x60, 0});
    // TestPrint takes no argument from the host, yet its frame carries 480, sent as 0xE0 and 0x01.
    // The control supplies that number.
    cases.push_back({dispTestPrint, {}, 0x65, 480});
    cases.push_back({dispGetErrorCnt, {}, 0x70, 0});
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        emu.ClearLog();
        // The arguments are moved out of the case and cleared by Call, so each case can run only
        // once.
        EXPECT_EQ(Method(dispatch, c.id, std::move(c.args)), 0);
        // The log is read only after a frame has arrived. The size check after it also catches a
        // member that sends more than one.
        ASSERT_TRUE(emu.WaitFrames(1, 2000));
        const auto f = emu.Frames();
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0][0], c.code);
        EXPECT_EQ(f[0][1] | (f[0][2] << 8), c.parameter);
    }
    // Values out of range are answered with -2 by the control: Brightness takes 7 but not 16, and
    // SetPaper takes 1 but not 2.
    EXPECT_EQ(Method(dispatch, dispBrightness, {MakeVariantI4(16)}), -2);
    EXPECT_EQ(Method(dispatch, dispSetPaper, {MakeVariantI4(2)}), -2);
}

TEST_F(ControlTest, ReplyPropertiesByDispatchId) {
    printeremu::TPrinterState s;
    // The numbers all differ, so a property wired to the wrong field of the reply shows up.
    s.major = 2; s.minor = 7; s.snsrPE = 31; s.snsrLAB = 17; s.snsrTM = 44; s.snsrRUL = 9; s.brightness = 11;
    s.offset = 6; s.headOpen = true; s.rulActive = s.labelPositioned = false;
    emu.SetState(s);
    ASSERT_EQ(Method(dispatch, dispGetStatus), 0);
    EXPECT_EQ(GetI4(dispatch, dispaCommand), 0x45);
    // Bit 3 and bit 6 give 8 + 64 = 72. Bit 3 belongs to headOpen; the slot test below does not
    // set it and reads 64.
    EXPECT_EQ(GetI4(dispatch, dispaStatus), (1 << 3) | (1 << 6));
    EXPECT_EQ(GetI4(dispatch, dispMajorVersion), 2);
    EXPECT_EQ(GetI4(dispatch, dispMinorVersion), 7);
    EXPECT_EQ(GetI4(dispatch, dispaSnsrPE), 31);
    EXPECT_EQ(GetI4(dispatch, dispaSnsrLAB), 17);
    EXPECT_EQ(GetI4(dispatch, dispaSnsrTM), 44);
    EXPECT_EQ(GetI4(dispatch, dispaSnsrRUL), 9);
    // Read while the status reply is the last one; the field it shares with aOffset holds the
    // brightness then.
    EXPECT_EQ(GetI4(dispatch, dispaBrightness), 11);
    EXPECT_EQ(GetI4(dispatch, dispADCValue), 0);
    EXPECT_EQ(Method(dispatch, dispOffset, {MakeVariantI4(-1)}), 0);
    // The value comes from the emulator's state, where the offset is 6, and not from the -1 just
    // sent. It shows that the property reports the reply rather than the request.
    EXPECT_EQ(GetI4(dispatch, dispaOffset), 6);
    EXPECT_EQ(GetI4(dispatch, dispaCommand), 0x4C);
}

TEST_F(ControlTest, PrinterFaultCodesReachTheHost) {
    for (std::uint8_t fault : {1, 2, 3, 4, 5, 6, 9, 10, 11}) {
        emu.SetFault(fault);
        // The command itself succeeds, since the printer did answer. The fault is found only in
        // aResultCode, which a host has to read as well.
        EXPECT_EQ(Method(dispatch, dispFeed), 0);
        EXPECT_EQ(GetI4(dispatch, dispaResultCode), fault);
    }
}

TEST_F(ControlTest, WithoutAPrinterCommandsAnswerMinusOneAndKeepTheLastReply) {
    // The nonzero fault marks this reply. Should the failing command below reset the reply,
    // aResultCode would read 0 instead of 4.
    emu.SetFault(4);
    ASSERT_EQ(Method(dispatch, dispFeed), 0);
    // The emulator is stopped and the device path turned to a name that does not exist, so the
    // next command finds no printer at either place.
    emu.Stop();
    ::setenv("ETIKON_PRINTER_DEVICE", (tmp / "no-printer").c_str(), 1);
    EXPECT_EQ(Method(dispatch, dispFeed), -1);
    EXPECT_EQ(GetI4(dispatch, dispaResultCode), 4);
}

TEST_F(ControlTest, TimeoutAndBarcodeTypeProperties) {
    Put(dispatch, dispTimeout, MakeVariantI4(-5));
    // The property returns the number as it was put, even though waiting does not use -5
    // literally.
    EXPECT_EQ(GetI4(dispatch, dispTimeout), -5);
    EXPECT_EQ(Method(dispatch, dispFeed), 0);  // a bound of 0 or less still waits sensibly
    Put(dispatch, dispBarcodeType, MakeVariantI4(3));
    // The put of 3 is accepted with S_OK and has no effect: without a template the type remains
    // -1.
    EXPECT_EQ(GetI4(dispatch, dispBarcodeType), -1);
}

TEST_F(ControlTest, DriverVersionWithoutAndWithAPrinter) {
    // Four different start values show which pairs the control wrote and whether any were swapped.
    std::vector<LONG> pairs = {11, 12, 13, 14};
    auto query = [&] {
        std::vector<VARIANT> args(4);
        for (int i = 0; i < 4; ++i) {
            VariantInit(&args[i]);
            // By-reference arguments: each variant points into pairs. The copies Call makes keep
            // those pointers, so the control's results land in pairs directly.
            args[i].vt = VT_BYREF | VT_I4;
            args[i].plVal = &pairs[i];
        }
        TInvoke r = Call(dispatch, dispGetDriverVersion, DISPATCH_METHOD, args);
        EXPECT_EQ(r.hr, S_OK);
        EXPECT_EQ(r.result.vt, VT_BOOL);
        return r.result.boolVal;
    };
    EXPECT_EQ(query(), VARIANT_FALSE);  // no Windows printer: not available, nothing thrown
    EXPECT_EQ(pairs, (std::vector<LONG>{11, 12, 13, 14}));

    // The registry keys below describe two installed printers. Only this one has a driver version.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "\\Printers\\Label 58", "DriverFile", "label58.so"));
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "\\Printers\\Label 58", "DriverVersion", "2.1.3.4"));
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "\\Printers\\Other", "DriverFile", "other.so"));
    // The default is the other printer, so the version found at the end must come from the one
    // chosen with SetPrinter.
    ASSERT_TRUE(RegSetString(HKEY_CURRENT_USER, "\\Printers", "Default", "Other"));
    EXPECT_EQ(Method(dispatch, dispSetPrinter, {MakeVariantBstr("label 58")}), -1);  // case counts
    EXPECT_EQ(Method(dispatch, dispSetPrinter, {MakeVariantBstr("Label 58")}), 0);
    EXPECT_EQ(query(), VARIANT_TRUE);
    EXPECT_EQ(pairs, (std::vector<LONG>{(2 << 16) | 1, (3 << 16) | 4, 13, 14}));  // no config file
}

TEST_F(ControlTest, PreviewWithoutALabelAndBarcodeSizeWithoutATemplate) {
    EXPECT_EQ(Method(dispatch, dispShowImage), resNoImage);
    // Method would fail this call, as it expects a VT_I4 result and this member returns a VT_BOOL.
    TInvoke r = Call(dispatch, dispCheckBarcodeSize, DISPATCH_METHOD);
    EXPECT_EQ(r.hr, S_OK);
    EXPECT_EQ(r.result.vt, VT_BOOL);
    EXPECT_EQ(r.result.boolVal, VARIANT_FALSE);
}

TEST_F(ControlTest, EveryFieldPutIsAccepted) {
    // A template must be loaded for the CreateImage at the end to succeed.
    const std::string lpr = WriteSaleTemplate();
    ASSERT_EQ(Method(dispatch, dispLoadLabel, {MakeVariantBstr(lpr)}), 0);
    const std::vector<std::pair<DISPID, VARIANT>> puts = {
        {dispWeight, MakeVariantR8(1)}, {dispPrice, MakeVariantR8(1)}, {dispCost, MakeVariantR8(1)},
        {dispBarcode, MakeVariantBstr("1")}, {dispItemCode, MakeVariantI4(1)}, {dispName, MakeVariantBstr("n")},
        {dispShelfLife, MakeVariantI4(1)}, {dispValidityDate, MakeVariantBstr("d")}, {dispTare, MakeVariantR8(1)},
        {dispLabelNumber, MakeVariantI4(1)}, {dispScaleNumber, MakeVariantI4(1)}, {dispEquivalent, MakeVariantR8(1)},
        {dispROSTEST, MakeVariantBstr("r")}, {dispStringMessage, MakeVariantBstr("m")},
        {dispShopName, MakeVariantBstr("s")}, {dispWeightMark, MakeVariantBool(false)},
        {dispOperator, MakeVariantI4(1)}, {dispDate, MakeVariantDate(1)}, {dispTime, MakeVariantDate(1.5)},
    };
    // Put clears a copy that shares its BSTR with the entry in the list, so after this loop the
    // strings in puts are freed and must not be used.
    for (const auto& [id, value] : puts) Put(dispatch, id, value);
    // Drawing succeeds even with contents such as the barcode "1" and the validity date "d";
    // incomplete field text does not make CreateImage fail.
    EXPECT_EQ(Method(dispatch, dispCreateImage), 0);
    // An unknown id and a get of a put-only member are the call's failures, not crashes.
    EXPECT_EQ(Call(dispatch, 99, DISPATCH_METHOD).hr, DISP_E_MEMBERNOTFOUND);
    // Only failure is required here; the exact code is left open.
    EXPECT_NE(Call(dispatch, dispWeight, DISPATCH_PROPERTYGET).hr, S_OK);
}

TEST_F(ControlTest, VtableCallsReachTheSameMembers) {
    ICreateLabel4* label = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(ICreateLabel4::kIID, reinterpret_cast<void**>(&label)), S_OK);
    // Neither start value is one expected from the first calls, so a member that returns S_OK
    // without writing its result is caught.
    LONG res = 99, value = 0;
    EXPECT_EQ(label->Feed(&res), S_OK);
    EXPECT_EQ(res, 0);
    EXPECT_EQ(label->get_aCommand(&value), S_OK);
    EXPECT_EQ(value, 0x40);
    EXPECT_EQ(label->GetErrorCnt(&res), S_OK);
    EXPECT_EQ(label->get_aCommand(&value), S_OK);
    EXPECT_EQ(value, 0x70);
    EXPECT_EQ(label->put_Timeout(321), S_OK);
    // Put through the vtable and read back through Invoke: both routes work on the same object
    // state.
    EXPECT_EQ(GetI4(dispatch, dispTimeout), 321);
    // An input BSTR stays the caller's, so it is freed here after the call.
    BSTR path = BstrFromCp1251((tmp / "missing.lpr"));
    EXPECT_EQ(label->LoadLabel(path, &res), S_OK);
    // A file that cannot be loaded is a failure of the work, not of the call: Res is -1 while the
    // HRESULT is S_OK.
    EXPECT_EQ(res, -1);
    SysFreeString(path);
    // Starts at TRUE so that the FALSE expected below must have been written by the call.
    VARIANT_BOOL fits = VARIANT_TRUE;
    EXPECT_EQ(label->CheckBarcodeSize(&fits), S_OK);
    EXPECT_EQ(fits, VARIANT_FALSE);
    label->Release();
}

// The type information against the member table, row by row: each member's name resolves to
// its dispatch id (through IDispatch and through the description of ICreateLabel4), and the
// description of its interface lists it with its kind, argument types and names and result
// type. kOut is an out-parameter: a reference to an I4.
TEST_F(ControlTest, TypeInformationDescribesEveryMemberWithItsDispatchId) {
    constexpr VARTYPE kOut = static_cast<VARTYPE>(VT_BYREF | VT_I4);
    // The row is the member's place in the vtable order and id its dispatch id, and the two need
    // not match: Feed is row 22 with id 1. A property that can be read and put takes two rows with
    // one id, as Timeout does with 38.
    const struct Row {
        int row;
        DISPID id;
        const char* name;
        INVOKEKIND kind;
        // Only what a host passes in; the value a member hands back is listed as result instead.
        // Puts have the result VT_VOID.
        std::vector<VARTYPE> inputs;
        VARTYPE result;
        // Stays empty for puts, whose names are not compared.
        std::vector<std::string> inputNames;
    } rows[] = {
        {1, 2, "LoadLabel", INVOKE_FUNC, {VT_BSTR}, VT_I4, {"FileName"}},
        {2, 3, "CreateImage", INVOKE_FUNC, {}, VT_I4, {}},
        {3, 4, "PrintImage", INVOKE_FUNC, {}, VT_I4, {}},
        {4, 5, "ShowImage", INVOKE_FUNC, {}, VT_I4, {}},
        {5, 8, "Weight", INVOKE_PROPERTYPUT, {VT_R8}, VT_VOID, {}},
        {6, 9, "Price", INVOKE_PROPERTYPUT, {VT_R8}, VT_VOID, {}},
        {7, 10, "Cost", INVOKE_PROPERTYPUT, {VT_R8}, VT_VOID, {}},
        {8, 12, "Barcode", INVOKE_PROPERTYPUT, {VT_BSTR}, VT_VOID, {}},
        {9, 13, "ItemCode", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {10, 14, "Name", INVOKE_PROPERTYPUT, {VT_BSTR}, VT_VOID, {}},
        {11, 15, "ShelfLife", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {12, 16, "ValidityDate", INVOKE_PROPERTYPUT, {VT_BSTR}, VT_VOID, {}},
        {13, 19, "Tare", INVOKE_PROPERTYPUT, {VT_R8}, VT_VOID, {}},
        {14, 20, "LabelNumber", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {15, 21, "ScaleNumber", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {16, 22, "Equivalent", INVOKE_PROPERTYPUT, {VT_R8}, VT_VOID, {}},
        {17, 23, "ROSTEST", INVOKE_PROPERTYPUT, {VT_BSTR}, VT_VOID, {}},
        {18, 24, "StringMessage", INVOKE_PROPERTYPUT, {VT_BSTR}, VT_VOID, {}},
        {19, 25, "ShopName", INVOKE_PROPERTYPUT, {VT_BSTR}, VT_VOID, {}},
        {20, 27, "WeightMark", INVOKE_PROPERTYPUT, {VT_BOOL}, VT_VOID, {}},
        {21, 6, "SetPrinter", INVOKE_FUNC, {VT_BSTR}, VT_I4, {"FPrinterName"}},
        {22, 1, "Feed", INVOKE_FUNC, {}, VT_I4, {}},
        {23, 7, "Description", INVOKE_PROPERTYGET, {}, VT_BSTR, {}},
        {24, 11, "Reset", INVOKE_FUNC, {}, VT_I4, {}},
        {25, 17, "Brightness", INVOKE_FUNC, {VT_I4}, VT_I4, {"Value"}},
        {26, 18, "PrintCopy", INVOKE_FUNC, {}, VT_I4, {}},
        {27, 28, "Offset", INVOKE_FUNC, {VT_I4}, VT_I4, {"Value"}},
        {28, 29, "ClearBuffer", INVOKE_FUNC, {}, VT_I4, {}},
        {29, 30, "SetPaper", INVOKE_FUNC, {VT_I4}, VT_I4, {"Value"}},
        {30, 31, "Sensor", INVOKE_FUNC, {VT_BOOL}, VT_I4, {"Value"}},
        {31, 32, "aCommand", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {32, 33, "aResultCode", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {33, 34, "aStatus", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {34, 35, "aBrightness", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {35, 36, "aOffset", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {36, 37, "GetStatus", INVOKE_FUNC, {}, VT_I4, {}},
        {37, 38, "Timeout", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {38, 38, "Timeout", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {39, 39, "Operator", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {40, 40, "Date", INVOKE_PROPERTYPUT, {VT_DATE}, VT_VOID, {}},
        {41, 41, "Time", INVOKE_PROPERTYPUT, {VT_DATE}, VT_VOID, {}},
        {42, 42, "GetDeviceVersion", INVOKE_FUNC, {}, VT_I4, {}},
        {43, 43, "MinorVersion", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {44, 44, "MajorVersion", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {45, 45, "GetDriverVersion", INVOKE_FUNC, {kOut, kOut, kOut, kOut}, VT_BOOL, {"DriverVersionMS", "DriverVersionLS", "ConfigFileVersionMS", "ConfigFileVersionLS"}},
        {46, 46, "VersionMS", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {47, 47, "VersionLS", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {48, 26, "BarcodeType", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {49, 26, "BarcodeType", INVOKE_PROPERTYPUT, {VT_I4}, VT_VOID, {}},
        {50, 48, "CheckBarcodeSize", INVOKE_FUNC, {}, VT_BOOL, {}},
        {51, 50, "GetPE", INVOKE_FUNC, {}, VT_I4, {}},
        {52, 51, "GetLAB", INVOKE_FUNC, {}, VT_I4, {}},
        {53, 52, "ADCValue", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {54, 49, "aSnsrPE", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {55, 53, "aSnsrLAB", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {56, 54, "aSnsrTM", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {57, 55, "aSnsrRUL", INVOKE_PROPERTYGET, {}, VT_I4, {}},
        {58, 56, "MemoryTest", INVOKE_FUNC, {}, VT_I4, {}},
        {59, 57, "TestPrint", INVOKE_FUNC, {}, VT_I4, {}},
        {60, 58, "GetErrorCnt", INVOKE_FUNC, {}, VT_I4, {}},
    };
    // The row ranges follow each other without gaps: 49 + 1 + 3 + 7 = 60 members. Each interface
    // lists only those it adds to its base.
    const struct Interface {
        const char* name;
        IID iid;
        int firstRow, lastRow;
    } interfaces[] = {{"ICreateLabel", ICreateLabel::kIID, 1, 49},
                      {"ICreateLabel2", ICreateLabel2::kIID, 50, 50},
                      {"ICreateLabel3", ICreateLabel3::kIID, 51, 53},
                      {"ICreateLabel4", ICreateLabel4::kIID, 54, 60}};

    // The count is either 0 or 1; 1 means that the object offers a type description.
    UINT count = 0;
    ASSERT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    ASSERT_EQ(count, 1u);
    // The chain from ICreateLabel4 down to ICreateLabel.
    std::vector<ComPtr<ITypeInfo>> chain(4);
    // The object describes its newest interface, stored last so that the indexes of chain and
    // interfaces agree.
    ASSERT_EQ(dispatch->GetTypeInfo(0, 0, chain[3].Put()), S_OK);
    // Walks from each interface to its base. The implemented type 0 is the base; it is given as a
    // reference number that the same description then resolves.
    for (int i = 3; i > 0; --i) {
        HREFTYPE ref = 0;
        ASSERT_EQ(chain[i]->GetRefTypeOfImplType(0, &ref), S_OK) << interfaces[i].name;
        ASSERT_EQ(chain[i]->GetRefTypeInfo(ref, chain[i - 1].Put()), S_OK) << interfaces[i].name;
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(interfaces[i].name);
        TYPEATTR* attr = nullptr;
        ASSERT_EQ(chain[i]->GetTypeAttr(&attr), S_OK);
        EXPECT_EQ(attr->guid, interfaces[i].iid);
        EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
        // Inherited members are not counted: rows 54 to 60 make 7 for ICreateLabel4.
        EXPECT_EQ(attr->cFuncs, interfaces[i].lastRow - interfaces[i].firstRow + 1);
        // The first interface lists no base in its description, which ends the chain.
        EXPECT_EQ(attr->cImplTypes, i == 0 ? 0 : 1);
        // The structure belongs to the type description and has to go back to the one that gave it
        // out.
        chain[i]->ReleaseTypeAttr(attr);
        BSTR name = nullptr, help = nullptr;
        // MEMBERID_NIL asks for the name and help text of the interface itself, not of a member.
        ASSERT_EQ(chain[i]->GetDocumentation(MEMBERID_NIL, &name, &help, nullptr, nullptr), S_OK);
        EXPECT_EQ(Cp1251FromBstr(name), interfaces[i].name);
        if (i == 0) { EXPECT_EQ(Cp1251FromBstr(help), "Dispatch interface for CreateLabel Object"); }
        SysFreeString(name);
        SysFreeString(help);
    }

    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << r.row << " " << r.name);
        // Widening char by char is enough because member names are plain ASCII. The copy is also
        // needed since LPOLESTR points to writable text.
        std::u16string name(r.name, r.name + std::strlen(r.name));
        LPOLESTR names[] = {name.data()};
        DISPID id = 0;
        EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
        EXPECT_EQ(id, r.id);
        MEMBERID member = 0;
        // Asked of ICreateLabel4 for all rows, so names declared in the three base interfaces must
        // be found through it.
        EXPECT_EQ(chain[3]->GetIDsOfNames(names, 1, &member), S_OK);
        EXPECT_EQ(member, r.id);

        // Finds the interface that declares the row. Row 52 passes 49 and 50 and stops at
        // ICreateLabel3, where it is function 52 - 51 = 1.
        int i = 0;
        while (r.row > interfaces[i].lastRow) ++i;
        FUNCDESC* f = nullptr;
        ASSERT_EQ(chain[i]->GetFuncDesc(static_cast<UINT>(r.row - interfaces[i].firstRow), &f), S_OK);
        EXPECT_EQ(f->memid, r.id);
        EXPECT_EQ(f->invkind, r.kind);
        // The byte offset in the vtable. With 8-byte pointers row 1 is slot 7 at offset 56, and
        // row 60 is slot 66 at offset 528.
        EXPECT_EQ(f->oVft, static_cast<SHORT>((6 + r.row) * sizeof(void*)));
        EXPECT_EQ(f->elemdescFunc.tdesc.vt, r.result);
        // An ASSERT, as the loop below indexes the parameter array by this count.
        ASSERT_EQ(f->cParams, static_cast<SHORT>(r.inputs.size()));
        for (std::size_t p = 0; p < r.inputs.size(); ++p) {
            const TYPEDESC& t = f->lprgelemdescParam[p].tdesc;
            // An out-parameter is described in two steps, a pointer whose target type is I4, and
            // not by the combined VT_BYREF flag used in variants.
            if (r.inputs[p] == kOut) {
                EXPECT_EQ(t.vt, VT_PTR) << "argument " << p;
                EXPECT_EQ(t.lptdesc->vt, VT_I4) << "argument " << p;
            } else {
                EXPECT_EQ(t.vt, r.inputs[p]) << "argument " << p;
            }
        }
        // Each description obtained is handed back to the interface that supplied it before the
        // row ends.
        chain[i]->ReleaseFuncDesc(f);
        if (r.kind == INVOKE_PROPERTYPUT) continue;   // its id's names are the get's
        BSTR got[8] = {};
        UINT n = 0;
        // The member's own name comes first and its parameter names follow. Eight places are
        // enough: the longest list is GetDriverVersion with 1 + 4 names.
        ASSERT_EQ(chain[3]->GetNames(r.id, got, 8, &n), S_OK);
        std::vector<std::string> texts;
        for (UINT k = 0; k < n; ++k) {
            texts.push_back(Cp1251FromBstr(got[k]));
            // GetNames hands over ownership of every string it returns.
            SysFreeString(got[k]);
        }
        std::vector<std::string> expected{r.name};
        expected.insert(expected.end(), r.inputNames.begin(), r.inputNames.end());
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(ControlTest, GetErrorCntThroughInvokeReachesTheLastMember) {
    // Row 60 closes the member table, so a table cut one entry short would fail here.
    EXPECT_EQ(Method(dispatch, dispGetErrorCnt), 0);
    EXPECT_EQ(GetI4(dispatch, dispaCommand), 0x70);
}

// The vtable slot of an interface member, read from its member pointer (in the Itanium C++
// ABI a virtual member's pointer holds 1 + the member's byte offset in the vtable).
template <class Member>
int SlotOf(Member member) {
    // In this ABI a member pointer is two words, the function part and an adjustment to this. The
    // check stops the build where that layout does not hold.
    static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &member, sizeof words);
    // With 8-byte pointers Invoke has the value 1 + 6 * 8 = 49, and (49 - 1) / 8 gives slot 6.
    return static_cast<int>((words[0] - 1) / sizeof(void*));
}

// A host's call through the binary method table: slot `slot` of the object's vtable with a
// single out-parameter, as a C host would make it.
HRESULT CallSlot(void* object, int slot, LONG* out) {
    using Fn = HRESULT (*)(void*, LONG*);
    // The first word of an interface pointer's target is the address of its vtable. The pointer
    // must therefore be the one QueryInterface gave for ICreateLabel4, not just any pointer to the
    // object.
    void** vtable = *static_cast<void***>(object);
    // The object is passed as the explicit first argument, in the place of this. Only members
    // whose sole parameter is a LONG pointer match this signature.
    return reinterpret_cast<Fn>(vtable[slot])(object, out);
}

// The member table of the control, row by row: after the seven slots of IUnknown and
// IDispatch, row r sits in slot 6 + r.
TEST(ControlLayout, VtableSlotsFollowTheMemberTable) {
    using I = ICreateLabel4;
    // Only the interface declarations are needed, so this is a plain TEST without library,
    // emulator or object. A member inserted or moved in an interface shifts the slots after it and
    // fails from that row on.
    const std::pair<int, int> rows[] = {
        {1, SlotOf(&I::LoadLabel)},         {2, SlotOf(&I::CreateImage)},      {3, SlotOf(&I::PrintImage)},
        {4, SlotOf(&I::ShowImage)},         {5, SlotOf(&I::put_Weight)},       {6, SlotOf(&I::put_Price)},
        {7, SlotOf(&I::put_Cost)},          {8, SlotOf(&I::put_Barcode)},      {9, SlotOf(&I::put_ItemCode)},
        {10, SlotOf(&I::put_Name)},         {11, SlotOf(&I::put_ShelfLife)},   {12, SlotOf(&I::put_ValidityDate)},
        {13, SlotOf(&I::put_Tare)},         {14, SlotOf(&I::put_LabelNumber)}, {15, SlotOf(&I::put_ScaleNumber)},
        {16, SlotOf(&I::put_Equivalent)},   {17, SlotOf(&I::put_ROSTEST)},     {18, SlotOf(&I::put_StringMessage)},
        {19, SlotOf(&I::put_ShopName)},     {20, SlotOf(&I::put_WeightMark)},  {21, SlotOf(&I::SetPrinter)},
        {22, SlotOf(&I::Feed)},             {23, SlotOf(&I::get_Description)}, {24, SlotOf(&I::Reset)},
        {25, SlotOf(&I::Brightness)},       {26, SlotOf(&I::PrintCopy)},       {27, SlotOf(&I::Offset)},
        {28, SlotOf(&I::ClearBuffer)},      {29, SlotOf(&I::SetPaper)},        {30, SlotOf(&I::Sensor)},
        {31, SlotOf(&I::get_aCommand)},     {32, SlotOf(&I::get_aResultCode)}, {33, SlotOf(&I::get_aStatus)},
        {34, SlotOf(&I::get_aBrightness)},  {35, SlotOf(&I::get_aOffset)},     {36, SlotOf(&I::GetStatus)},
        {37, SlotOf(&I::get_Timeout)},      {38, SlotOf(&I::put_Timeout)},     {39, SlotOf(&I::put_Operator)},
        {40, SlotOf(&I::put_Date)},         {41, SlotOf(&I::put_Time)},        {42, SlotOf(&I::GetDeviceVersion)},
        {43, SlotOf(&I::get_MinorVersion)}, {44, SlotOf(&I::get_MajorVersion)}, {45, SlotOf(&I::GetDriverVersion)},
        {46, SlotOf(&I::get_VersionMS)},    {47, SlotOf(&I::get_VersionLS)},   {48, SlotOf(&I::get_BarcodeType)},
        {49, SlotOf(&I::put_BarcodeType)},  {50, SlotOf(&I::CheckBarcodeSize)}, {51, SlotOf(&I::GetPE)},
        {52, SlotOf(&I::GetLAB)},           {53, SlotOf(&I::get_ADCValue)},    {54, SlotOf(&I::get_aSnsrPE)},
        {55, SlotOf(&I::get_aSnsrLAB)},     {56, SlotOf(&I::get_aSnsrTM)},     {57, SlotOf(&I::get_aSnsrRUL)},
        {58, SlotOf(&I::MemoryTest)},       {59, SlotOf(&I::TestPrint)},       {60, SlotOf(&I::GetErrorCnt)},
    };
    // The last of the seven inherited slots: three of IUnknown at 0 to 2 and four of IDispatch at
    // 3 to 6. Row 1 follows at slot 7.
    EXPECT_EQ(SlotOf(&I::Invoke), 6);
    for (const auto& [row, slot] : rows) EXPECT_EQ(slot, 6 + row) << "row " << row;
}

// The members with a single out-parameter, called through their slot of the created object
// and through Invoke by their dispatch id: both reach the same member (its value, or the
// command it sends).
TEST_F(ControlTest, EverySlotAndDispatchIdReachItsMember) {
    printeremu::TPrinterState s;
    s.major = 2; s.minor = 7; s.snsrPE = 31; s.snsrLAB = 17; s.snsrTM = 44; s.snsrRUL = 9; s.brightness = 11;
    s.rulActive = s.labelPositioned = false;
    emu.SetState(s);
    emu.SetFault(4);
    ASSERT_EQ(Method(dispatch, 1), 0);  // Feed: a reply whose fields all differ
    const FileVersion v = ProjectVersion();
    // Kept as a bare pointer because CallSlot works on the raw vtable.
    void* label = nullptr;
    ASSERT_EQ(dispatch->QueryInterface(ICreateLabel4::kIID, &label), S_OK);

    // Each row is read twice, by slot and by id, and both must give the one value listed.
    struct Get { int row; DISPID id; LONG value; };
    // Rows 34 and 35 both expect 11, as aBrightness and aOffset read the same reply field and the
    // last command was not Offset. Row 48 is -1 because no template is loaded.
    const Get gets[] = {
        {31, 32, 0x40}, {32, 33, 4}, {33, 34, 1 << 6}, {34, 35, 11}, {35, 36, 11}, {37, 38, 1000},
        {43, 43, 7}, {44, 44, 2}, {46, 46, static_cast<LONG>((v.part[0] << 16) | v.part[1])},
        {47, 47, static_cast<LONG>((v.part[2] << 16) | v.part[3])}, {48, 26, -1}, {53, 52, 0},
        {54, 49, 31}, {55, 53, 17}, {56, 54, 44}, {57, 55, 9},
    };
    for (const Get& g : gets) {
        SCOPED_TRACE(testing::Message() << "row " << g.row);
        // A value that none of the rows expects, so a slot that writes nothing cannot match by
        // chance.
        LONG value = -12345;
        EXPECT_EQ(CallSlot(label, 6 + g.row, &value), S_OK);
        EXPECT_EQ(value, g.value);
        EXPECT_EQ(GetI4(dispatch, g.id), g.value);
    }

    // The gets above needed the fault for a nonzero result code; the commands below run without
    // one.
    emu.SetFault(0);
    struct Call { int row; DISPID id; LONG res; int code; };  // code -1: nothing sent
    // The first three rows are refused before anything goes to the printer, because no template or
    // image exists. Rows 36 and 42 share the code 0x45, so their frames alone do not tell them
    // apart.
    const Call calls[] = {
        {2, 3, resNotLoaded, -1}, {3, 4, resNoImage, -1}, {4, 5, resNoImage, -1}, {22, 1, 0, 0x40},
        {24, 11, 0, 0x4A},        {26, 18, 0, 0x44},      {28, 29, 0, 0x43},      {36, 37, 0, 0x45},
        {42, 42, 0, 0x45},        {51, 50, 0, 0x51},      {52, 51, 0, 0x52},      {58, 56, 0, 0x60},
        {59, 57, 0, 0x65},        {60, 58, 0, 0x70},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        for (bool bySlot : {true, false}) {
            // Emptied before each of the two calls, so the frame checked below cannot be left over
            // from the other route.
            emu.ClearLog();
            LONG res = -12345;
            if (bySlot) EXPECT_EQ(CallSlot(label, 6 + c.row, &res), S_OK);
            else res = Method(dispatch, c.id);
            EXPECT_EQ(res, c.res);
            // Nothing was sent, so there is no frame to wait for.
            if (c.code < 0) continue;
            ASSERT_TRUE(emu.WaitFrames(1, 2000));
            EXPECT_EQ(emu.Frames().back()[0], c.code);
        }
    }
    static_cast<IUnknown*>(label)->Release();
}

// Every field put by its dispatch id lands in its own field: a label of all 18 field kinds
// filled through Invoke and printed is dot for dot the label drawn by the label object with
// the same values set directly.
TEST_F(ControlTest, EveryFieldPutByDispatchIdFillsItsField) {
    TTemplateDescription d;
    d.widthMm = 57;  // 54 mm after the trim: rows fill the print line from its first byte
    d.heightMm = 60;
    // Gives every field kind but the barcode its own box, so that a value put into the wrong field
    // changes the dots somewhere.
    for (int kind = 0; kind < kFieldKinds; ++kind) {
        if (kind == fkBarcode) continue;
        TTemplateObject o;
        o.kind = static_cast<std::uint8_t>(kind);
        // Closes the gap that the skipped barcode kind leaves, so the places run without a hole.
        const int place = kind < fkBarcode ? kind : kind - 1;
        o.left = static_cast<std::int16_t>(1 + (place % 2) * 27);
        o.top = static_cast<std::int16_t>(1 + (place / 2) * 5);
        o.width = 26;
        o.height = 5;
        d.objects.push_back(o);
    }
    TTemplateObject bar;
    bar.kind = kKindBarcode; bar.left = 1; bar.top = 46; bar.width = 52; bar.height = 10; bar.module = 2;
    d.objects.push_back(bar);
    const std::string lpr = tmp / "All.lpr";
    ASSERT_TRUE(WriteTemplate(lpr, d));

    // One value with both a day and a time of day, used for the date field and the time field
    // alike, so each has to pick out its own part.
    const double date = OleDateFromParts({2024, 7, 20, 9, 5});
    // Pairs the put through Invoke with the equivalent call on a label object; both must carry the
    // same value for the comparison to mean anything.
    struct PutCase { DISPID id; VARIANT value; std::function<void(TCreateLabel&)> direct; };
    // The ids are written as plain numbers, so a changed dispatch-id constant would show up here
    // instead of changing both sides together.
    std::vector<PutCase> puts = {
        {8, MakeVariantR8(1.5), [](TCreateLabel& l) { l.SetWeight(1.5); }},
        {27, MakeVariantBool(false), [](TCreateLabel& l) { l.SetWeightMark(false); }},
        {9, MakeVariantR8(12.5), [](TCreateLabel& l) { l.SetPrice(12.5); }},
        {10, MakeVariantR8(18.75), [](TCreateLabel& l) { l.SetCost(18.75); }},
        {12, MakeVariantBstr("4607001234562"), [](TCreateLabel& l) { l.SetText(fkBarcode, "4607001234562"); }},
        {13, MakeVariantI4(321), [](TCreateLabel& l) { l.SetItemCode(321); }},
        {14, MakeVariantBstr("Сыр"_cp1251), [](TCreateLabel& l) { l.SetText(fkName, std::string("Сыр"_cp1251)); }},
        {15, MakeVariantI4(7), [](TCreateLabel& l) { l.SetShelfLife(7); }},
        {16, MakeVariantBstr("31.12.24"), [](TCreateLabel& l) { l.SetText(fkValidityDate, "31.12.24"); }},
        {19, MakeVariantR8(0.05), [](TCreateLabel& l) { l.SetTare(0.05); }},
        {20, MakeVariantI4(5), [](TCreateLabel& l) { l.SetLabelNumber(5); }},
        {21, MakeVariantI4(6), [](TCreateLabel& l) { l.SetScaleNumber(6); }},
        {22, MakeVariantR8(2.5), [](TCreateLabel& l) { l.SetEquivalent(2.5); }},
        {23, MakeVariantBstr("РСТ"_cp1251), [](TCreateLabel& l) { l.SetText(fkRostest, std::string("РСТ"_cp1251)); }},
        {24, MakeVariantBstr("Акция"_cp1251),
         [](TCreateLabel& l) { l.SetText(fkStringMessage, std::string("Акция"_cp1251)); }},
        {25, MakeVariantBstr("Лавка"_cp1251),
         [](TCreateLabel& l) { l.SetText(fkShopName, std::string("Лавка"_cp1251)); }},
        {39, MakeVariantI4(8), [](TCreateLabel& l) { l.SetOperator(8); }},
        {40, MakeVariantDate(date), [&](TCreateLabel& l) { l.SetDate(date); }},
        {41, MakeVariantDate(date), [&](TCreateLabel& l) { l.SetTime(date); }},
    };

    // The reference label is only drawn, never printed, and its constructor argument answers with
    // an empty list.
    TCreateLabel direct([] { return std::vector<std::string>{}; });
    ASSERT_EQ(direct.LoadLabel(lpr), 0);
    ASSERT_EQ(Method(dispatch, 2, {MakeVariantBstr(lpr)}), 0);
    // Both labels have loaded the same file before the puts start and receive the values in the
    // same order. Call frees each variant's string, so the list is used up afterwards.
    for (auto& p : puts) {
        Put(dispatch, p.id, p.value);
        p.direct(direct);
    }
    ASSERT_EQ(direct.CreateImage(), 0);
    // Ids 3 and 4 are CreateImage and PrintImage; the log is emptied between them so that exactly
    // one label is expected.
    ASSERT_EQ(Method(dispatch, 3), 0);
    emu.ClearLog();
    ASSERT_EQ(Method(dispatch, 4), 0);
    const auto printed = emu.Labels();
    ASSERT_EQ(printed.size(), 1u);
    // A reference into direct, which must not be drawn again while the comparisons below use it.
    const TMonoImage& expected = direct.MonoImage();
    // Must hold before the loops, which read rows of the printed label up to the expected height.
    ASSERT_EQ(printed[0].height, expected.height);
    // Differences are counted and checked once, so a mismatch gives one message with its size
    // instead of one for each dot.
    int differing = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) differing += printed[0].Dot(x, y) != expected.Dot(x, y);
    EXPECT_EQ(differing, 0);

    // And the label is not the one of the defaults: the puts changed what was printed.
    TCreateLabel defaults([] { return std::vector<std::string>{}; });
    // The same template without any puts. If the puts had no effect on either side, the dot
    // comparison above would pass all the same, and this one catches that.
    ASSERT_EQ(defaults.LoadLabel(lpr), 0);
    ASSERT_EQ(defaults.CreateImage(), 0);
    EXPECT_NE(defaults.MonoImage().bits, expected.bits);
}

// The register tool writes the control's registration from the library and removes it again.
TEST_F(ControlTest, RegisterToolWritesAndRemovesTheRegistration) {
    // Runs the tool in this process. The arguments are taken by value because argv points into
    // their text, which must stay alive and writable during the call.
    auto tool = [](std::vector<std::string> args) {
        args.insert(args.begin(), "scale-regsvr");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        std::ostringstream out, err;
        return RunRegisterServerTool(static_cast<int>(argv.size()), argv.data(), out, err);
    };
    const std::string classKey = "\\CLSID\\" + GuidToString(CLSID_CreateLabel);
    CLSID clsid;
    IDispatch* other = nullptr;

    // SetUp has already registered the library, so there is something to remove.
    ASSERT_EQ(tool({"-u", "-s", EtikonLibrary()}), 0);
    EXPECT_NE(CLSIDFromProgID(kCreateLabelProgId, &clsid), S_OK);
    EXPECT_FALSE(RegGetString(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32").has_value());
    EXPECT_FALSE(RegGetString(HKEY_CLASSES_ROOT, "\\TypeLib\\" + GuidToString(LIBID_Etikon) + "\\1.0").has_value());
    // The library is still loaded in this process, yet creation fails: the class is found through
    // the registry and not through loaded modules.
    EXPECT_EQ(EtikonTestHostCreate(IID_IDispatch, reinterpret_cast<void**>(&other)), REGDB_E_CLASSNOTREG);

    ASSERT_EQ(tool({"-s", EtikonLibrary()}), 0);
    ASSERT_EQ(CLSIDFromProgID(kCreateLabelProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_CreateLabel);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, classKey + "\\Control"));
    // The class refers to its type library by id, and the same id has to lead to the \TypeLib
    // entry checked next.
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, classKey + "\\TypeLib"), GuidToString(LIBID_Etikon));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "\\TypeLib\\" + GuidToString(LIBID_Etikon) + "\\1.0"), "Etikon");
    ASSERT_EQ(EtikonTestHostCreate(IID_IDispatch, reinterpret_cast<void**>(&other)), S_OK);
    // Id 1 is Feed: the restored registration leads to an object that works, not merely to
    // matching keys.
    EXPECT_EQ(Method(other, 1), 0);
    // Released here because TearDown knows only the fixture's own object and unloads the library
    // after it.
    other->Release();
}

}  // namespace
