// The scenario is laid out by the generator as the wizard would (a menu of groups, square
// buttons of 2 rows by 4 on each group's screen, the last one back to the menu); the group
// names then replace the generator's numbered captions and the product buttons of each
// group's screen receive the group's products, the buttons left over a code of none, so
// that they stay hidden.
#include "DemoScenario.h"

#include <cstdio>
#include <string>
#include <vector>

#include "DemoCatalogue.h"
#include "selfservice/CScenario.h"
#include "selfservice/CScenarioElements.h"
#include "selfservice/CScenarioGenerator.h"

namespace demo {

namespace {

constexpr int kMenuScreen = 1;  // the generator's menu; group i (from 0) has screen i + 2

std::vector<const Product*> Groups() {
    std::vector<const Product*> groups;
    for (const Product& p : kProducts)
        if (p.type == 2) groups.push_back(&p);
    return groups;
}

void Caption(CScenario& scenario, int screen, std::string_view name) {
    for (CScenarioText* t : scenario.texts)
        if (t->style == 2 && t->value == screen) t->text = std::string(name);
}

void FillGroupScreen(CScenario& scenario, int screen, int group) {
    std::vector<int> codes;
    for (const Product& p : kProducts)
        if (p.type != 2 && p.group == group) codes.push_back(p.code);
    std::size_t next = 0;
    for (CScenarioButton* b : scenario.buttons) {
        if (b->parentId != screen || b->action != kActionProduct) continue;
        scenario.AssignCode(b->id, kActionProduct, next < codes.size() ? codes[next] : 0);
        ++next;
    }
    if (next < codes.size()) std::fprintf(stderr, "scale-demodata: group %d has more products than buttons\n", group);
}

}  // namespace

bool WriteScenario(const std::filesystem::path& file) {
    const std::vector<const Product*> groups = Groups();
    CScenarioWizardData wizard;
    wizard.layout = 2;
    wizard.screens = static_cast<int>(groups.size());
    wizard.cellStyle = 1;
    wizard.rows = 2;
    wizard.columns = 4;
    wizard.squareOnly = 1;
    CScenario scenario(0, 1.0, platform::FALSE);
    if (!scenario.Generate(wizard)) return false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int screen = static_cast<int>(i) + kMenuScreen + 1;
        Caption(scenario, screen, groups[i]->name);
        FillGroupScreen(scenario, screen, groups[i]->code);
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (scenario.Save(file.c_str())) return true;
    std::fprintf(stderr, "scale-demodata: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace demo
