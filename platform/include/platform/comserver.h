// Helpers for writing an in-process COM server on the COM-like layer.
//
//   ServerModule            the library's lock count (live objects + LockServer), for
//                           DllCanUnloadNow
//   ComObject<I, Extra...>  reference counting and QueryInterface for an object whose
//                           primary interface is I (plus further interfaces Extra...)
//   DispatchObject<...>     IDispatch from a table of dispatch ids (a dual interface:
//                           the same members reachable through the vtable and Invoke)
//   ClassFactory<T>         IClassFactory creating T(ServerModule*)
//   EventSinks              the sinks handed over through IEventSource, and Fire
//   CreateDispatchTypeInfo  type information of a chain of dual interfaces, from the
//                           dispatch table (names, ids, kinds, argument and result types)
//   RegisterServerClass     what DllRegisterServer writes into the registry
//
// A dual interface is an abstract class derived from IDispatch whose pure virtual members
// follow the interface's method table. The object implements them and lists them in its
// dispatch table:
//
//   static const DispatchTable<TCreateLabel>& Dispatch() {
//       static const DispatchTable<TCreateLabel> table{
//           DispMethod<&TCreateLabel::LoadLabel>(2, "LoadLabel"),
//           DispPut<&TCreateLabel::put_Weight>(8, "Weight"),
//           DispGet<&TCreateLabel::get_Description>(7, "Description")};
//       return table;
//   }
//
// A member is HRESULT (T::*)(inputs..., result*). Inputs may be LONG, FLOAT, DOUBLE (also
// for DATE, which is the same C++ type), VARIANT_BOOL, BSTR (borrowed for the call),
// IDispatch*, IUnknown*, or out-parameters LONG*, DOUBLE*, VARIANT_BOOL*, BSTR* (passed by
// reference: VT_BYREF|type). For methods and gets a last parameter of type LONG*, FLOAT*,
// DOUBLE*, VARIANT_BOOL*, BSTR*, IDispatch** or VARIANT* is the
// result (returned in Invoke's result variant, VT_R8 for doubles; use DispGetDate for a
// DATE result and DispPutDate for a DATE value); a put has exactly one input. An optional
// last text names the inputs for the type information, separated by blanks ("FileName").
//
// An object whose class also provides
//   static ITypeInfo* TypeInfo();      // borrowed, built once with CreateDispatchTypeInfo
// answers GetTypeInfoCount 1 and hands that description out through GetTypeInfo(0).
//
// Invoke converts each argument to the member's type (VariantChangeType), answers
// DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH (with the argument's index) and
// DISP_E_MEMBERNOTFOUND, and turns a failed HRESULT of the member, or a C++ exception
// thrown by it, into DISP_E_EXCEPTION with EXCEPINFO (scode, source, description: the text
// given to SetComErrorText, else the exception's text, else the code's name).
#pragma once

#include <atomic>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com.h"
#include "platform/typeinfo.h"

namespace platform {

// ---------------------------------------------------------------------------------------
// Module lock count
// ---------------------------------------------------------------------------------------

class ServerModule {
public:
    void Lock() { ++locks_; }
    void Unlock() { --locks_; }
    LONG LockCount() const { return locks_.load(); }
    // S_OK when no object, factory or server lock is alive, else S_FALSE.
    HRESULT CanUnloadNow() const { return locks_.load() == 0 ? S_OK : S_FALSE; }

private:
    std::atomic<LONG> locks_{0};
};

// The description of the failure a member is about to return (cp1251); picked up by
// Invoke for EXCEPINFO. Thread-local; cleared by each Invoke.
void SetComErrorText(std::string_view cp1251);
std::string TakeComErrorText();

// ---------------------------------------------------------------------------------------
// Reference counting and QueryInterface
// ---------------------------------------------------------------------------------------

template <class Primary, class... Extra>
class ComObject : public Primary, public Extra... {
public:
    // aliases: further interface ids answered with the primary interface (its bases in a
    // chain of derived interfaces, ICreateLabel for an ICreateLabel4 object).
    explicit ComObject(ServerModule* module, std::initializer_list<IID> aliases = {})
        : module_(module), aliases_(aliases) {
        if (module_) module_->Lock();
    }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = FindInterface(iid);
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override {
        ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComObject() {
        if (module_) module_->Unlock();
    }
    ServerModule* Module() const { return module_; }

private:
    void* FindInterface(REFIID iid) {
        Primary* primary = this;
        if (iid == IID_IUnknown || iid == Primary::kIID) return primary;
        if constexpr (std::is_base_of_v<IDispatch, Primary>) {
            if (iid == IID_IDispatch) return primary;
        }
        for (const IID& alias : aliases_)
            if (iid == alias) return primary;
        void* found = nullptr;
        ((found = found ? found : (iid == Extra::kIID ? static_cast<void*>(static_cast<Extra*>(this)) : nullptr)),
         ...);
        return found;
    }

    std::atomic<ULONG> refs_{0};
    ServerModule* module_;
    std::vector<IID> aliases_;
};

// ---------------------------------------------------------------------------------------
// Dispatch tables
// ---------------------------------------------------------------------------------------

// The arguments of one Invoke, in natural order (argument 0 is the first).
class DispatchCall {
public:
    DispatchCall(DISPPARAMS* params, VARIANT* result);
    ~DispatchCall();
    DispatchCall(const DispatchCall&) = delete;
    DispatchCall& operator=(const DispatchCall&) = delete;

    UINT Count() const;
    // Argument i converted to vt into *converted (which the caller clears).
    HRESULT Arg(UINT i, VARTYPE vt, VARIANT* converted);
    // Address behind argument i, which must be VT_BYREF|vt.
    HRESULT ByRef(UINT i, VARTYPE vt, void** target);
    // Where the member's result goes (a scratch variant when the caller passed none).
    VARIANT* Result() { return result_; }
    // Index in rgvarg of the argument that failed to convert.
    UINT ArgError() const { return argError_; }
    // Marks that the arguments were accepted and the member itself runs: a failure from
    // now on is the member's (DISP_E_EXCEPTION), not the call's.
    void MemberRuns() { memberRan_ = true; }
    bool MemberRan() const { return memberRan_; }

private:
    DISPPARAMS* params_;
    VARIANT* result_;
    VARIANT scratch_;
    UINT argError_ = 0;
    bool memberRan_ = false;
};

// The argument and result types of a member, for its type information.
struct DispSignature {
    const VARTYPE* inputs;   // VT_BYREF|type for a reference
    UINT inputCount;
    VARTYPE result;          // VT_VOID for none
};

namespace detail {

template <class T> struct DispIn;   // input parameter types
template <> struct DispIn<LONG> { static constexpr VARTYPE vt = VT_I4; static LONG Get(VARIANT& v) { return v.lVal; } };
template <> struct DispIn<VARIANT_BOOL> { static constexpr VARTYPE vt = VT_BOOL; static VARIANT_BOOL Get(VARIANT& v) { return v.boolVal; } };
template <> struct DispIn<FLOAT> { static constexpr VARTYPE vt = VT_R4; static FLOAT Get(VARIANT& v) { return v.fltVal; } };
template <> struct DispIn<DOUBLE> { static constexpr VARTYPE vt = VT_R8; static DOUBLE Get(VARIANT& v) { return v.dblVal; } };
template <> struct DispIn<BSTR> { static constexpr VARTYPE vt = VT_BSTR; static BSTR Get(VARIANT& v) { return v.bstrVal; } };
template <> struct DispIn<IDispatch*> { static constexpr VARTYPE vt = VT_DISPATCH; static IDispatch* Get(VARIANT& v) { return v.pdispVal; } };
template <> struct DispIn<IUnknown*> { static constexpr VARTYPE vt = VT_UNKNOWN; static IUnknown* Get(VARIANT& v) { return v.punkVal; } };
// VARIANT_BOOL and SHORT are one C++ type: 16-bit parameters and results are truth values.

template <class T> struct DispByRef { static constexpr bool is = false; };
template <> struct DispByRef<LONG*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_I4; };
template <> struct DispByRef<VARIANT_BOOL*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_BOOL; };
template <> struct DispByRef<DOUBLE*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_R8; };
template <> struct DispByRef<BSTR*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_BSTR; };

template <class T> struct DispOut { static constexpr bool is = false; };
template <> struct DispOut<LONG*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_I4; static void Put(VARIANT* r, LONG v) { r->vt = VT_I4; r->lVal = v; } };
template <> struct DispOut<VARIANT_BOOL*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_BOOL; static void Put(VARIANT* r, VARIANT_BOOL v) { r->vt = VT_BOOL; r->boolVal = v; } };
template <> struct DispOut<FLOAT*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_R4; static void Put(VARIANT* r, FLOAT v) { r->vt = VT_R4; r->fltVal = v; } };
template <> struct DispOut<DOUBLE*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_R8; static void Put(VARIANT* r, DOUBLE v) { r->vt = VT_R8; r->dblVal = v; } };
template <> struct DispOut<BSTR*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_BSTR; static void Put(VARIANT* r, BSTR v) { r->vt = VT_BSTR; r->bstrVal = v; } };
template <> struct DispOut<IDispatch**> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_DISPATCH; static void Put(VARIANT* r, IDispatch* v) { r->vt = VT_DISPATCH; r->pdispVal = v; } };
template <> struct DispOut<VARIANT*> { static constexpr bool is = true; static constexpr VARTYPE vt = VT_VARIANT; static void Put(VARIANT* r, VARIANT v) { *r = v; } };

// The type of an input as the type information shows it: VT_BYREF|type for a reference.
template <class A>
constexpr VARTYPE InputType() {
    if constexpr (DispByRef<A>::is) return static_cast<VARTYPE>(VT_BYREF | DispByRef<A>::vt);
    else if constexpr (DispOut<A>::is) return VT_EMPTY;   // a result parameter, not an input
    else return DispIn<A>::vt;
}

template <class A>
HRESULT FetchArg(DispatchCall& call, UINT i, VARIANT& slot) {
    if constexpr (DispByRef<A>::is) {
        slot.vt = VT_EMPTY;   // holds only the borrowed address
        return call.ByRef(i, DispByRef<A>::vt, &slot.byref);
    } else {
        return call.Arg(i, DispIn<A>::vt, &slot);
    }
}

template <class A>
A TakeArg(VARIANT& slot) {
    if constexpr (DispByRef<A>::is) return static_cast<A>(slot.byref);
    else return DispIn<A>::Get(slot);
}

void ClearSlots(VARIANT* slots, std::size_t count);
// The shared tail of every binder: runs the member, maps exceptions.
template <class F>
HRESULT Guarded(F&& f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        SetComErrorText("out of memory");
        return E_OUTOFMEMORY;
    } catch (const std::exception& e) {
        SetComErrorText(e.what());
        return E_FAIL;
    } catch (...) {
        SetComErrorText("unknown exception");
        return E_FAIL;
    }
}

template <WORD Kind, bool Date, auto Member>
struct DispBinder;

// Date: the member's DOUBLE result (a get) or value (a put) is an OLE date.
template <WORD Kind, bool Date, class C, class... A, HRESULT (C::*Member)(A...)>
struct DispBinder<Kind, Date, Member> {
    using Class = C;
    static constexpr std::size_t kCount = sizeof...(A);
    using Last = std::tuple_element_t<kCount == 0 ? 0 : kCount - 1, std::tuple<A..., void>>;
    static constexpr bool kHasResult = Kind != DISPATCH_PROPERTYPUT && kCount > 0 && DispOut<Last>::is;
    static constexpr std::size_t kInputs = kCount - (kHasResult ? 1 : 0);
    static_assert(Kind != DISPATCH_PROPERTYPUT || kCount == 1, "a property put takes exactly one value");
    static_assert(Kind != DISPATCH_PROPERTYGET || kHasResult, "a property get needs a result parameter");
    static constexpr bool DateResult = Date && Kind != DISPATCH_PROPERTYPUT;

    static constexpr VARTYPE kTypes[kCount + 1] = {
        (Date && Kind == DISPATCH_PROPERTYPUT ? static_cast<VARTYPE>(VT_DATE) : InputType<A>())..., VT_EMPTY};
    static constexpr VARTYPE ResultType() {
        if constexpr (!kHasResult) return VT_VOID;
        else if constexpr (DateResult) return VT_DATE;
        else return DispOut<Last>::vt;
    }
    static constexpr DispSignature kSignature{kTypes, static_cast<UINT>(kInputs), ResultType()};

    static HRESULT Invoke(void* self, DispatchCall& call) {
        if (call.Count() != kInputs) return DISP_E_BADPARAMCOUNT;
        return Run(static_cast<C*>(self), call, std::make_index_sequence<kInputs>{});
    }

    template <std::size_t... I>
    static HRESULT Run(C* object, DispatchCall& call, std::index_sequence<I...>) {
        using Inputs = std::tuple<A...>;
        VARIANT slots[kInputs + 1];
        for (auto& s : slots) VariantInit(&s);
        HRESULT hr = S_OK;
        ((hr = SUCCEEDED(hr) ? FetchArg<std::tuple_element_t<I, Inputs>>(call, static_cast<UINT>(I), slots[I]) : hr),
         ...);
        if (SUCCEEDED(hr)) {
            call.MemberRuns();
            hr = Guarded([&]() -> HRESULT {
                if constexpr (kHasResult) {
                    std::remove_pointer_t<Last> value{};
                    HRESULT r = (object->*Member)(TakeArg<std::tuple_element_t<I, Inputs>>(slots[I])..., &value);
                    if (SUCCEEDED(r)) {
                        DispOut<Last>::Put(call.Result(), value);
                        if constexpr (DateResult) call.Result()->vt = VT_DATE;
                    }
                    return r;
                } else {
                    return (object->*Member)(TakeArg<std::tuple_element_t<I, Inputs>>(slots[I])...);
                }
            });
        }
        ClearSlots(slots, kInputs);
        return hr;
    }
};

}  // namespace detail

// One row of a dispatch table: a dispatch id with one call kind.
struct DispatchEntryBase {
    DISPID id;
    const char* name;
    WORD kind;   // DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT
    HRESULT (*invoke)(void* self, DispatchCall& call);
    const DispSignature* signature;
    const char* inputNames;   // blank-separated, "" when the inputs carry no names
};

template <class T>
struct DispatchEntry : DispatchEntryBase {};

namespace detail {
template <WORD Kind, bool Date, auto Member>
auto MakeEntry(DISPID id, const char* name, const char* inputNames) {
    using B = DispBinder<Kind, Date, Member>;
    return DispatchEntry<typename B::Class>{{id, name, Kind, &B::Invoke, &B::kSignature, inputNames}};
}
}  // namespace detail

template <auto Member>
auto DispMethod(DISPID id, const char* name, const char* inputNames = "") {
    return detail::MakeEntry<DISPATCH_METHOD, false, Member>(id, name, inputNames);
}
template <auto Member>
auto DispGet(DISPID id, const char* name) {
    return detail::MakeEntry<DISPATCH_PROPERTYGET, false, Member>(id, name, "");
}
template <auto Member>
auto DispGetDate(DISPID id, const char* name) {
    return detail::MakeEntry<DISPATCH_PROPERTYGET, true, Member>(id, name, "");
}
template <auto Member>
auto DispPut(DISPID id, const char* name) {
    return detail::MakeEntry<DISPATCH_PROPERTYPUT, false, Member>(id, name, "");
}
template <auto Member>
auto DispPutDate(DISPID id, const char* name) {
    return detail::MakeEntry<DISPATCH_PROPERTYPUT, true, Member>(id, name, "");
}

// The untyped table; DispatchTable<T> below is what servers declare.
class DispatchTableBase {
public:
    explicit DispatchTableBase(std::vector<DispatchEntryBase> entries);
    // GetIDsOfNames: names compare without regard to ASCII case; only the member name is
    // resolved (named arguments are not supported: DISP_E_UNKNOWNNAME for them).
    HRESULT IdsOfNames(LPOLESTR* names, UINT count, DISPID* ids) const;
    HRESULT Invoke(void* self, DISPID id, REFIID iid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) const;
    const std::vector<DispatchEntryBase>& Entries() const { return entries_; }

private:
    const DispatchEntryBase* Find(DISPID id, WORD flags) const;
    std::vector<DispatchEntryBase> entries_;
};

template <class T>
class DispatchTable : public DispatchTableBase {
public:
    DispatchTable(std::initializer_list<DispatchEntry<T>> entries) : DispatchTableBase(Untyped(entries)) {}

private:
    static std::vector<DispatchEntryBase> Untyped(std::initializer_list<DispatchEntry<T>> entries) {
        return std::vector<DispatchEntryBase>(entries.begin(), entries.end());
    }
};

// IDispatch of an object from its table: Derived provides
//   static const DispatchTable<Derived>& Dispatch();
template <class Derived, class Primary, class... Extra>
class DispatchObject : public ComObject<Primary, Extra...> {
public:
    using ComObject<Primary, Extra...>::ComObject;

    HRESULT GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = TypeInfoOf() ? 1 : 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        ITypeInfo* described = TypeInfoOf();
        if (index != 0 || !described) return DISP_E_BADINDEX;
        described->AddRef();
        *info = described;
        return S_OK;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return Derived::Dispatch().IdsOfNames(names, count, ids);
    }
    HRESULT Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override {
        return Derived::Dispatch().Invoke(static_cast<Derived*>(this), id, iid, flags, params, result, exception,
                                          argError);
    }

private:
    static ITypeInfo* TypeInfoOf() {
        if constexpr (requires { Derived::TypeInfo(); }) return Derived::TypeInfo();
        else return nullptr;
    }
};

// ---------------------------------------------------------------------------------------
// Type information
// ---------------------------------------------------------------------------------------

// One interface of a chain: its members are the next `members` rows of the table.
struct DispInterfaceInfo {
    const char* name;
    IID iid;
    std::size_t members;
    const char* help = "";
};

// Describes a chain of dual interfaces, each derived from the one before (the first from
// IDispatch), whose members are the table's rows in order: the result (one reference, the
// caller's) is the last interface's ITypeInfo; GetRefTypeOfImplType(0) and GetRefTypeInfo
// lead to the one before. Each interface lists its own members as FUNC_DISPATCH functions
// with the dispatch id, the call kind, the inputs (references as VT_PTR, out) and the
// result; names resolve through the whole chain. The description copies what it needs, so
// it outlives the server library. Null when the members do not add up to the table.
ITypeInfo* CreateDispatchTypeInfo(const DispatchTableBase& table, std::initializer_list<DispInterfaceInfo> chain);

// ---------------------------------------------------------------------------------------
// Class factory
// ---------------------------------------------------------------------------------------

template <class T>
class ClassFactory final : public ComObject<IClassFactory> {
public:
    explicit ClassFactory(ServerModule* module) : ComObject<IClassFactory>(module) {}

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return detail::Guarded([&]() -> HRESULT {
            T* created = new T(Module());
            created->AddRef();
            HRESULT hr = created->QueryInterface(iid, object);
            created->Release();
            return hr;
        });
    }
    HRESULT LockServer(BOOL lock) override {
        if (Module()) lock ? Module()->Lock() : Module()->Unlock();
        return S_OK;
    }

    // The body of DllGetClassObject for one class: hands out a new factory.
    static HRESULT Serve(ServerModule* module, REFIID iid, void** object) {
        if (!object) return E_POINTER;
        *object = nullptr;
        auto* factory = new (std::nothrow) ClassFactory<T>(module);
        if (!factory) return E_OUTOFMEMORY;
        factory->AddRef();
        HRESULT hr = factory->QueryInterface(iid, object);
        factory->Release();
        return hr;
    }
};

// ---------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------

// The sinks of one control; its IEventSource members forward to Advise and Unadvise.
class EventSinks {
public:
    EventSinks() = default;
    ~EventSinks();
    EventSinks(const EventSinks&) = delete;
    EventSinks& operator=(const EventSinks&) = delete;

    HRESULT Advise(IDispatch* sink, DWORD* cookie);   // E_POINTER for a null sink or cookie
    HRESULT Unadvise(DWORD cookie);                   // CONNECT_E_NOCONNECTION when unknown
    // Calls every sink's Invoke(id, DISPATCH_METHOD) with the arguments in natural order
    // (they stay the caller's). A sink may unadvise while it is called. Returns S_OK, or
    // the first failure of a sink (the other sinks are still called).
    HRESULT Fire(DISPID id, std::vector<VARIANT> args = {});
    std::size_t Count() const { return sinks_.size(); }
    void Clear();

private:
    struct Entry {
        DWORD cookie;
        IDispatch* sink;
    };
    std::vector<Entry> sinks_;
    DWORD nextCookie_ = 1;
};

// ---------------------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------------------

struct ServerClassRegistration {
    CLSID clsid;
    std::string description;            // default value of the class key
    std::string progId;                 // "Etikon.CreateLabel"; "" for none
    std::string threadingModel = "Apartment";
    GUID typeLib = GUID_NULL;           // GUID_NULL for none
    std::string typeLibName;            // "Etikon"
    std::string typeLibVersion = "1.0";
    bool control = false;               // marks the class as a control
};

// Writes under HKEY_CLASSES_ROOT:
//   \CLSID\{clsid}                       default: description
//   \CLSID\{clsid}\InprocServer32        default: the library's full path; ThreadingModel
//   \CLSID\{clsid}\ProgID                default: progId
//   \CLSID\{clsid}\TypeLib               default: {typeLib}
//   \CLSID\{clsid}\Version               default: typeLibVersion
//   \CLSID\{clsid}\Control               (present for a control)
//   \<progId>                            default: description
//   \<progId>\CLSID                      default: {clsid}
//   \TypeLib\{typeLib}\<version>         default: typeLibName; \0\linux64 default: library path
// addressInModule is any address inside the server library (a function of it), which
// finds the library's own file. SELFREG_E_CLASS when the registry cannot be written.
HRESULT RegisterServerClass(const ServerClassRegistration& reg, const void* addressInModule);
// Removes those keys (the ProgID only while it still names this class).
HRESULT UnregisterServerClass(const ServerClassRegistration& reg);

}  // namespace platform
