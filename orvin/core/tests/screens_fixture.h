// Fixture of the screen builder's tests: the core's working world (scalecore_fixture.h) with
// the screens built on one monitor or on two, and readers of what the GOL layer holds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <gol/gol.h>
#include <platform/testing.h>

#include "scalecore_fixture.h"

struct ScreensArea {
    int x, y, w, h;
    bool operator==(const ScreensArea&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ScreensArea& a) {
    return out << a.x << "," << a.y << " " << a.w << "x" << a.h;
}

class ScreensWorld : public ScaleCoreWorld {
public:
    // The second monitor lies right of the main screen, 800 x 600.
    explicit ScreensWorld(bool secondMonitor = false) {
        if (secondMonitor) platform::testing::SetMonitors({{0, 0, 1024, 768}, {1024, 0, 1824, 600}});
        InitGol();
        MakeCore();
    }
    ~ScreensWorld() { platform::testing::SetMonitors({}); }

    platform::BOOL Build() { return core->BuildScreens(); }

    std::uint16_t Id(int index) const { return core->ObjectId(index); }
    CGOLObject* Object(int index) { return gol->pObject(Id(index)); }
    ScreensArea AreaOf(int index) {
        std::uint16_t id = Id(index);
        return {gol->GetX(id), gol->GetY(id), gol->GetWidth(id), gol->GetHeight(id)};
    }
    // The font object a text was made with has this height (texts keep only the handle).
    int FontHeightOf(int index) {
        auto* text = dynamic_cast<CGOLText*>(Object(index));
        return text ? text->LineHeight() : -1;
    }
    std::vector<std::string> Rows(int listIndex) {
        std::vector<std::string> rows;
        if (auto* list = dynamic_cast<CGOLList*>(Object(listIndex)))
            for (int i = 0; i < list->RowCount(); ++i) rows.emplace_back(list->RowText(i));
        return rows;
    }
};
