// The event sinks of a control and firing events through them.
#include "platform/comserver.h"

namespace platform {

// Keeps the connected sinks, holding one reference for each, and sends events to them. Advise
// takes the reference and gives out the cookie that Unadvise needs to drop it; Clear drops what is
// left. Entries leave the list before their Release, because Release can run code that comes back
// into this object.
EventSinks::~EventSinks() { Clear(); }

HRESULT EventSinks::Advise(IDispatch* sink, DWORD* cookie) {
    if (!sink || !cookie) return E_POINTER;
    sink->AddRef();
    *cookie = nextCookie_++;
    sinks_.push_back({*cookie, sink});
    return S_OK;
}

HRESULT EventSinks::Unadvise(DWORD cookie) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->cookie == cookie) {
            IDispatch* sink = it->sink;
            sinks_.erase(it);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT EventSinks::Fire(DISPID id, std::vector<VARIANT> args) {
    // DISPPARAMS wants the arguments last first, so (a, b, c) goes out as c, b, a.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // A copy with references of our own: a sink may unadvise (itself or others) meanwhile.
    std::vector<Entry> now = sinks_;
    for (Entry& e : now) e.sink->AddRef();
    HRESULT first = S_OK;
    for (Entry& e : now) {
        DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr,
                          static_cast<UINT>(reversed.size()), 0};
        HRESULT hr = e.sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr,
                                    nullptr);
        // A failing sink does not stop the others; the first failure is what the caller gets.
        if (FAILED(hr) && SUCCEEDED(first)) first = hr;
        e.sink->Release();
    }
    return first;
}

void EventSinks::Clear() {
    std::vector<Entry> old;
    old.swap(sinks_);
    for (Entry& e : old) e.sink->Release();
}

}  // namespace platform
