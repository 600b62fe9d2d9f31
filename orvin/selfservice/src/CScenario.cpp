// CScenario: construction with the default font, building the GOL objects of every element,
// switching screens, resolving touches, screen titles and the assignment of product codes.
#include "selfservice/CScenario.h"

#include <gol/CGOL.h>

using platform::FALSE;
using platform::TRUE;

namespace {
constexpr int kDefaultFontSize = 16;
constexpr int kDefaultFontBold = 2;
constexpr int kStyleTitle = 2;
}  // namespace

// A negative scaleDivisor turns on editor mode and is then used by its size, so -1.0 means editor
// mode at full size. The default font is made here and is element 0, already created in GOL and
// already divided by the scale (16 at a divisor of 2 gives 8). That is why the loops in
// ScaleElements and CreateAll start at 1.
CScenario::CScenario(std::uint16_t window, double scaleDivisor, platform::BOOL database, CGOL* gol)
    : golManager(gol != nullptr ? gol : CGOL::Main()), baseWindow(window), scale(scaleDivisor),
      useDatabase(database) {
    if (scale < 0) {
        editorMode = TRUE;
        scale = -scale;
    }
    auto font = std::make_unique<CScenarioFont>();
    font->id = kScenarioDefaultFontId;
    font->text = "Arial";
    // The test keeps a divisor of 0 from being divided by; the font then stays at 16.
    font->height = scale > 0 ? static_cast<int>(kDefaultFontSize / scale) : kDefaultFontSize;
    font->weight = kDefaultFontBold;
    font->Create(golManager);
    Add(std::move(font));
}

CScenario::~CScenario() { Clear(); }

CScenarioItem* CScenario::FindById(int elementId) const {
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item->id == elementId) return item.get();
    return nullptr;
}

CScenarioItem* CScenario::FindByGolId(std::uint16_t golId) const {
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item->golId == golId) return item.get();
    return nullptr;
}

// Divides in place, so a second call would shrink the elements again. The cast drops the fraction:
// a width of 101 at scale 2 becomes 50.
void CScenario::ScaleElements() {
    for (std::size_t i = 1; i < elements.size(); ++i) {
        CScenarioItem& item = *elements[i];
        item.width = static_cast<std::int32_t>(item.width / scale);
        item.height = static_cast<std::int32_t>(item.height / scale);
        item.x = static_cast<std::int32_t>(item.x / scale);
        item.y = static_cast<std::int32_t>(item.y / scale);
    }
}

// Elements that belong to `parent` are created in its screen: in the parent itself when it
// is a screen, else in the screen that holds it (texts and pictures on a button).
void CScenario::LinkChildren(const CScenarioItem& parent) {
    // The handle comes from the first element with this id, so when ids repeat, children go to the
    // first one's screen.
    const CScenarioItem* first = FindById(parent.id);
    std::uint16_t window = 0;
    if (first != nullptr)
        window = first->kind == kScenarioWindow ? first->golId : FindScreenHandle(first->parentId);
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item.get() != &parent && item->parentId == parent.id) item->parentGolId = window;
}

// Elements are created in list order, and LinkChildren hands each new handle to the children. A
// parent therefore has to stand before its children, or they are created without its screen's
// handle.
platform::BOOL CScenario::CreateAll() {
    if (scale > 1) ScaleElements();
    const std::uint16_t defaultFont = elements.empty() ? 0 : elements.front()->golId;
    // A text whose fontId matches no font element keeps the default font; a matching font replaces
    // it as soon as that font is created.
    for (CScenarioText* t : texts) t->golFont = defaultFont;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        CScenarioItem& item = *elements[i];
        if (item.parentId == 0) item.parentGolId = baseWindow;
        item.Create(golManager);
        LinkChildren(item);
        if (item.kind == kScenarioFont)
            for (CScenarioText* t : texts)
                if (t->fontId == item.id) t->golFont = item.golId;
    }
    return ShowScreen(0);
}

// Climbs the parentId chain to the nearest window. The step limit ends the climb when parent ids
// form a loop, and 0 means no screen was found.
std::uint16_t CScenario::FindScreenHandle(int elementId) const {
    for (std::size_t step = 0; step < WalkLimit(); ++step) {
        const CScenarioItem* item = FindById(elementId);
        if (item == nullptr) return 0;
        if (item->kind == kScenarioWindow) return item->golId;
        elementId = item->parentId;
    }
    return 0;
}

// Screen 0 stands for the first window, and currentScreen then takes that window's real id, which
// the title methods compare with. A negative id matches no window and hides them all. An unknown
// positive id returns FALSE before any window is shown or hidden.
platform::BOOL CScenario::ShowScreen(int screenId) {
    currentScreen = screenId;
    CScenarioWindow* shown = nullptr;
    if (screenId == 0) {
        if (!windows.empty()) {
            shown = windows.front();
            currentScreen = shown->id;
        }
    } else if (screenId > 0) {
        for (CScenarioWindow* w : windows)
            if (w->id == screenId) {
                shown = w;
                break;
            }
        if (shown == nullptr) {
            currentScreen = 0;
            return FALSE;
        }
    }
    // The new screen is shown before the others are hidden, so there is no moment with every
    // screen hidden in between.
    if (shown != nullptr) shown->SetShow(TRUE);
    for (CScenarioWindow* w : windows)
        if (w != shown) w->SetShow(FALSE);
    return TRUE;
}

void CScenario::ShowFirstScreen() {
    if (!windows.empty()) ShowScreen(windows.front()->id);
}

// TRUE means the caller has an action to carry out. A screen button is handled here by ShowScreen
// and gives FALSE, although the out values are already filled in. An element with kActionParent
// passes the touch to parentGolId, and the step limit guards against a loop of handles.
platform::BOOL CScenario::ResolveTouch(std::uint16_t golId, int* outAction, int* outParam, int* outElementId) {
    for (std::size_t step = 0; step < WalkLimit() && golId != 0; ++step) {
        const CScenarioItem* item = FindByGolId(golId);
        if (item == nullptr) return FALSE;
        if (item->action == kActionParent) {
            golId = item->parentGolId;
            continue;
        }
        if (outElementId != nullptr) *outElementId = item->id;
        if (outAction != nullptr) *outAction = item->action;
        if (outParam != nullptr) *outParam = item->param;
        if (item->action != kActionScreen) return TRUE;
        ShowScreen(item->param);
        return FALSE;
    }
    return FALSE;
}

platform::BOOL CScenario::GetScreenTitle(std::string& title) const {
    for (const CScenarioText* t : texts)
        if (t->style == kStyleTitle && t->value == currentScreen) {
            title = t->text;
            return TRUE;
        }
    return FALSE;
}

// Changes every title text of the current screen, not just the first, because a generated tab bar
// repeats a group's label on several screens.
platform::BOOL CScenario::SetScreenTitle(const char* title) {
    platform::BOOL found = FALSE;
    for (CScenarioText* t : texts)
        if (t->style == kStyleTitle && t->value == currentScreen) {
            t->text = title != nullptr ? title : "";
            RefreshItem(*t);
            found = TRUE;
        }
    return found;
}

// Returns FALSE when the button already has this action and parameter, so callers can take TRUE as
// a real change.
platform::BOOL CScenario::AssignCode(int elementId, int newAction, int newParam) {
    CScenarioItem* button = nullptr;
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item->id == elementId && (item->action != newAction || item->param != newParam)) {
            button = item.get();
            break;
        }
    if (button == nullptr) return FALSE;
    button->action = newAction;
    button->param = newParam;
    RefreshItem(*button);
    for (const std::unique_ptr<CScenarioItem>& item : elements)
        if (item->parentId == elementId &&
            (item->style == 4 || item->style == 1 || (item->kind == kScenarioText && item->style == kScenarioTextCode))) {
            item->value = newParam;
            RefreshItem(*item);
        }
    return TRUE;
}

platform::BOOL CScenario::GetMember(int, int, int*, int*) const { return FALSE; }
