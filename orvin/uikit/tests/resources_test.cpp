// Orvin's resources: the script is registered, and the templates hold the controls that the
// dialogs and the start-up status window address.
#include <gtest/gtest.h>

#include <vector>

#include <platform/picture.h>
#include <platform/resource.h>
#include <platform/text.h>

#include <res/OrvinResources.h>

using namespace platform::literals;

TEST(UikitResources, ScriptIsRegisteredWithoutErrors) {
    // Errors met while the script was loaded are checked apart from the lookup below, since one
    // template can be found even if another part of the script failed.
    EXPECT_TRUE(platform::ResourceLoadErrors().empty());
    ASSERT_NE(platform::LoadDialogTemplate(IDD_MESSAGE, kOrvinResources), nullptr);
}

TEST(UikitResources, TemplatesHoldTheControlsTheCodeAddresses) {
    struct Case {
        int dialog;
        std::vector<int> controls;
    };
    // A row without ids checks only that the template exists. The ids are written as plain
    // numbers, so renumbering a control in the script fails here.
    const Case cases[] = {
        {IDD_LUMERA_DIALOG, {}},
        {IDD_STARTUP_STATUS, {1002, 1003, 1005, 1006, 1007, 1008, 1009, 1011, 1027}},
        {IDD_MESSAGE, {1000, 1002, 1003, 1007, 1008, 1009, 1010}},
        {IDD_PROGRESS, {1000, 1001, 1003}},
        {IDD_WAIT, {1000, 1002, 1003}},
    };
    for (const Case& c : cases) {
        const platform::DialogTemplate* t = platform::LoadDialogTemplate(c.dialog, kOrvinResources);
        // This has to stop the test, because the loop after it reads through the pointer.
        ASSERT_NE(t, nullptr) << c.dialog;
        for (int id : c.controls) EXPECT_NE(t->Find(id), nullptr) << c.dialog << " control " << id;
    }
    // The status lines 1 and 4 go to controls the window does not have, so they show nothing.
    const platform::DialogTemplate* status = platform::LoadDialogTemplate(IDD_STARTUP_STATUS, kOrvinResources);
    EXPECT_EQ(status->Find(1001), nullptr);
    EXPECT_EQ(status->Find(1004), nullptr);
    // The empty row in the table above would also pass for a template with controls; this line is
    // what requires that there are none.
    EXPECT_TRUE(platform::LoadDialogTemplate(IDD_LUMERA_DIALOG, kOrvinResources)->controls.empty());
}

TEST(UikitResources, InitialTextsOfTheTemplates) {
    struct Case {
        int dialog, control;
        std::string_view text;
    };
    const Case cases[] = {
        {IDD_MESSAGE, 1000, "Заголовок сообщения"_cp1251},
        {IDD_MESSAGE, 1002, "Текст сообщения"_cp1251},
        {IDD_MESSAGE, 1007, "Да"_cp1251},
        {IDD_MESSAGE, 1008, "Нет"_cp1251},
        {IDD_MESSAGE, 1009, "Продолжить"_cp1251},
        {IDD_PROGRESS, 1000, "Подождите..."_cp1251},
        {IDD_WAIT, 1000, "Подождите..."_cp1251},
        {IDD_WAIT, 1002, "0"},
        {IDD_STARTUP_STATUS, 1027, "v. 1.2.3.4"},
    };
    for (const Case& c : cases) {
        // Control ids are unique only within one template: 1002 is the message text in IDD_MESSAGE
        // but the counter in IDD_WAIT. The lookup therefore needs both the dialog and the control.
        const platform::ControlTemplate* ct = platform::LoadDialogTemplate(c.dialog, kOrvinResources)->Find(c.control);
        ASSERT_NE(ct, nullptr) << c.dialog << "/" << c.control;
        EXPECT_EQ(ct->text, c.text) << c.dialog << "/" << c.control;
    }
}

TEST(UikitResources, StringsAndIconsTheProgramNeeds) {
    struct Case {
        unsigned id;
        std::string_view text;
    };
    // Blanks are part of these texts: 102 starts with three, 180 ends with several and 192 is a
    // single one. In 102 the format mark %1g is compared as it stands, because looking up a string
    // does not fill it in.
    const Case cases[] = {
        {14, "ОШИБКА!"_cp1251},
        {100, "Инициализация"_cp1251},
        {102, "   НПВ = %1g кг"_cp1251},
        {113, "Подождите..."_cp1251},
        {180, "МС:       "_cp1251},
        {192, " "},
        {606, "Вы хотите выйти из программы в ОПЕРАЦИОННУЮ СИСТЕМУ?"_cp1251},
        {738, "Ошибка схемы питания принтера!"_cp1251},
        {759, "Файл сценария недоступен! Настройте режим самообслуживания."_cp1251},
    };
    // The id is printed on failure, since several texts would be hard to tell apart in the output.
    for (const Case& c : cases) EXPECT_EQ(platform::FindString(c.id, kOrvinResources), std::string(c.text)) << c.id;
    for (unsigned icon : {IDR_MAINFRAME, IDI_INFORMATION, IDI_QUESTION}) {
        auto bytes = platform::FindPictureResource(icon, kOrvinResources);
        // The lookup may give no value, and the bytes can be read only when it does, so a missing
        // icon ends the test here.
        ASSERT_TRUE(bytes.has_value()) << icon;
        platform::CPicture picture;
        // Finding the bytes is not enough: loading them shows that they really form a picture the
        // platform can read.
        EXPECT_TRUE(picture.LoadFromMemory(bytes->data(), bytes->size())) << icon;
    }
}
