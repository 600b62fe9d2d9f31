// Resources of a program or library: dialog templates and string tables by id.
//
// They are written as a small resource script (a deliverable's res/*.rc, UTF-8, close to a
// Windows resource script; the format is described in docs/resources.md) and compiled into
// the program by the CMake function scale_add_resources(target file.rc), which embeds the
// text and registers it at start-up under the target's name. Texts reach callers in code
// page 1251.
//
// Each module (program or shared library) looks up its own resources first: the target that
// embeds a script is compiled with SCALE_RESOURCE_MODULE set to its name, and the lookups'
// default module argument picks it up at the call. Code built without it (module "") searches
// every registered script in registration order.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

#ifdef SCALE_RESOURCE_MODULE
#define PLATFORM_RESOURCE_MODULE SCALE_RESOURCE_MODULE
#else
#define PLATFORM_RESOURCE_MODULE ""
#endif

namespace platform {

// Kinds of dialog controls.
enum class ControlKind {
    Static,       // LTEXT / CTEXT / RTEXT
    Picture,      // ICON / BITMAP: a picture resource shown in the control
    GroupBox,     // GROUPBOX
    PushButton,   // PUSHBUTTON / DEFPUSHBUTTON
    CheckBox,     // CHECKBOX / AUTOCHECKBOX
    RadioButton,  // RADIOBUTTON / AUTORADIOBUTTON (a GROUP flag starts a new group)
    Edit,         // EDITTEXT
    ListBox,      // LISTBOX
    ComboBox,     // COMBOBOX (drop-down list unless DROPDOWN)
    Tab,          // TABCONTROL
    Progress,     // PROGRESS
    Slider,       // SLIDER
    Custom,       // CONTROL with a class id "{...}": an empty child window a control is hosted in
};

// Flags of a control or a dialog (the script's flag words).
enum : DWORD {
    RS_CENTER = 0x0001,        // static text centred (CTEXT)
    RS_RIGHT = 0x0002,         // static text right-aligned (RTEXT)
    RS_DEFAULT = 0x0004,       // the dialog's default button (DEFPUSHBUTTON): Enter presses it
    RS_GROUP = 0x0008,         // starts a new radio group
    RS_HIDDEN = 0x0010,        // created hidden
    RS_DISABLED = 0x0020,      // created disabled
    RS_PASSWORD = 0x0040,      // edit shows '*' for every character
    RS_NUMBER = 0x0080,        // edit takes digits only
    RS_READONLY = 0x0100,      // edit cannot be changed by the user
    RS_MULTILINE = 0x0200,     // edit with several lines
    RS_SORT = 0x0400,          // list or combo box keeps its items sorted
    RS_DROPDOWN = 0x0800,      // combo box with an editable field
    RS_VERTICAL = 0x1000,      // vertical slider (notifies WM_VSCROLL)
    RS_BORDER = 0x2000,        // framed static or picture
    RS_CHILD = 0x4000,         // dialog: a child page inside another window (tab page)
    RS_NOENTER = 0x8000,       // dialog: Enter does not press the default button
    RS_NOESCAPE = 0x10000,     // dialog: Esc does not give IDCANCEL
    RS_VISIBLE = 0x20000,      // dialog: a modeless one is shown when it is made
    RS_PUSHLIKE = 0x40000,     // check box drawn as a push button that stays down while checked
};

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    std::string text;       // cp1251
    std::string className;  // Custom: the class id text, as written
    int resourceId = 0;     // Picture: the picture resource's id
    int x = 0, y = 0, width = 0, height = 0;  // pixels, relative to the dialog's client area
    DWORD flags = 0;
    int limit = 0;          // Edit: maximum number of characters, 0 for none
    int line = 0;           // line of the script, for messages
};

struct DialogTemplate {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // pixels (screen for popups, parent client for pages)
    std::string caption;   // cp1251
    std::string fontFace;  // empty: the platform's default face
    int fontHeight = 0;    // cell height in pixels, 0 for the default
    int fontWeight = 400;
    bool fontItalic = false;
    DWORD flags = 0;
    std::vector<ControlTemplate> controls;  // in script order (the tab and z order)
    int line = 0;

    const ControlTemplate* Find(int controlId) const;
};

struct ResourceScript {
    std::map<int, DialogTemplate> dialogs;
    std::map<int, std::string> strings;   // cp1251
    std::map<int, std::string> pictures;  // ICON / BITMAP id "file": the file as written
};

// A script that cannot be read: what() is "file:line: message".
class ResourceError : public std::runtime_error {
public:
    ResourceError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

// Reads a script (UTF-8); throws ResourceError on the first fault.
ResourceScript ParseResourceScript(std::string_view utf8, std::string_view fileName);

// Registers a script under a module name. A script that does not parse is not registered:
// its error is written to stderr and kept (ResourceLoadErrors) and false is returned.
// A module registered twice keeps the newer script. Templates and scripts, once registered,
// stay in memory until the process ends, so pointers to them never dangle.
bool RegisterResources(std::string_view module, std::string_view utf8, std::string_view fileName);
void UnregisterResources(std::string_view module);
std::vector<std::string> ResourceLoadErrors();

// Picture resources (ICON / BITMAP statements): the bytes of a whole BMP / PNG / JPEG file,
// embedded by scale_add_resources beside the script. A picture control whose picture id has
// one shows it when the dialog is made.
void RegisterPictureResource(std::string_view module, UINT id, std::string_view bytes);
// The bytes of a picture, or nothing. The view stays valid until the process ends.
std::optional<std::string_view> FindPictureResource(UINT id, std::string_view module = PLATFORM_RESOURCE_MODULE);

// The string of an id, or nothing when the table has none.
std::optional<std::string> FindString(UINT id, std::string_view module = PLATFORM_RESOURCE_MODULE);
// The string of an id; empty when the table has none (as Windows' LoadString gives 0 chars).
std::string LoadString(UINT id, std::string_view module = PLATFORM_RESOURCE_MODULE);
// The dialog template of an id, or null.
const DialogTemplate* LoadDialogTemplate(UINT id, std::string_view module = PLATFORM_RESOURCE_MODULE);

}  // namespace platform

// The entry point of the registrars that scale_add_resources generates: RegisterResources with
// C types. Returns 1 when the script was registered.
extern "C" int platform_RegisterResources(const char* module, const char* utf8, std::size_t size,
                                          const char* fileName);
extern "C" void platform_RegisterPictureResource(const char* module, unsigned id, const unsigned char* bytes,
                                                 std::size_t size);
