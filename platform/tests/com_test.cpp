// The COM-like layer: binary layout, BSTR, GUIDs, variant conversions, OLE dates, and a
// real in-process server (libComTestServer.so) created by class id and called through
// its vtable and through Invoke.
#include "platform/com.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/comserver.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "testroot.h"

using namespace platform;
using namespace comtest;

namespace {

// ---------------------------------------------------------------------------------------
// Layout

TEST(ComLayout, StructuresHaveComsMemoryLayout) {
    EXPECT_EQ(sizeof(GUID), 16u);
    EXPECT_EQ(sizeof(VARIANT), 24u);
    // The type tag sits at 0 and the value at 8, whatever its type, so 8-byte members stay
    // aligned. The record form needs two pointers, at 8 and 16, which makes the whole 24 bytes.
    EXPECT_EQ(offsetof(VARIANT, vt), 0u);
    EXPECT_EQ(offsetof(VARIANT, lVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, dblVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, bstrVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, record.pRecInfo), 16u);
    // Two 8-byte pointers followed by two 4-byte counts: 8 + 8 + 4 + 4 = 24. These numbers hold
    // for a 64-bit build.
    EXPECT_EQ(sizeof(DISPPARAMS), 24u);
    EXPECT_EQ(offsetof(DISPPARAMS, rgdispidNamedArgs), 8u);
    EXPECT_EQ(offsetof(DISPPARAMS, cArgs), 16u);
    EXPECT_EQ(offsetof(DISPPARAMS, cNamedArgs), 20u);
    // The three strings take 8 to 31, the help context sits at 32, two pointers follow at 40 and
    // 48, and the 4-byte scode at 56 is padded up to 64.
    EXPECT_EQ(sizeof(EXCEPINFO), 64u);
    EXPECT_EQ(offsetof(EXCEPINFO, bstrSource), 8u);
    EXPECT_EQ(offsetof(EXCEPINFO, dwHelpContext), 32u);
    EXPECT_EQ(offsetof(EXCEPINFO, scode), 56u);
    EXPECT_EQ(sizeof(VARIANT_BOOL), 2u);
    // True has all 16 bits set, which is why the conversion tests below expect -1 and not 1 when a
    // BOOL becomes a number or a text.
    EXPECT_EQ(VARIANT_TRUE, -1);
    EXPECT_EQ(sizeof(TYPEDESC), 16u);
    EXPECT_EQ(sizeof(ELEMDESC), 32u);
    EXPECT_EQ(offsetof(ELEMDESC, paramdesc.wParamFlags), 24u);
    // The 32-byte result description starts at 48 and ends at 80; the flags word after it is
    // padded to 88. A shifted field here would make a reader of the description pick up the wrong
    // slot or type.
    EXPECT_EQ(sizeof(FUNCDESC), 88u);
    EXPECT_EQ(offsetof(FUNCDESC, funckind), 24u);
    EXPECT_EQ(offsetof(FUNCDESC, oVft), 40u);
    EXPECT_EQ(offsetof(FUNCDESC, elemdescFunc), 48u);
    EXPECT_EQ(sizeof(TYPEATTR), 96u);
    EXPECT_EQ(offsetof(TYPEATTR, typekind), 44u);
    EXPECT_EQ(offsetof(TYPEATTR, cFuncs), 48u);
    EXPECT_EQ(offsetof(TYPEATTR, tdescAlias), 64u);
}

// Comparing through GuidToString checks the constants and the formatter together: braces, dashes
// and leading zeros must all be right for the texts to match.
TEST(ComLayout, WellKnownInterfaceIds) {
    EXPECT_EQ(GuidToString(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
    EXPECT_EQ(GuidToString(IID_IDispatch), "{00020400-0000-0000-C000-000000000046}");
    EXPECT_EQ(GuidToString(IID_IClassFactory), "{00000001-0000-0000-C000-000000000046}");
}

// ---------------------------------------------------------------------------------------
// BSTR

TEST(ComBstr, CountPrefixTerminatorAndEmbeddedNul) {
    // The literal has a NUL in the middle, so its length cannot be found by scanning; the count 5
    // has to be passed.
    const char16_t text[] = u"ab\0cd";
    BSTR b = SysAllocStringLen(text, 5);
    ASSERT_NE(b, nullptr);
    std::uint32_t prefix = 0;
    // The count lives in the four bytes just before the pointer. It is copied out with memcpy
    // rather than read through a cast pointer, and it counts bytes: 5 characters of 2 bytes give
    // 10.
    std::memcpy(&prefix, reinterpret_cast<const char*>(b) - 4, 4);
    EXPECT_EQ(prefix, 10u);
    EXPECT_EQ(SysStringLen(b), 5u);
    EXPECT_EQ(SysStringByteLen(b), 10u);
    EXPECT_EQ(b[2], u'\0');
    EXPECT_EQ(b[4], u'd');
    EXPECT_EQ(b[5], u'\0');   // terminated after the counted characters
    SysFreeString(b);

    // Without an explicit length the text is measured up to its terminator; the four Cyrillic
    // letters are one UTF-16 unit each.
    BSTR c = SysAllocString(u"Весы");
    EXPECT_EQ(SysStringLen(c), 4u);
    SysFreeString(c);
    // A null source with a count still allocates a string of that length, for a caller that fills
    // it in later.
    BSTR zeros = SysAllocStringLen(nullptr, 3);
    EXPECT_EQ(SysStringLen(zeros), 3u);
    EXPECT_EQ(zeros[0], u'\0');
    SysFreeString(zeros);

    // A null BSTR stands for the empty string: its length is 0 and freeing it does nothing, so
    // callers need no null check. Allocating from a null text gives null again.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
}

// Bytes 1 to 255 go to UTF-16 and back unchanged. Zero is left out, so byte c lands at index c -
// 1: 0xC0 is found at index 191.
TEST(ComBstr, Cp1251RoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    BSTR b = BstrFromCp1251(all);
    EXPECT_EQ(SysStringLen(b), 255u);
    EXPECT_EQ(b[0xC0 - 1], u'А');
    EXPECT_EQ(b[0xB9 - 1], u'№');
    EXPECT_EQ(Cp1251FromBstr(b), all);
    SysFreeString(b);

    // Going to the code page can lose information: a character it does not have becomes a question
    // mark. A null string gives an empty text.
    BSTR foreign = SysAllocString(u"a\u4E2Db");
    EXPECT_EQ(Cp1251FromBstr(foreign), "a?b");
    SysFreeString(foreign);
    EXPECT_EQ(Cp1251FromBstr(nullptr), "");
}

// ---------------------------------------------------------------------------------------
// GUIDs

TEST(ComGuid, ParsesAndFormats) {
    // The first three parts are given as numbers and the last eight as single bytes in the order
    // they are printed, so 0x90, 0xB6 form the fourth group and the other six the fifth.
    const GUID label = MakeGuid(0x03CA02ED, 0x6A7E, 0x4FD9, 0x90, 0xB6, 0xD8, 0x48, 0x0B, 0x61, 0xE1, 0x3A);
    // Parsing accepts either letter case, while formatting gives upper case. Text that went
    // through both may therefore differ from the input although the GUID is equal.
    const char* forms[] = {"{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}", "{03ca02ed-6a7e-4fd9-90b6-d8480b61e13a}"};
    for (const char* f : forms) {
        std::optional<GUID> g = GuidFromString(f);
        ASSERT_TRUE(g) << f;
        EXPECT_EQ(*g, label);
    }
    EXPECT_EQ(GuidToString(label), "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}");

    // Each entry breaks one rule of the format, so a failure names the check that was lost. The
    // entry with the misplaced dash has the right total length, which a length check alone would
    // let through.
    const char* bad[] = {
        "03CA02ED-6A7E-4FD9-90B6-D8480B61E13A",      // no braces
        "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13}",     // short
        "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13AB}",   // long
        "{03CA02ED+6A7E-4FD9-90B6-D8480B61E13A}",    // separator
        "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13G}",    // not hex
        "{03CA02ED-6A7E-4FD9-90B-6D8480B61E13A}",    // dash out of place
        "",
    };
    for (const char* b : bad) EXPECT_FALSE(GuidFromString(b)) << b;

    // The same parser seen through an HRESULT: malformed and null text both report
    // CO_E_CLASSSTRING instead of an empty optional.
    CLSID id{};
    EXPECT_EQ(CLSIDFromString(u"{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}", &id), S_OK);
    EXPECT_EQ(id, label);
    EXPECT_EQ(CLSIDFromString(u"{03CA02ED}", &id), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString(nullptr, &id), CO_E_CLASSSTRING);
}

// ---------------------------------------------------------------------------------------
// Variants

VARIANT Text(const char* cp1251) { return MakeVariantBstr(cp1251); }
VARIANT I2(SHORT v) {
    VARIANT r;
    VariantInit(&r);
    r.vt = VT_I2;
    r.iVal = v;
    return r;
}

// One row of the conversion table. For a VT_BSTR target the text column is compared, for other
// targets the number; on an expected failure neither is looked at. The source may own a string,
// which the loop frees.
struct Conversion {
    const char* what;
    VARIANT from;
    VARTYPE to;
    HRESULT hr;
    double number;      // expected value for numeric results
    const char* text;   // expected text for VT_BSTR results
};

TEST(ComVariant, ChangeTypeBetweenTheSystemsTypes) {
    // The limits behind the rows: 3e9 is above the 32-bit maximum 2147483647, and 40000 above the
    // 16-bit maximum 32767. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    // Fifteen digits hide the binary error of 0.1 + 0.2. A date counts days, so 06:00 on day 36526
    // is 36526.25.
    Conversion cases[] = {
        {"I4 to R8", MakeVariantI4(7), VT_R8, S_OK, 7, nullptr},
        {"R8 half to even down", MakeVariantR8(2.5), VT_I4, S_OK, 2, nullptr},
        {"R8 half to even up", MakeVariantR8(3.5), VT_I4, S_OK, 4, nullptr},
        {"R8 negative half", MakeVariantR8(-2.5), VT_I4, S_OK, -2, nullptr},
        {"R8 above I4", MakeVariantR8(3e9), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
        {"I4 above I2", MakeVariantI4(40000), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
        {"I2 to I4", I2(-5), VT_I4, S_OK, -5, nullptr},
        {"R8 to R4", MakeVariantR8(0.5), VT_R4, S_OK, 0.5, nullptr},
        {"R8 above R4", MakeVariantR8(1e300), VT_R4, DISP_E_OVERFLOW, 0, nullptr},
        {"text to R8", Text("12.5"), VT_R8, S_OK, 12.5, nullptr},
        {"text with spaces to I4", Text(" 42 "), VT_I4, S_OK, 42, nullptr},
        {"text not a number", Text("abc"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"text with a comma", Text("1,5"), VT_R8, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"empty text", Text(""), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"BOOL true to I4", MakeVariantBool(true), VT_I4, S_OK, -1, nullptr},
        {"I4 5 to BOOL", MakeVariantI4(5), VT_BOOL, S_OK, -1, nullptr},
        {"I4 0 to BOOL", MakeVariantI4(0), VT_BOOL, S_OK, 0, nullptr},
        {"text True to BOOL", Text("True"), VT_BOOL, S_OK, -1, nullptr},
        {"text false to BOOL", Text("false"), VT_BOOL, S_OK, 0, nullptr},
        {"EMPTY to I4", VARIANT{}, VT_I4, S_OK, 0, nullptr},
        {"DATE to R8", MakeVariantDate(45000.25), VT_R8, S_OK, 45000.25, nullptr},
        {"text date to DATE", Text("2000-01-01 06:00:00"), VT_DATE, S_OK, 36526.25, nullptr},
        {"text date without time", Text("1899-12-31"), VT_DATE, S_OK, 1, nullptr},
        {"text 29 Feb of a common year", Text("2023-02-29"), VT_DATE, DISP_E_TYPEMISMATCH, 0, nullptr},
        {"R8 far beyond dates", MakeVariantR8(1e9), VT_DATE, DISP_E_OVERFLOW, 0, nullptr},
        {"I4 to text", MakeVariantI4(-17), VT_BSTR, S_OK, 0, "-17"},
        {"R8 to text", MakeVariantR8(1.5), VT_BSTR, S_OK, 0, "1.5"},
        {"R8 to text, 15 digits", MakeVariantR8(0.1 + 0.2), VT_BSTR, S_OK, 0, "0.3"},
        {"BOOL to text", MakeVariantBool(true), VT_BSTR, S_OK, 0, "-1"},
        {"DATE to text", MakeVariantDate(36526.5), VT_BSTR, S_OK, 0, "2000-01-01 12:00:00"},
        {"EMPTY to text", VARIANT{}, VT_BSTR, S_OK, 0, ""},
    };
    // Taken by non-const reference because the source is cleared at the end of each round.
    for (Conversion& c : cases) {
        VARIANT out;
        VariantInit(&out);
        HRESULT hr = VariantChangeType(&out, &c.from, 0, c.to);
        EXPECT_EQ(hr, c.hr) << c.what << ": " << HResultName(hr);
        if (SUCCEEDED(hr)) {
            EXPECT_EQ(out.vt, c.to) << c.what;
            VARIANT r8;
            VariantInit(&r8);
            if (c.to == VT_BSTR) {
                EXPECT_EQ(Cp1251FromBstr(out.bstrVal), c.text) << c.what;
            } else {
                // Numeric results are converted once more to R8, so a single double column serves
                // I4, R4, BOOL and DATE alike. The second conversion has to succeed before the
                // value means anything.
                ASSERT_EQ(VariantChangeType(&r8, &out, 0, VT_R8), S_OK) << c.what;
                EXPECT_DOUBLE_EQ(r8.dblVal, c.number) << c.what;
            }
        } else {
            // The target was empty before the call, so VT_EMPTY here shows that a failure left no
            // partial result behind.
            EXPECT_EQ(out.vt, VT_EMPTY) << c.what << ": a failed conversion leaves the target";
        }
        // Both sides may own a BSTR: the result when the target is text, the source when it was
        // built from text.
        VariantClear(&out);
        VariantClear(&c.from);
    }
}

TEST(ComVariant, AlphaBoolFlagAndInPlaceAndByRef) {
    VARIANT b = MakeVariantBool(false);
    VARIANT t;
    VariantInit(&t);
    // The flag selects the word instead of the number; without it a BOOL becomes text such as
    // "-1", as the table above shows.
    ASSERT_EQ(VariantChangeType(&t, &b, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(Cp1251FromBstr(t.bstrVal), "False");
    // In place: the text is replaced by the number (no leak, no double free under ASan).
    VARIANT n = Text("250");
    // Source and target are the same variant, so the text must be read completely before it is
    // freed and the number stored over it.
    ASSERT_EQ(VariantChangeType(&n, &n, 0, VT_I4), S_OK);
    EXPECT_EQ(n.vt, VT_I4);
    EXPECT_EQ(n.lVal, 250);
    VariantClear(&t);

    // By-reference sources are read through the reference, which stays the caller's.
    LONG value = 9;
    // The string belongs to this test. The variant below holds just the address of the pointer, so
    // the string has to outlive each use of the variant.
    BSTR text = BstrFromCp1251("3.25");
    VARIANT refs[2];
    VariantInit(&refs[0]);
    refs[0].vt = VT_BYREF | VT_I4;
    refs[0].plVal = &value;
    VariantInit(&refs[1]);
    refs[1].vt = VT_BYREF | VT_BSTR;
    refs[1].pbstrVal = &text;
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &refs[0], 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 9.0);
    ASSERT_EQ(VariantChangeType(&out, &refs[1], 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, 3.25);
    // Copying with indirection drops VT_BYREF and duplicates the string. The result owns its text,
    // hence the different pointer and the separate clear.
    ASSERT_EQ(VariantCopyInd(&out, &refs[1]), S_OK);
    EXPECT_EQ(out.vt, VT_BSTR);
    EXPECT_NE(out.bstrVal, text);
    EXPECT_EQ(Cp1251FromBstr(out.bstrVal), "3.25");
    VariantClear(&out);
    // Clearing a by-reference variant must not free what it points at. The next line still reads
    // the text, and the test frees it itself.
    VariantClear(&refs[1]);   // owns nothing
    EXPECT_EQ(Cp1251FromBstr(text), "3.25");
    SysFreeString(text);

    VARIANT unknownType;
    VariantInit(&unknownType);
    unknownType.vt = 0x48;
    // A type tag the layer does not know is refused both when clearing and as a conversion target.
    // The source n holds a valid I4 at this point, so the error can come only from the requested
    // type.
    EXPECT_EQ(VariantClear(&unknownType), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&out, &n, 0, 0x48), DISP_E_BADVARTYPE);
}

// Counts its references, to see what variants do with interfaces.
class CountedUnknown final : public IUnknown {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        // The comma expression first sets the out pointer to null and then returns the error, so a
        // caller never keeps a stale pointer after a refusal.
        if (iid != IID_IUnknown) return *object = nullptr, E_NOINTERFACE;
        *object = this;
        // The pointer handed out carries its own reference, which the receiver has to release.
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs; }
    // The object never deletes itself, since the tests keep it on the stack. The count is there to
    // be compared, and a missing or extra release shows up as a wrong number.
    ULONG Release() override { return --refs; }
    // Starts at 1 for the creator, so a balanced test ends at 1 again, not at 0.
    ULONG refs = 1;
};

TEST(ComVariant, CopyDuplicatesTextsAndCountsReferences) {
    VARIANT text = MakeVariantBstr("Цена"_cp1251);
    VARIANT copy;
    VariantInit(&copy);
    // A text is duplicated: the pointers differ while the contents agree, so clearing one variant
    // cannot invalidate the other.
    ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
    EXPECT_NE(copy.bstrVal, text.bstrVal);
    EXPECT_EQ(Cp1251FromBstr(copy.bstrVal), Cp1251FromBstr(text.bstrVal));

    CountedUnknown unknown;
    VARIANT u;
    VariantInit(&u);
    u.vt = VT_UNKNOWN;
    // Stored without AddRef, so this variant borrows the creator's reference and must not be
    // cleared; doing so would take the count to 0.
    u.punkVal = &unknown;
    // The target still owns the text from the first copy, which has to go before the interface
    // pointer takes its place. The copy takes one reference, from 1 to 2, and clearing gives it
    // back.
    ASSERT_EQ(VariantCopy(&copy, &u), S_OK);   // frees the text copy first
    EXPECT_EQ(unknown.refs, 2u);
    EXPECT_EQ(VariantClear(&copy), S_OK);
    EXPECT_EQ(unknown.refs, 1u);
    EXPECT_EQ(copy.vt, VT_EMPTY);
    VariantClear(&text);
}

TEST(ComPtrTest, HoldsExactlyOneReferenceEach) {
    CountedUnknown object;   // starts with the creator's reference
    {
        // Construction from a raw pointer takes a reference of its own, 1 to 2. The creator's
        // reference stays outside the smart pointers, which is why the block must end at 1.
        ComPtr<IUnknown> a(&object);
        EXPECT_EQ(object.refs, 2u);
        ComPtr<IUnknown> b = a;
        EXPECT_EQ(object.refs, 3u);
        // A move hands the reference over: the count stays at 3 and the source is left empty, so
        // its destructor releases nothing.
        ComPtr<IUnknown> c = std::move(b);
        EXPECT_EQ(object.refs, 3u);
        EXPECT_FALSE(b);
        a = c;   // the same object assigned: one reference released, one taken
        EXPECT_EQ(object.refs, 3u);
        c.Reset();
        EXPECT_EQ(object.refs, 2u);
        ComPtr<IUnknown> d;
        // A query through As stores a counted pointer in d, giving 3 with the creator and a; c was
        // reset just before.
        EXPECT_EQ(a.As(IID_IUnknown, &d), S_OK);
        EXPECT_EQ(object.refs, 3u);
        EXPECT_EQ(a.As(IID_IDispatch, &d), E_NOINTERFACE);   // Put released d's reference first
        EXPECT_EQ(object.refs, 2u);
        EXPECT_FALSE(d);
        // Detach gives up the pointer without releasing it, and Attach takes it over without
        // counting it. Building e from raw in the ordinary way would add a reference that nobody
        // gives back.
        IUnknown* raw = a.Detach();
        EXPECT_EQ(object.refs, 2u);
        ComPtr<IUnknown> e = ComPtr<IUnknown>::Attach(raw);
        EXPECT_EQ(object.refs, 2u);
    }
    EXPECT_EQ(object.refs, 1u);
}

// ---------------------------------------------------------------------------------------
// OLE dates

TEST(ComOleDate, DaysSince1899_12_30) {
    // Each row is checked in both directions. 1 March 1900 is 2 + 31 + 28 = 61. Before the epoch
    // the whole part counts days back while the fraction still counts hours forward: 29 December
    // 06:00 is day -1 and a quarter, written -1.25 and not -0.75.
    const struct {
        DateParts parts;
        DATE date;
    } cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 12, 0, 0, 0}, 1.5},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0},   // 1900 is no leap year
        {{2000, 1, 1, 6, 0, 0, 0}, 36526.25},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25},   // before the epoch the time still counts forward
        {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(OleDateFromParts(c.parts), c.date) << c.date;
        // The way back has to give the same calendar fields; the comparison goes down to the
        // minute.
        DateParts back = OleDateToParts(c.date);
        EXPECT_EQ(back.year, c.parts.year) << c.date;
        EXPECT_EQ(back.month, c.parts.month) << c.date;
        EXPECT_EQ(back.day, c.parts.day) << c.date;
        EXPECT_EQ(back.hour, c.parts.hour) << c.date;
        EXPECT_EQ(back.minute, c.parts.minute) << c.date;
    }
    // A time a hair before midnight rounds to the next day, not to hour 24.
    DateParts late = OleDateToParts(2.0 - 1e-10);
    // 1e-10 of a day is 8.64 microseconds, so the time rounds up to midnight. The carry has to run
    // on through the date: 31 December 1899 becomes 1 January 1900.
    EXPECT_EQ(late.day, 1);
    EXPECT_EQ(late.month, 1);
    EXPECT_EQ(late.hour, 0);
}

// ---------------------------------------------------------------------------------------
// A real server

using ComServer = RegisteredServerTest;

// Calls through the vtable by slot number, as a C host does: the slots are COM's order.
using InvokeSlot = HRESULT (*)(void* self, DISPID, const IID*, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*);
using AddRefSlot = ULONG (*)(void* self);
using AddSlot = HRESULT (*)(void* self, LONG, LONG, LONG*);

// The body registers nothing itself: the keys are there when it starts. It checks what was
// written, resolves the class by name, then unregisters and checks that nothing is left to create
// from.
TEST_F(ComServer, RegistrationIsInTheRegistry) {
    const std::string cls = "CLSID\\" + GuidToString(CLSID_TestControl);
    std::optional<std::string> path = RegGetString(HKEY_CLASSES_ROOT, cls + "\\InprocServer32");
    ASSERT_TRUE(path);
    // The registered path must be the file of the library that is loaded, since creation by class
    // id finds the server through this value.
    EXPECT_EQ(*path, GetModuleFileName(server_));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, cls + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, cls + "\\ProgID"), kProgId);
    EXPECT_TRUE(RegKeyExists(HKEY_CLASSES_ROOT, cls + "\\Control"));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, std::string(kProgId) + "\\CLSID"), GuidToString(CLSID_TestControl));
    EXPECT_EQ(RegGetString(HKEY_CLASSES_ROOT, "TypeLib\\" + GuidToString(LIBID_TestServer) + "\\1.0"),
              "PlatformTest");

    CLSID byName{};
    // The name is resolved through its own CLSID key, checked above. A name without such a key
    // gives CO_E_CLASSSTRING.
    EXPECT_EQ(CLSIDFromProgID(kProgId, &byName), S_OK);
    EXPECT_EQ(byName, CLSID_TestControl);
    EXPECT_EQ(CLSIDFromProgID("PlatformTest.Nothing", &byName), CO_E_CLASSSTRING);

    // Removal has to take the class, the program name and the type library together. Creation then
    // fails with REGDB_E_CLASSNOTREG even though the library itself was loaded for this test.
    ASSERT_EQ(CallExport("DllUnregisterServer"), S_OK);
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, cls));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, kProgId));
    EXPECT_FALSE(RegKeyExists(HKEY_CLASSES_ROOT, "TypeLib\\" + GuidToString(LIBID_TestServer)));
    IUnknown* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
}

TEST_F(ComServer, CreateByClassIdAndCallThroughTheVtable) {
    ITestControl2* control = nullptr;
    // Asks directly for the most derived interface. The one reference this returns is released on
    // the last line of the test, which expects the count to reach 0.
    ASSERT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_INPROC_SERVER, IID_ITestControl2,
                               reinterpret_cast<void**>(&control)),
              S_OK)
        << ComLastError();
    ASSERT_NE(control, nullptr);

    // Every interface of the chain, IDispatch and IUnknown are the same object.
    const IID same[] = {IID_IUnknown, IID_IDispatch, IID_ITestControl, IID_ITestControl2};
    // One pointer serves the whole chain, so p can be compared with control directly. Each
    // successful query adds a reference, and it is released at once to keep the count at 1.
    for (const IID& iid : same) {
        void* p = nullptr;
        ASSERT_EQ(control->QueryInterface(iid, &p), S_OK) << GuidToString(iid);
        EXPECT_EQ(p, static_cast<void*>(control)) << GuidToString(iid);
        control->Release();
    }
    // The non-null start value proves that the refused query writes null instead of leaving the
    // variable alone. A null out pointer is reported as E_POINTER.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(control->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // By slot: 0-2 IUnknown, 3-6 IDispatch, 7 on the interface's own members in order.
    void** vtable = *reinterpret_cast<void***>(control);
    // The first word of the object points at its table of functions. Slot 1 is AddRef, and its
    // answer of 2 shows that exactly one reference was held before.
    EXPECT_EQ(reinterpret_cast<AddRefSlot>(vtable[1])(control), 2u);
    control->Release();
    LONG sum = 0;
    // Slots 0 to 2 and 3 to 6 are taken by the two base interfaces, so 7 is the first member of
    // ITestControl. The object is passed explicitly as the first argument. Reordering the
    // interface's members would break this call.
    EXPECT_EQ(reinterpret_cast<AddSlot>(vtable[7])(control, 40, 2, &sum), S_OK);
    EXPECT_EQ(sum, 42);
    // Arguments travel last first, so args[0] is b and args[1] is a. The sum is the same either
    // way; the call errors test is the one that depends on the order.
    VARIANT args[2] = {MakeVariantI4(5), MakeVariantI4(-8)};   // reversed: Add(-8, 5)
    DISPPARAMS params{args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    // Slot 6 is Invoke, the last of IDispatch. The null pointers for the exception and the
    // argument index must be accepted.
    EXPECT_EQ(reinterpret_cast<InvokeSlot>(vtable[6])(control, kIdAdd, &IID_NULL, 0, DISPATCH_METHOD, &params,
                                                       &result, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, -3);

    // Typed calls of every member kind.
    BSTR in = BstrFromCp1251("Сыр"_cp1251);
    // The string is freed right after the put, yet the get below still returns the text, so the
    // control has to keep a copy of its own. The string the get returns belongs to the caller.
    EXPECT_EQ(control->put_Text(in), S_OK);
    SysFreeString(in);
    BSTR out = nullptr;
    EXPECT_EQ(control->get_Text(&out), S_OK);
    EXPECT_EQ(Cp1251FromBstr(out), "Сыр"_cp1251);
    SysFreeString(out);
    LONG a = 1, b = 2;
    DOUBLE c = 3;
    BSTR s = BstrFromCp1251("x");
    VARIANT_BOOL ok = 0;
    // Each argument is read and written back: a grows by one, b doubles, c is halved and s gets an
    // exclamation mark. The caller frees whatever string s holds after the call.
    EXPECT_EQ(control->Split(&a, &b, &c, &s, &ok), S_OK);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 1.5);
    EXPECT_EQ(Cp1251FromBstr(s), "x!");
    EXPECT_EQ(ok, VARIANT_TRUE);
    SysFreeString(s);
    LONG locks = 0;
    EXPECT_EQ(control->get_Locks(&locks), S_OK);
    EXPECT_GE(locks, 1);

    // Reaching 0 shows that each reference taken above was given back; a leak in any of the
    // earlier steps would show here.
    EXPECT_EQ(control->Release(), 0u);
}

// One Invoke with natural-order arguments.
struct Call {
    HRESULT hr;
    // Owned by the caller, who clears it when it can hold a string.
    VARIANT result;
    // The strings in it are the caller's to free. It starts zeroed, so they are null if the call
    // reports no exception.
    EXCEPINFO exception;
    // Stays at 99 unless the call writes it, which tells "not reported" apart from index 0.
    UINT argError;
};

// Turns natural-order arguments into the reversed array that DISPPARAMS wants and runs one call.
// The variants are copied shallowly and the helper clears them, so an argument that owns a string
// is used up: the caller must neither clear nor pass it again.
Call Invoke(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    // Compared for equality rather than tested as a bit. A put has to name its value argument with
    // DISPID_PROPERTYPUT; methods and gets, also combined, send no named argument.
    bool isPut = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), isPut ? &put : nullptr, static_cast<UINT>(reversed.size()), isPut ? 1u : 0u};
    Call c{};
    VariantInit(&c.result);
    c.argError = 99;
    c.hr = d->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &c.result, &c.exception, &c.argError);
    // Clears args and not reversed, since both hold the same string pointers and a second clear
    // would free them twice. By-reference arguments stay with the caller.
    for (VARIANT& v : args) VariantClear(&v);
    return c;
}

class ComDispatch : public RegisteredServerTest {
protected:
    // The base set-up goes first, because creation by class id needs the registered server. A
    // fatal failure here makes the test framework skip the test body.
    void SetUp() override {
        RegisteredServerTest::SetUp();
        ASSERT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(&dispatch_)),
                  S_OK)
            << ComLastError();
    }
    void TearDown() override {
        // The object is released before the base fixture is torn down, so no call goes into the
        // server after that. The pointer is null when creation failed.
        if (dispatch_) dispatch_->Release();
        RegisteredServerTest::TearDown();
    }
    IDispatch* dispatch_ = nullptr;
};

TEST_F(ComDispatch, PropertiesRoundTripWithConversions) {
    // The put value may have another type than the property: the get must return the property's
    // own type. I4 3 comes back as R8 3, I4 1 as the BOOL -1, and I4 12 as the text "12".
    const struct {
        DISPID id;
        VARIANT put;
        VARTYPE resultType;
        double number;
        const char* text;
    } cases[] = {
        {kIdValue, MakeVariantR8(1.25), VT_R8, 1.25, nullptr},
        {kIdValue, MakeVariantI4(3), VT_R8, 3, nullptr},              // converted to the put's type
        {kIdValue, MakeVariantBstr("0.5"), VT_R8, 0.5, nullptr},
        {kIdFlag, MakeVariantBool(true), VT_BOOL, -1, nullptr},
        {kIdFlag, MakeVariantI4(1), VT_BOOL, -1, nullptr},            // any non-zero is true
        {kIdStamp, MakeVariantDate(45000.5), VT_DATE, 45000.5, nullptr},
        {kIdText, MakeVariantBstr("Молоко 3,2%"_cp1251), VT_BSTR, 0, "Молоко 3,2%"_cp1251.data()},
        {kIdText, MakeVariantI4(12), VT_BSTR, 0, "12"},
    };
    for (const auto& c : cases) {
        // The put consumes the row's variant, including its string, so a row can be used for one
        // call only.
        Call put = Invoke(dispatch_, c.id, DISPATCH_PROPERTYPUT, {c.put});
        ASSERT_EQ(put.hr, S_OK) << c.id << " " << HResultName(put.hr);
        Call get = Invoke(dispatch_, c.id, DISPATCH_PROPERTYGET, {});
        ASSERT_EQ(get.hr, S_OK) << c.id;
        EXPECT_EQ(get.result.vt, c.resultType) << c.id;
        if (c.resultType == VT_BSTR) EXPECT_EQ(Cp1251FromBstr(get.result.bstrVal), c.text);
        else if (c.resultType == VT_BOOL) EXPECT_EQ(get.result.boolVal, c.number);
        else EXPECT_EQ(get.result.dblVal, c.number);
        VariantClear(&get.result);
    }
    // Script hosts ask for "method or get": a get answers.
    Call either = Invoke(dispatch_, kIdValue, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {});
    EXPECT_EQ(either.hr, S_OK);
}

TEST_F(ComDispatch, ByReferenceArgumentsComeBack) {
    LONG a = 10, b = 7;
    DOUBLE c = 5;
    BSTR s = BstrFromCp1251("Вес"_cp1251);
    VARIANT args[4];
    for (VARIANT& v : args) VariantInit(&v);
    // The variants hold addresses of the locals above, so the results appear in a, b, c and s
    // themselves and not in the variants.
    args[0].vt = VT_BYREF | VT_I4, args[0].plVal = &a;
    args[1].vt = VT_BYREF | VT_I4, args[1].plVal = &b;
    args[2].vt = VT_BYREF | VT_R8, args[2].pdblVal = &c;
    args[3].vt = VT_BYREF | VT_BSTR, args[3].pbstrVal = &s;
    Call call = Invoke(dispatch_, kIdSplit, DISPATCH_METHOD, {args[0], args[1], args[2], args[3]});
    ASSERT_EQ(call.hr, S_OK);
    EXPECT_EQ(call.result.vt, VT_BOOL);
    EXPECT_EQ(call.result.boolVal, VARIANT_TRUE);
    // The same arithmetic as in the direct call through the vtable: 10 + 1, 7 * 2 and 5 / 2. The
    // method's own return value comes back separately, as a VT_BOOL result.
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 14);
    EXPECT_EQ(c, 2.5);
    EXPECT_EQ(Cp1251FromBstr(s), "Вес!"_cp1251);
    // The call helper cleared the by-reference variant without touching the string, so it is freed
    // here, once.
    SysFreeString(s);
}

TEST_F(ComDispatch, CallErrors) {
    // 99 in the last column means the call must not report an argument. Indexes count in the
    // reversed array: with four arguments the first is rgvarg[3], so the plain number given for
    // the first reference is reported as 3.
    const struct {
        const char* what;
        DISPID id;
        WORD flags;
        std::vector<VARIANT> args;
        HRESULT hr;
        UINT argError;
    } cases[] = {
        {"unknown id", 77, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 99},
        {"get of a method", kIdAdd, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND, 99},
        {"put of a method", kIdAdd, DISPATCH_PROPERTYPUT, {MakeVariantI4(1)}, DISP_E_MEMBERNOTFOUND, 99},
        {"too few", kIdAdd, DISPATCH_METHOD, {MakeVariantI4(1)}, DISP_E_BADPARAMCOUNT, 99},
        {"too many", kIdAdd, DISPATCH_METHOD, {MakeVariantI4(1), MakeVariantI4(2), MakeVariantI4(3)},
         DISP_E_BADPARAMCOUNT, 99},
        // The second argument is rgvarg[0].
        {"text for a number", kIdAdd, DISPATCH_METHOD, {MakeVariantI4(1), MakeVariantBstr("x")},
         DISP_E_TYPEMISMATCH, 0},
        {"number for a reference", kIdSplit, DISPATCH_METHOD,
         {MakeVariantI4(1), MakeVariantI4(2), MakeVariantI4(3), MakeVariantI4(4)}, DISP_E_TYPEMISMATCH, 3},
    };
    for (const auto& c : cases) {
        Call call = Invoke(dispatch_, c.id, c.flags, c.args);
        EXPECT_EQ(call.hr, c.hr) << c.what << ": " << HResultName(call.hr);
        EXPECT_EQ(call.argError, c.argError) << c.what;
        // A refused call leaves the result empty, so a caller that looks at the result anyway
        // finds no value.
        EXPECT_EQ(call.result.vt, VT_EMPTY) << c.what;
    }

    // A named argument other than a put's value is refused.
    VARIANT arg = MakeVariantI4(1);
    // One named argument on a plain method call. The id 5 is not DISPID_PROPERTYPUT, the one name
    // a put uses for its value.
    DISPID named = 5;
    DISPPARAMS params{&arg, &named, 1, 1};
    EXPECT_EQ(dispatch_->Invoke(kIdAdd, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    // The reserved interface id has to be IID_NULL. The parameters still carry the named argument,
    // so this error shows that the id is looked at first.
    EXPECT_EQ(dispatch_->Invoke(kIdFire, IID_IDispatch, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
}

TEST_F(ComDispatch, MemberFailuresAreExceptions) {
    // A failing member returns DISP_E_EXCEPTION, and its own code moves to scode with a text
    // beside it. E_INVALIDARG is 0x80070057, whose low word 0x57 is the 87 in the expected text. A
    // C++ exception must not cross the interface: it arrives as E_FAIL with its message.
    const struct {
        DISPID id;
        std::vector<VARIANT> args;
        SCODE scode;
        std::string description;
    } cases[] = {
        {kIdFail, {MakeVariantI4(E_INVALIDARG)}, E_INVALIDARG, std::string("Отказ "_cp1251) + "87"},
        {kIdThrow, {}, E_FAIL, "boom"},
    };
    for (const auto& c : cases) {
        Call call = Invoke(dispatch_, c.id, DISPATCH_METHOD, c.args);
        EXPECT_EQ(call.hr, DISP_E_EXCEPTION);
        EXPECT_EQ(call.exception.scode, c.scode);
        EXPECT_EQ(Cp1251FromBstr(call.exception.bstrDescription), c.description);
        EXPECT_EQ(call.result.vt, VT_EMPTY);
        // Both strings were allocated for the caller, whatever the outcome of the checks above.
        SysFreeString(call.exception.bstrSource);
        SysFreeString(call.exception.bstrDescription);
    }
    // A failure code that is a success (S_FALSE) is no exception.
    Call soft = Invoke(dispatch_, kIdFail, DISPATCH_METHOD, {MakeVariantI4(S_FALSE)});
    // Success codes other than S_OK pass through unchanged, so callers have to test with SUCCEEDED
    // and not compare with S_OK.
    EXPECT_EQ(soft.hr, S_FALSE);
}

TEST_F(ComDispatch, NamesResolveToIds) {
    const struct {
        const char16_t* name;
        HRESULT hr;
        DISPID id;
    } cases[] = {
        {u"Add", S_OK, kIdAdd},
        {u"text", S_OK, kIdText},
        {u"STAMP", S_OK, kIdStamp},
        {u"Nothing", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const auto& c : cases) {
        // LPOLESTR points to writable characters, so the literal is copied into a string that can
        // supply such a pointer.
        std::u16string name(c.name);
        LPOLESTR names[] = {name.data()};
        // A start value that matches no row: an unknown name has to overwrite it with
        // DISPID_UNKNOWN, not merely return an error.
        DISPID id = 12345;
        EXPECT_EQ(dispatch_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), c.hr);
        EXPECT_EQ(id, c.id);
    }
}

// The type information of the test control: ITestControl2 with its one member, derived from
// ITestControl with its thirteen, each member with its id, kind, argument and result types
// and names, names resolving through the chain, and calls through the description.
TEST_F(ComDispatch, TypeInformationDescribesTheInterfaceChain) {
    // The start value 7 shows that the count is really written. One description means that index 0
    // is the valid one; index 1 is refused and its out pointer set to null.
    UINT count = 7;
    EXPECT_EQ(dispatch_->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    ITypeInfo* none = reinterpret_cast<ITypeInfo*>(1);
    EXPECT_EQ(dispatch_->GetTypeInfo(1, 0, &none), DISP_E_BADINDEX);
    EXPECT_EQ(none, nullptr);
    ComPtr<ITypeInfo> derived;
    ASSERT_EQ(dispatch_->GetTypeInfo(0, 0, derived.Put()), S_OK);

    TYPEATTR* attr = nullptr;
    // The attributes are lent by the type information and go back to the same object through
    // ReleaseTypeAttr. The variable is reused for the base interface only after that.
    ASSERT_EQ(derived->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, IID_ITestControl2);
    EXPECT_EQ(attr->typekind, TKIND_DISPATCH);
    // Counts the interface's own members. Inherited ones are reached through the implemented type,
    // followed below.
    EXPECT_EQ(attr->cFuncs, 1);
    EXPECT_EQ(attr->cImplTypes, 1);
    EXPECT_EQ(attr->wTypeFlags & TYPEFLAG_FDUAL, TYPEFLAG_FDUAL);
    derived->ReleaseTypeAttr(attr);
    HREFTYPE ref = 0;
    // The base is reached in two steps: the index gives a reference number, and the number gives
    // the description. Both belong to the derived description they were asked from.
    ASSERT_EQ(derived->GetRefTypeOfImplType(0, &ref), S_OK);
    ComPtr<ITypeInfo> base;
    ASSERT_EQ(derived->GetRefTypeInfo(ref, base.Put()), S_OK);
    ASSERT_EQ(base->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr->guid, IID_ITestControl);
    // A property with get and put counts twice: four properties make 8, and Add, Split, Fail,
    // Throw and Fire bring the number to 13.
    EXPECT_EQ(attr->cFuncs, 13);
    EXPECT_EQ(attr->cImplTypes, 0);
    base->ReleaseTypeAttr(attr);
    EXPECT_EQ(base->GetRefTypeOfImplType(0, &ref), TYPE_E_ELEMENTNOTFOUND);
    BSTR name = nullptr, doc = nullptr;
    // MEMBERID_NIL asks about the interface itself instead of a member. The outputs not wanted may
    // be null; the two strings returned are freed here.
    ASSERT_EQ(base->GetDocumentation(MEMBERID_NIL, &name, &doc, nullptr, nullptr), S_OK);
    EXPECT_EQ(Cp1251FromBstr(name), "ITestControl");
    EXPECT_EQ(Cp1251FromBstr(doc), "The test control");
    SysFreeString(name);
    SysFreeString(doc);

    const VARTYPE ptr = VT_PTR;
    // One expected entry of the description. The slot numbers carry on from the seven of IUnknown
    // and IDispatch, and the derived interface's member follows the base's last one: 19, then 20.
    const struct Member {
        ITypeInfo* info;
        UINT index;
        MEMBERID id;
        INVOKEKIND kind;
        std::vector<VARTYPE> inputs;   // VT_PTR: a reference to the type in `pointee`
        // Runs parallel to inputs and is read only where the input is VT_PTR; rows without
        // references leave it empty.
        std::vector<VARTYPE> pointee;
        // The value a script sees, VT_VOID when there is none, and not the HRESULT of the vtable
        // function.
        VARTYPE result;
        // The member's name first, then the names of its arguments in natural order.
        std::vector<std::string> names;
        int slot;
    } members[] = {
        {base.Get(), 0, kIdAdd, INVOKE_FUNC, {VT_I4, VT_I4}, {}, VT_I4, {"Add", "a", "b"}, 7},
        {base.Get(), 1, kIdText, INVOKE_PROPERTYPUT, {VT_BSTR}, {}, VT_VOID, {"Text"}, 8},
        {base.Get(), 2, kIdText, INVOKE_PROPERTYGET, {}, {}, VT_BSTR, {"Text"}, 9},
        {base.Get(), 3, kIdValue, INVOKE_PROPERTYPUT, {VT_R8}, {}, VT_VOID, {"Value"}, 10},
        {base.Get(), 4, kIdValue, INVOKE_PROPERTYGET, {}, {}, VT_R8, {"Value"}, 11},
        {base.Get(), 5, kIdFlag, INVOKE_PROPERTYPUT, {VT_BOOL}, {}, VT_VOID, {"Flag"}, 12},
        {base.Get(), 6, kIdFlag, INVOKE_PROPERTYGET, {}, {}, VT_BOOL, {"Flag"}, 13},
        {base.Get(), 7, kIdStamp, INVOKE_PROPERTYPUT, {VT_DATE}, {}, VT_VOID, {"Stamp"}, 14},
        {base.Get(), 8, kIdStamp, INVOKE_PROPERTYGET, {}, {}, VT_DATE, {"Stamp"}, 15},
        {base.Get(), 9, kIdSplit, INVOKE_FUNC, {ptr, ptr, ptr, ptr}, {VT_I4, VT_I4, VT_R8, VT_BSTR}, VT_BOOL,
         {"Split", "a", "b", "c", "s"}, 16},
        {base.Get(), 10, kIdFail, INVOKE_FUNC, {VT_I4}, {}, VT_I4, {"Fail", "code"}, 17},
        {base.Get(), 11, kIdThrow, INVOKE_FUNC, {}, {}, VT_VOID, {"Throw"}, 18},
        {base.Get(), 12, kIdFire, INVOKE_FUNC, {VT_I4}, {}, VT_VOID, {"Fire", "code"}, 19},
        {derived.Get(), 0, kIdLocks, INVOKE_PROPERTYGET, {}, {}, VT_I4, {"Locks"}, 20},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.names[0]);
        FUNCDESC* f = nullptr;
        ASSERT_EQ(m.info->GetFuncDesc(m.index, &f), S_OK);
        EXPECT_EQ(f->memid, m.id);
        EXPECT_EQ(f->invkind, m.kind);
        EXPECT_EQ(f->funckind, FUNC_DISPATCH);
        // The description holds a byte offset, not a slot number: slot 9 with 8-byte pointers is
        // 72.
        EXPECT_EQ(f->oVft, m.slot * static_cast<int>(sizeof(void*)));
        EXPECT_EQ(f->elemdescFunc.tdesc.vt, m.result);
        // Fatal on purpose, because the loop below indexes the parameter array by the expected
        // size.
        ASSERT_EQ(f->cParams, static_cast<SHORT>(m.inputs.size()));
        for (std::size_t i = 0; i < m.inputs.size(); ++i) {
            const ELEMDESC& p = f->lprgelemdescParam[i];
            EXPECT_EQ(p.tdesc.vt, m.inputs[i]) << "input " << i;
            if (m.inputs[i] == VT_PTR) {
                // For a reference the outer type is just VT_PTR, and the type of the value has to
                // be read one level further down. References are marked as outputs, plain values
                // as inputs.
                EXPECT_EQ(p.tdesc.lptdesc->vt, m.pointee[i]) << "input " << i;
                EXPECT_EQ(p.paramdesc.wParamFlags, PARAMFLAG_FOUT);
            } else {
                EXPECT_EQ(p.paramdesc.wParamFlags, PARAMFLAG_FIN);
            }
        }
        // Gives the entry back to the description that lent it; f and the parameter array inside
        // it are not used after this.
        m.info->ReleaseFuncDesc(f);
        // Names by id, searched through the chain from the derived interface.
        BSTR names[8] = {};
        UINT got = 0;
        // Asked of the derived description even for base members, so the search has to go down the
        // chain. Eight places are enough: the longest entry, Split with four arguments, fills
        // five.
        ASSERT_EQ(derived->GetNames(m.id, names, 8, &got), S_OK);
        std::vector<std::string> texts;
        for (UINT i = 0; i < got; ++i) {
            texts.push_back(Cp1251FromBstr(names[i]));
            SysFreeString(names[i]);
        }
        // A get and a put of one id share their name; the get's entry carries no inputs.
        if (m.kind != INVOKE_PROPERTYPUT) { EXPECT_EQ(texts, m.names); }
    }
    // Valid indexes are 0 to 12. The index is out of range here as well, so E_POINTER shows that
    // the out pointer is checked first.
    EXPECT_EQ(base->GetFuncDesc(13, nullptr), E_POINTER);
    FUNCDESC* beyond = nullptr;
    EXPECT_EQ(base->GetFuncDesc(13, &beyond), TYPE_E_ELEMENTNOTFOUND);

    // Names to ids through the derived interface's description: members of the whole chain
    // in any case, then argument names to their positions.
    std::u16string split = u"SPLIT", c = u"c", nothing = u"nothing";
    // The first name is the member and the others are its arguments. The member gives its id in
    // whatever letter case, the argument its position from 0, so "c" gives 2.
    LPOLESTR splitAndC[] = {split.data(), c.data()};
    MEMBERID ids[2] = {};
    EXPECT_EQ(derived->GetIDsOfNames(splitAndC, 2, ids), S_OK);
    EXPECT_EQ(ids[0], kIdSplit);
    EXPECT_EQ(ids[1], 2);
    LPOLESTR unknown[] = {nothing.data()};
    // On failure the entry is overwritten with MEMBERID_NIL, so the id of Split from the call
    // before does not survive.
    EXPECT_EQ(derived->GetIDsOfNames(unknown, 1, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], MEMBERID_NIL);

    // A call through the description reaches the instance.
    VARIANT args[] = {MakeVariantI4(3), MakeVariantI4(2)};   // reverse order: Add(2, 3)
    DISPPARAMS params{args, nullptr, 2, 0};
    VARIANT result;
    VariantInit(&result);
    // Add belongs to the base interface but is called through the derived description, with the
    // instance passed in. The variants hold plain numbers, so nothing needs to be freed.
    EXPECT_EQ(derived->Invoke(dispatch_, kIdAdd, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
    EXPECT_EQ(result.lVal, 5);
}

TEST_F(ComServer, CreationFailuresNameTheirCause) {
    // Not registered at all.
    const CLSID unknown = MakeGuid(0x11111111, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11);
    // Starts non-null to show that a failed creation sets the pointer to null. The error text has
    // to contain the class id, because the code alone does not say which class was missing.
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_NE(ComLastError().find(GuidToString(unknown)), std::string::npos);

    // Registered to our library, which does not serve it.
    const std::string notServed = "CLSID\\" + GuidToString(CLSID_NotServed) + "\\InprocServer32";
    // Written by hand, so the registry lookup succeeds and the library loads; the refusal then has
    // to come from the server itself when it is asked for this class.
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, notServed, "", GetModuleFileName(server_)));
    EXPECT_EQ(CoCreateInstance(CLSID_NotServed, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              CLASS_E_CLASSNOTAVAILABLE);

    // Registered to a library that is gone.
    ASSERT_TRUE(RegSetString(HKEY_CLASSES_ROOT, notServed, "", (root_ / "libGone.so").string()));
    // The same key now names a file that does not exist, so creation stops one step earlier, at
    // loading. The next check wants the file's name in the error text.
    EXPECT_EQ(CoCreateInstance(CLSID_NotServed, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              CO_E_DLLNOTFOUND);
    EXPECT_NE(ComLastError().find("libGone.so"), std::string::npos);

    // The class exists, the interface does not.
    EXPECT_EQ(CoCreateInstance(CLSID_TestControl, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory,
                               reinterpret_cast<void**>(&object)),
              E_NOINTERFACE);
    // No aggregation.
    CountedUnknown outer;
    // A non-null outer object asks for aggregation, which the server refuses although the class
    // and the interface are both available.
    EXPECT_EQ(CoCreateInstance(CLSID_TestControl, &outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&object)),
              CLASS_E_NOAGGREGATION);
}

TEST_F(ComServer, LibraryCountsItsObjectsAndLocks) {
    // The library answers S_OK only while it has neither objects nor locks. The first check sets
    // the baseline: nothing may be left over before the factory is requested.
    auto canUnload = GetProc<DllCanUnloadNowFn>(server_, "DllCanUnloadNow");
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), S_OK);

    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_TestControl, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(canUnload(), S_FALSE);   // the factory counts
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&a)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&b)), S_OK);
    // The factory makes a new object for each request and does not share one.
    EXPECT_NE(a, b);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    // The factory and both objects go before the next check, so the lock alone can be what keeps
    // the library in use.
    factory->Release();
    a->Release();
    b->Release();
    EXPECT_EQ(canUnload(), S_FALSE);   // still locked
    // LockServer(FALSE) needs a factory again.
    ASSERT_EQ(CoGetClassObject(CLSID_TestControl, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // Balances the earlier lock. The factory fetched for this counts as an object too, so it must
    // be released before the library can answer S_OK again.
    factory->LockServer(FALSE);
    factory->Release();
    EXPECT_EQ(canUnload(), S_OK);
}

// Records the events a control fires.
class RecordingSink final : public ComObject<IDispatch> {
public:
    // Takes the creator's reference in the constructor, so the test owns one from the start and
    // its last Release can expect 0.
    RecordingSink() : ComObject<IDispatch>(nullptr) { AddRef(); }
    HRESULT GetTypeInfoCount(UINT* n) override { return *n = 0, S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Receives an event as an ordinary method call. Arguments are reversed, so the code is in
    // rgvarg[1] and the text in rgvarg[0]. The text is copied into a std::string because the
    // variants belong to the caller.
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
        ids.push_back(id);
        EXPECT_EQ(flags, DISPATCH_METHOD);
        EXPECT_EQ(p->cArgs, 2u);
        codes.push_back(p->rgvarg[1].lVal);                     // first argument last
        texts.push_back(Cp1251FromBstr(p->rgvarg[0].bstrVal));
        return S_OK;
    }
    std::vector<DISPID> ids;
    std::vector<LONG> codes;
    std::vector<std::string> texts;
};

TEST_F(ComDispatch, EventsReachAdvisedSinks) {
    IEventSource* source = nullptr;
    ASSERT_EQ(dispatch_->QueryInterface(IID_IEventSource, reinterpret_cast<void**>(&source)), S_OK);
    // Created on the heap because its lifetime follows its reference count: the test holds one
    // reference and the control another while the sink is advised.
    auto* sink = new RecordingSink;
    DWORD cookie = 0;
    ASSERT_EQ(source->Advise(sink, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    // Set before firing, since the event carries the control's current text along with the code
    // given to Fire.
    Call put = Invoke(dispatch_, kIdText, DISPATCH_PROPERTYPUT, {MakeVariantBstr("готово"_cp1251)});
    ASSERT_EQ(put.hr, S_OK);
    ASSERT_EQ(Invoke(dispatch_, kIdFire, DISPATCH_METHOD, {MakeVariantI4(7)}).hr, S_OK);
    // Comparing whole vectors also checks the number of events: setting the text alone must not
    // have fired one.
    EXPECT_EQ(sink->ids, std::vector<DISPID>{kEventChanged});
    EXPECT_EQ(sink->codes, std::vector<LONG>{7});
    EXPECT_EQ(sink->texts, std::vector<std::string>{std::string("готово"_cp1251)});

    EXPECT_EQ(source->Unadvise(cookie), S_OK);
    // The cookie is good for one Unadvise; a second use finds no connection.
    EXPECT_EQ(source->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(Invoke(dispatch_, kIdFire, DISPATCH_METHOD, {MakeVariantI4(8)}).hr, S_OK);
    // Fire(8) still succeeds without a listener, and the count stays at 1.
    EXPECT_EQ(sink->ids.size(), 1u);   // no longer advised
    EXPECT_EQ(source->Advise(nullptr, &cookie), E_POINTER);
    source->Release();
    // Reaching 0 shows that Unadvise gave back the control's reference. The sink must not be used
    // after this line.
    EXPECT_EQ(sink->Release(), 0u);    // the control holds no reference any more
}

}  // namespace
