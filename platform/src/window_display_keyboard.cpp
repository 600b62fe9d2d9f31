// Whether a window of another program holds the X display's keyboard. The toolkit only knows
// whether one of the program's own windows has it; the display knows which window has it,
// and the window's id tells whose it is (each X client makes its ids in a range of its own).
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "window_internal.h"

namespace platform::detail {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The window manager's own window named on the root window; a window manager such as openbox
// gives it the keyboard while none of the programs' windows has it.
xcb_window_t WindowManagerWindow(xcb_connection_t* c, xcb_window_t root) {
    static const char kName[] = "_NET_SUPPORTING_WM_CHECK";
    Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(kName), kName), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return XCB_NONE;
    Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!property || property->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(property.get()) < 4)
        return XCB_NONE;
    xcb_window_t window = XCB_NONE;
    std::memcpy(&window, xcb_get_property_value(property.get()), sizeof window);
    return window;
}

}  // namespace

bool KeyboardWithAnotherProgram() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT) return false;
    const xcb_window_t holder = focus->focus;
    const xcb_setup_t* setup = xcb_get_setup(c);
    if ((holder & ~setup->resource_id_mask) == setup->resource_id_base) return false;  // one of ours
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it))
        if (holder == it.data->root || holder == WindowManagerWindow(c, it.data->root)) return false;
    return true;
}

}  // namespace platform::detail
