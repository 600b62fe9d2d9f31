// The COM-like layer: COM's binary interface, written from its public description.
//
// What a host and an in-process server need to talk to each other through vtables:
// GUIDs, HRESULT codes, IUnknown, IDispatch and IClassFactory (abstract classes whose
// virtual functions sit in COM's slot order; x86-64 Linux has one calling convention, so no
// attributes are needed), BSTR (a 4-byte byte count before 16-bit characters, NUL ended),
// VARIANT and DISPPARAMS in COM's memory layout, the variant functions for the types the
// system uses, class registration in the platform registry and create-by-class-id.
//
// Interfaces have no virtual destructors (that would add vtable slots): objects are freed
// by their own Release. Each interface names its id as the static member kIID.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/types.h"

namespace platform {

// ---------------------------------------------------------------------------------------
// Basic types and result codes
// ---------------------------------------------------------------------------------------

using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using ULONG = std::uint32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using LONGLONG = std::int64_t;
using FLOAT = float;
using DOUBLE = double;
using LCID = DWORD;
using DISPID = LONG;
using MEMBERID = DISPID;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using DATE = double;   // OLE days since 1899-12-30 00:00; the fraction is the time of day

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000F);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150);
constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x8004F015);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);
constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200);
constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201);

// A short English name of a code ("E_NOINTERFACE", "0x80001234" for unknown ones).
std::string HResultName(HRESULT hr);

// ---------------------------------------------------------------------------------------
// GUIDs
// ---------------------------------------------------------------------------------------

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
bool operator<(const GUID& a, const GUID& b);
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }

// "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}": braces required, hex digits of either case.
std::optional<GUID> GuidFromString(std::string_view text);
// The same form, upper-case hex, with braces.
std::string GuidToString(const GUID& guid);
// COM's own names for the conversions.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);    // CO_E_CLASSSTRING when malformed
HRESULT IIDFromString(LPCOLESTR text, IID* iid);

// Compile-time GUID from its parts (for the interface and class ids of a server).
constexpr GUID MakeGuid(std::uint32_t d1, std::uint16_t d2, std::uint16_t d3, std::uint8_t b0, std::uint8_t b1,
                        std::uint8_t b2, std::uint8_t b3, std::uint8_t b4, std::uint8_t b5, std::uint8_t b6,
                        std::uint8_t b7) {
    return GUID{d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}};
}

constexpr GUID GUID_NULL{};
constexpr IID IID_NULL{};
constexpr IID IID_IUnknown = MakeGuid(0x00000000, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
constexpr IID IID_IClassFactory = MakeGuid(0x00000001, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
constexpr IID IID_IDispatch = MakeGuid(0x00020400, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
// Our event-source interface (see IEventSource below).
constexpr IID IID_IEventSource = MakeGuid(0x5C1E7A40, 0x9B2D, 0x4E61, 0x8F, 0x13, 0x2A, 0x6D, 0x0B, 0x77, 0xC4, 0x19);

// ---------------------------------------------------------------------------------------
// BSTR: [4-byte byte count][characters][16-bit NUL]; the BSTR points at the characters.
// A null BSTR is the empty text everywhere.
// ---------------------------------------------------------------------------------------

BSTR SysAllocString(LPCOLESTR text);                  // NUL-ended text; null for null
BSTR SysAllocStringLen(LPCOLESTR text, UINT length);  // length characters; text may be null (zeros)
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);                         // characters
UINT SysStringByteLen(BSTR text);                     // bytes (the prefix)

// Code page 1251 <-> BSTR, at the edge between the system's 8-bit texts and COM.
BSTR BstrFromCp1251(std::string_view text);           // never null; caller frees
std::string Cp1251FromBstr(BSTR text);                // characters outside 1251 become '?'
std::u16string U16FromBstr(BSTR text);

// ---------------------------------------------------------------------------------------
// Interfaces
// ---------------------------------------------------------------------------------------

class IUnknown {
public:
    static constexpr IID kIID = IID_IUnknown;
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// Type information (platform/typeinfo.h).
class ITypeInfo;

struct VARIANT;
using VARIANTARG = VARIANT;
struct DISPPARAMS;
struct EXCEPINFO;

// Invoke flags.
constexpr WORD DISPATCH_METHOD = 0x1;
constexpr WORD DISPATCH_PROPERTYGET = 0x2;
constexpr WORD DISPATCH_PROPERTYPUT = 0x4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 0x8;

constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;

class IDispatch : public IUnknown {
public:
    static constexpr IID kIID = IID_IDispatch;
    virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) = 0;
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO* exception, UINT* argError) = 0;

protected:
    ~IDispatch() = default;
};

class IClassFactory : public IUnknown {
public:
    static constexpr IID kIID = IID_IClassFactory;
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Our minimal connection point: a control that raises events offers IEventSource; the
// host hands it an IDispatch sink with Advise, and the control calls the sink's Invoke
// with DISPATCH_METHOD and the event's dispatch id. Unadvise releases the sink.
class IEventSource : public IUnknown {
public:
    static constexpr IID kIID = IID_IEventSource;
    virtual HRESULT Advise(IDispatch* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;   // CONNECT_E_NOCONNECTION for an unknown cookie

protected:
    ~IEventSource() = default;
};

// ---------------------------------------------------------------------------------------
// VARIANT and DISPPARAMS, in COM's layout (24 and 24 bytes on 64-bit)
// ---------------------------------------------------------------------------------------

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SHORT* piVal;
        LONG* plVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
        void* byref;
        struct {
            void* pvRecord;
            void* pRecInfo;
        } record;
    };
};
static_assert(sizeof(VARIANT) == 24);
static_assert(offsetof(VARIANT, lVal) == 8);

struct DISPPARAMS {
    VARIANTARG* rgvarg;         // arguments in reverse order: rgvarg[cArgs-1] is the first
    DISPID* rgdispidNamedArgs;  // ids of the first cNamedArgs entries of rgvarg
    UINT cArgs;
    UINT cNamedArgs;
};
static_assert(sizeof(DISPPARAMS) == 24);

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Flags of VariantChangeType.
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
constexpr USHORT VARIANT_ALPHABOOL = 0x02;   // VT_BOOL to text gives "True"/"False" (else "-1"/"0")

void VariantInit(VARIANTARG* v);
// Frees what the variant owns (BSTR, interface reference; never what VT_BYREF points at)
// and leaves VT_EMPTY. DISP_E_BADVARTYPE for a type this layer does not know.
HRESULT VariantClear(VARIANTARG* v);
// Deep copy: BSTRs duplicated, interfaces AddRef'd; dest is cleared first.
HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src);
// Copies and dereferences a VT_BYREF source.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANTARG* src);
// Converts among VT_EMPTY, VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL, VT_BSTR and VT_DATE (and
// dispatch/unknown to themselves); a VT_BYREF source is dereferenced. dest may be src.
// Numbers to integers round half to even, out of range is DISP_E_OVERFLOW, text that is
// not a number DISP_E_TYPEMISMATCH. Texts use '.' as the decimal point; dates as text are
// "YYYY-MM-DD HH:MM:SS" (the time left out at midnight).
HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt);

// Convenience constructors of variants (the caller clears them).
VARIANT MakeVariantI4(LONG value);
VARIANT MakeVariantR8(DOUBLE value);
VARIANT MakeVariantBool(bool value);
VARIANT MakeVariantDate(DATE value);
VARIANT MakeVariantBstr(std::string_view cp1251);

// OLE dates from and to calendar parts (local time, no time zone).
struct DateParts {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, millisecond = 0;
};
DATE OleDateFromParts(const DateParts& parts);
DateParts OleDateToParts(DATE date);

// ---------------------------------------------------------------------------------------
// Creating objects by class id
// ---------------------------------------------------------------------------------------

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_ALL = 0x17;

// The four exports of an in-process server library (declared extern "C" by the server).
using DllGetClassObjectFn = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();

// Looks the class up in the registry (HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32),
// loads that library once per process, asks its DllGetClassObject for the factory.
// REGDB_E_CLASSNOTREG when the class is not registered, CO_E_DLLNOTFOUND when the library
// cannot be loaded, CO_E_ERRORINDLL when it lacks DllGetClassObject; else the server's code.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** object);
// CoGetClassObject, then IClassFactory::CreateInstance.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);
// ProgID ("Etikon.CreateLabel") to class id through HKEY_CLASSES_ROOT\<ProgID>\CLSID.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID* clsid);   // CO_E_CLASSSTRING when unknown
// Asks every library loaded by CoGetClassObject whether it can unload, unloads those that can.
void CoFreeUnusedLibraries();
// Text of the last failure of CoGetClassObject/CoCreateInstance on this thread (which
// library, why), for error messages.
std::string ComLastError();

// ---------------------------------------------------------------------------------------
// Reference-holding pointer
// ---------------------------------------------------------------------------------------

template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }   // NOLINT: takes a new reference
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~ComPtr() { Reset(); }
    ComPtr& operator=(ComPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    // Takes over a reference the caller already owns (what an out-parameter returned).
    static ComPtr Attach(T* p) { ComPtr r; r.p_ = p; return r; }
    T* Detach() { T* p = p_; p_ = nullptr; return p; }
    void Reset() { if (p_) { T* p = p_; p_ = nullptr; p->Release(); } }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Out-parameter address; releases what is held first.
    T** Put() { Reset(); return &p_; }
    // QueryInterface into another pointer.
    template <class U>
    HRESULT As(REFIID iid, ComPtr<U>* out) const {
        if (!p_) return E_POINTER;
        return p_->QueryInterface(iid, reinterpret_cast<void**>(out->Put()));
    }

private:
    T* p_ = nullptr;
};

}  // namespace platform
