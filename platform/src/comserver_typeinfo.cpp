// Type information of a chain of dual interfaces, built from a server's dispatch table: one
// ITypeInfo per interface, each describing its own members as dispatch functions and
// pointing at the interface it derives from.
#include "platform/comserver.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Answers ITypeInfo queries about a server's interfaces from its dispatch table.
// CreateDispatchTypeInfo walks the chain from the root interface to the most derived, gives each a
// consecutive run of table rows and returns the last object made. The constructor turns the rows
// into FUNCDESCs through Describe; the queries then search that storage or hand out pointers into
// it. A lookup by id or name that finds nothing among an interface's own members goes on to its
// base.
constexpr HREFTYPE kBaseRef = 1;   // the one implemented type: the interface derived from

bool SameNameNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Each char becomes one UTF-16 unit without code page conversion, so the text must be ASCII.
std::u16string Widen(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::vector<std::u16string> SplitNames(std::string_view text) {
    std::vector<std::u16string> names;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        // Repeated spaces give no empty names: "a  b" has an empty piece at position 2, which is
        // skipped, and yields a and b.
        if (end > at) names.push_back(Widen(text.substr(at, end - at)));
        at = end + 1;
    }
    return names;
}

INVOKEKIND InvokeKindOf(WORD kind) {
    switch (kind) {
    case DISPATCH_PROPERTYGET: return INVOKE_PROPERTYGET;
    case DISPATCH_PROPERTYPUT: return INVOKE_PROPERTYPUT;
    default: return INVOKE_FUNC;
    }
}

// One member: its description and the storage its pointers lead into.
struct Function {
    // Its parameter pointer leads into params, and VT_PTR entries there lead into pointees, so
    // neither vector may be resized once Describe has filled them.
    FUNCDESC desc{};
    std::vector<ELEMDESC> params;
    std::vector<TYPEDESC> pointees;   // the types that VT_PTR parameters point at
    std::u16string name;
    std::vector<std::u16string> inputNames;
};

std::unique_ptr<Function> Describe(const DispatchEntryBase& entry, SHORT slot) {
    auto f = std::make_unique<Function>();
    f->name = Widen(entry.name);
    // The row of a put carries the member's name alone, without names for its inputs.
    if (entry.kind != DISPATCH_PROPERTYPUT) f->inputNames = SplitNames(entry.inputNames ? entry.inputNames : "");
    const UINT count = entry.signature ? entry.signature->inputCount : 0;
    // Both vectors get their full size before the address of an element is taken; growing them
    // later could move the elements and leave the pointers dangling.
    f->params.resize(count);
    f->pointees.resize(count);
    for (UINT i = 0; i < count; ++i) {
        const VARTYPE vt = entry.signature->inputs[i];
        ELEMDESC& p = f->params[i];
        p = ELEMDESC{};
        if (vt & VT_BYREF) {
            // A by-reference input is described as a pointer to its plain type: VT_BYREF | VT_BSTR
            // becomes VT_PTR leading to VT_BSTR, marked as an output.
            f->pointees[i].vt = static_cast<VARTYPE>(vt & ~VT_BYREF);
            p.tdesc.lptdesc = &f->pointees[i];
            p.tdesc.vt = VT_PTR;
            p.paramdesc.wParamFlags = PARAMFLAG_FOUT;
        } else {
            p.tdesc.vt = vt;
            p.paramdesc.wParamFlags = PARAMFLAG_FIN;
        }
    }
    FUNCDESC& d = f->desc;
    d.memid = entry.id;
    d.lprgelemdescParam = count ? f->params.data() : nullptr;
    d.funckind = FUNC_DISPATCH;
    d.invkind = InvokeKindOf(entry.kind);
    d.callconv = CC_STDCALL;
    d.cParams = static_cast<SHORT>(count);
    // The slot counts from the start of the vtable, so slot 7 with 8-byte pointers gives offset
    // 56.
    d.oVft = static_cast<SHORT>(slot * sizeof(void*));
    // A row without a signature is described as taking no parameters and returning nothing.
    d.elemdescFunc.tdesc.vt = entry.signature ? entry.signature->result : static_cast<VARTYPE>(VT_VOID);
    return f;
}

class DispatchTypeInfo final : public ComObject<ITypeInfo> {
public:
    // first must point at no fewer than info.members rows; the check of the total in
    // CreateDispatchTypeInfo guarantees it.
    DispatchTypeInfo(const DispInterfaceInfo& info, const DispatchEntryBase* first, std::size_t slotOfFirst,
                     ITypeInfo* base)
        : ComObject<ITypeInfo>(nullptr), name_(Widen(info.name)), help_(Widen(info.help ? info.help : "")),
          base_(base) {
        for (std::size_t i = 0; i < info.members; ++i)
            functions_.push_back(Describe(first[i], static_cast<SHORT>(slotOfFirst + i)));
        attr_.guid = info.iid;
        attr_.memidConstructor = MEMBERID_NIL;
        attr_.memidDestructor = MEMBERID_NIL;
        attr_.cbSizeInstance = sizeof(void*);
        attr_.typekind = TKIND_DISPATCH;
        // Counts own members only, whereas cbSizeVft below covers the inherited slots as well.
        attr_.cFuncs = static_cast<WORD>(functions_.size());
        attr_.cImplTypes = base ? 1 : 0;
        attr_.cbSizeVft = static_cast<WORD>((slotOfFirst + info.members) * sizeof(void*));
        attr_.cbAlignment = alignof(void*);
        attr_.wTypeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
        attr_.tdescAlias.vt = VT_EMPTY;
    }

    // The caller gets a pointer into this object, not a copy, so it must hold its reference to the
    // type info for as long as it reads the description.
    HRESULT GetTypeAttr(TYPEATTR** attr) override {
        if (!attr) return E_POINTER;
        *attr = &attr_;
        return S_OK;
    }
    HRESULT GetTypeComp(ITypeComp** comp) override { return NotOffered(comp); }
    // The index runs over this interface's own members; those of the base are reached through
    // GetRefTypeOfImplType and GetRefTypeInfo.
    HRESULT GetFuncDesc(UINT index, FUNCDESC** desc) override {
        if (!desc) return E_POINTER;
        *desc = nullptr;
        if (index >= functions_.size()) return TYPE_E_ELEMENTNOTFOUND;
        *desc = &functions_[index]->desc;
        return S_OK;
    }
    HRESULT GetVarDesc(UINT, VARDESC** desc) override {
        if (desc) *desc = nullptr;
        return TYPE_E_ELEMENTNOTFOUND;
    }
    HRESULT GetNames(MEMBERID memid, BSTR* names, UINT maxNames, UINT* count) override {
        if (!names || !count) return E_POINTER;
        *count = 0;
        const Function* f = Find(memid);
        if (!f) return TYPE_E_ELEMENTNOTFOUND;
        // No room for names is not an error: a known id then gives S_OK with a count of zero.
        if (maxNames == 0) return S_OK;
        names[(*count)++] = SysAllocString(f->name.c_str());
        // The input names follow the member's name from left to right until the array is full;
        // each string written belongs to the caller.
        for (const std::u16string& input : f->inputNames)
            if (*count < maxNames) names[(*count)++] = SysAllocString(input.c_str());
        return S_OK;
    }
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* ref) override {
        if (!ref) return E_POINTER;
        // There is at most one implemented type, so only index 0 on an interface with a base
        // succeeds.
        if (index != 0 || !base_) return TYPE_E_ELEMENTNOTFOUND;
        *ref = kBaseRef;
        return S_OK;
    }
    HRESULT GetImplTypeFlags(UINT index, INT* flags) override {
        if (!flags) return E_POINTER;
        if (index != 0 || !base_) return TYPE_E_ELEMENTNOTFOUND;
        *flags = 0;
        return S_OK;
    }
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
        if (!names || !ids || count == 0) return E_INVALIDARG;
        for (UINT i = 0; i < count; ++i) ids[i] = MEMBERID_NIL;
        const Function* f = FindByName(names[0] ? names[0] : u"");
        if (!f) return DISP_E_UNKNOWNNAME;
        ids[0] = f->desc.memid;
        HRESULT hr = S_OK;
        // A parameter's id is its position from the left, starting at 0: with inputs x and y, the
        // name Y gets 1. A name that matches nothing keeps MEMBERID_NIL and turns the result into
        // DISP_E_UNKNOWNNAME, but the remaining names are still looked up.
        for (UINT i = 1; i < count; ++i) {
            const std::u16string_view wanted = names[i] ? names[i] : u"";
            for (std::size_t p = 0; p < f->inputNames.size(); ++p)
                if (SameNameNoCase(f->inputNames[p], wanted)) ids[i] = static_cast<MEMBERID>(p);
            if (ids[i] == MEMBERID_NIL) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    HRESULT Invoke(void* instance, MEMBERID memid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override {
        // The instance is an interface pointer of this dual interface, so its Invoke serves.
        if (!instance) return E_INVALIDARG;
        // A cast from void* adjusts nothing, so the instance must be the address of the IDispatch
        // interface itself and not of some other base of the object.
        return static_cast<IDispatch*>(instance)->Invoke(memid, IID_NULL, LOCALE_USER_DEFAULT, flags, params,
                                                         result, exception, argError);
    }
    HRESULT GetDocumentation(MEMBERID memid, BSTR* name, BSTR* docString, DWORD* helpContext,
                             BSTR* helpFile) override {
        const std::u16string* text = &name_;
        const std::u16string* doc = &help_;
        static const std::u16string none;
        // MEMBERID_NIL asks about the interface itself. A member, own or inherited, has a name but
        // no help text, so its docString comes back null.
        if (memid != MEMBERID_NIL) {
            const Function* f = Find(memid);
            if (!f) return TYPE_E_ELEMENTNOTFOUND;
            text = &f->name;
            doc = &none;
        }
        if (name) *name = SysAllocString(text->c_str());
        if (docString) *docString = doc->empty() ? nullptr : SysAllocString(doc->c_str());
        if (helpContext) *helpContext = 0;
        if (helpFile) *helpFile = nullptr;
        return S_OK;
    }
    HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return E_NOTIMPL; }
    // On success the caller owns a reference to the base and must release it.
    HRESULT GetRefTypeInfo(HREFTYPE ref, ITypeInfo** info) override {
        if (!info) return E_POINTER;
        *info = nullptr;
        if (ref != kBaseRef || !base_) return TYPE_E_ELEMENTNOTFOUND;
        *info = base_.Get();
        (*info)->AddRef();
        return S_OK;
    }
    HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void** address) override { return NotOffered(address); }
    HRESULT CreateInstance(IUnknown*, REFIID, void** object) override { return NotOffered(object); }
    HRESULT GetMops(MEMBERID, BSTR* mops) override { return NotOffered(mops); }
    HRESULT GetContainingTypeLib(ITypeLib** lib, UINT*) override { return NotOffered(lib); }
    void ReleaseTypeAttr(TYPEATTR*) override {}   // the descriptions live as long as the object
    void ReleaseFuncDesc(FUNCDESC*) override {}
    void ReleaseVarDesc(VARDESC*) override {}

private:
    template <class T>
    static HRESULT NotOffered(T** out) {
        // The output is set to null so that a caller that overlooks the error does not follow a
        // stray pointer.
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    // The cast holds because CreateDispatchTypeInfo passes as base nothing but null or the
    // DispatchTypeInfo made just before.
    const DispatchTypeInfo* Base() const { return static_cast<const DispatchTypeInfo*>(base_.Get()); }
    // Own members first, then those of the interfaces derived from.
    const Function* Find(MEMBERID memid) const {
        // Where a get and a put share an id, the row that comes first in the table answers.
        for (const auto& f : functions_)
            if (f->desc.memid == memid) return f.get();
        // The recursion ends at the root of the chain, whose base_ is empty.
        return base_ ? Base()->Find(memid) : nullptr;
    }
    const Function* FindByName(std::u16string_view name) const {
        for (const auto& f : functions_)
            if (SameNameNoCase(f->name, name)) return f.get();
        return base_ ? Base()->FindByName(name) : nullptr;
    }

    std::u16string name_, help_;
    TYPEATTR attr_{};
    // GetFuncDesc gives out addresses inside these objects, so they must not be replaced or
    // removed after construction.
    std::vector<std::unique_ptr<Function>> functions_;
    ComPtr<ITypeInfo> base_;
};

}  // namespace

ITypeInfo* CreateDispatchTypeInfo(const DispatchTableBase& table, std::initializer_list<DispInterfaceInfo> chain) {
    const auto& entries = table.Entries();
    std::size_t total = 0;
    for (const DispInterfaceInfo& i : chain) total += i.members;
    // The chain must account for every table row, so a member added to the table also needs the
    // count of its interface raised, or no type information is made.
    if (total != entries.size() || chain.size() == 0) return nullptr;
    constexpr std::size_t kDispatchSlots = 7;   // IUnknown's three, IDispatch's four
    ComPtr<ITypeInfo> last;
    std::size_t row = 0;
    for (const DispInterfaceInfo& i : chain) {
        // With 3 and 2 members, the first interface gets rows 0 to 2 at slots 7 to 9, the second
        // rows 3 and 4 at slots 10 and 11. The chain must list a base before what derives from it,
        // since last becomes the base of the next.
        last = new DispatchTypeInfo(i, entries.data() + row, kDispatchSlots + row, last.Get());
        row += i.members;
    }
    // Gives the reference held by last to the caller, who must release it.
    return last.Detach();
}

}  // namespace platform
