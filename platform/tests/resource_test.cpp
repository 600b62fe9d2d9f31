// Resource scripts: what a good script yields, and that every bad one is refused with its line.
#include <gtest/gtest.h>

#include "platform/resource.h"
#include "platform/text.h"

using namespace platform;

namespace {

const char kGoodScript[] = R"rc(
// Message dialog of the scale.
DIALOG 167, 0, 0, 600, 400
CAPTION "Сообщение"
FONT 14, "Arial", 700
BEGIN
    CTEXT           "Заголовок сообщения", 1000, 10, 10, 580, 30
    LTEXT           "Текст ""в кавычках""\nвторая", 1002, 10, 50, 580, 200, BORDER
    DEFPUSHBUTTON   "Да", 1007, 100, 300, 150, 60
    PUSHBUTTON      "Нет", 1008, 350, 300, 150, 60, HIDDEN | DISABLED
    ICON            129, 1003, 10, 300
    BITMAP          143, 1010, 20, 300, 32, 32
END

150 DIALOG 0 0 1024 600
STYLE CHILD | NOESCAPE
{
    EDITTEXT        1001, 10, 10, 200, 30, PASSWORD | NUMBER | LIMIT=6
    COMBOBOX        1002, 10, 50, 200, 200, DROPDOWN | SORT
    COMBOBOX        1003, 10, 90, 200, 200
    AUTOCHECKBOX    "Печать", 1004, 10, 130, 200, 30
    AUTORADIOBUTTON "Один", 1005, 10, 170, 200, 30, GROUP
    AUTORADIOBUTTON "Два", 1006, 10, 200, 200, 30
    LISTBOX         1007, 220, 10, 200, 300
    TABCONTROL      1008, 430, 10, 500, 300
    PROGRESS        1009, 10, 400, 500, 20
    SLIDER          1010, 10, 430, 500, 30, VERTICAL
    GROUPBOX        "Рамка", -1, 0, 0, 10, 10
    LTEXT           "", -1, 0, 0, 10, 10
    CONTROL         "", 1000, "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}", 0, 0, 0, 0, HIDDEN
    CONTROL         "", 1011, "msctls_progress32", 0, 0, 10, 10
}

ICON 129 "icons/info.png"
BITMAP 143, "bulb on.bmp"

STRINGTABLE
BEGIN
    1,   "Проверка связи"
    192  " "
    0x10 "tab\there"
END
)rc";

// Checks the result of kGoodScript field by field. Dialogs, strings and pictures are looked up by
// id, while the controls of a dialog are also reached by index, which is their order in the
// script.
TEST(ResourceScript, GoodScriptGivesDialogsControlsAndStrings) {
    ResourceScript s = ParseResourceScript(kGoodScript, "good.rc");
    ASSERT_EQ(s.dialogs.size(), 2u);
    const DialogTemplate& msg = s.dialogs.at(167);
    // The script is UTF-8, but the parsed texts are in code page 1251, so expected values with
    // Cyrillic letters need the _cp1251 suffix; plain ASCII such as "Arial" is the same in both.
    EXPECT_EQ(msg.caption, "Сообщение"_cp1251);
    EXPECT_EQ(msg.fontFace, "Arial");
    EXPECT_EQ(msg.fontHeight, 14);
    EXPECT_EQ(msg.fontWeight, 700);
    EXPECT_EQ(msg.width, 600);
    EXPECT_EQ(msg.height, 400);
    ASSERT_EQ(msg.controls.size(), 6u);
    EXPECT_EQ(msg.controls[0].kind, ControlKind::Static);
    EXPECT_EQ(msg.controls[0].flags, RS_CENTER);
    // The doubled quotes in the script stand for one quote character, and its \n becomes a real
    // line break.
    EXPECT_EQ(msg.controls[1].text, "Текст \"в кавычках\"\nвторая"_cp1251);
    EXPECT_EQ(msg.controls[1].flags, RS_BORDER);
    EXPECT_EQ(msg.controls[2].flags, RS_DEFAULT);
    EXPECT_EQ(msg.controls[3].flags, RS_HIDDEN | RS_DISABLED);
    // Counted from the empty first line of the literal: DIALOG is 3, BEGIN is 6, CTEXT is 7, so
    // PUSHBUTTON is 10.
    EXPECT_EQ(msg.controls[3].line, 10);
    const ControlTemplate* icon = msg.Find(1003);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->kind, ControlKind::Picture);
    EXPECT_EQ(icon->resourceId, 129);
    EXPECT_EQ(icon->width, 0);  // the picture's own size
    EXPECT_EQ(msg.Find(1010)->width, 32);

    const DialogTemplate& page = s.dialogs.at(150);
    EXPECT_EQ(page.flags, RS_CHILD | RS_NOESCAPE);
    const ControlTemplate* edit = page.Find(1001);
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    // LIMIT=6 sits in the flag list but leaves no bit in flags; its value goes to the limit field
    // checked next.
    EXPECT_EQ(edit->flags, RS_PASSWORD | RS_NUMBER);
    EXPECT_EQ(edit->limit, 6);
    EXPECT_EQ(page.Find(1002)->flags, RS_DROPDOWN | RS_SORT);
    // Without a flag list the flags are exactly 0: the parser adds no default style to a combo
    // box.
    EXPECT_EQ(page.Find(1003)->flags, 0u);
    EXPECT_EQ(page.Find(1005)->flags, RS_GROUP);
    EXPECT_EQ(page.Find(1010)->flags, RS_VERTICAL);
    const ControlTemplate* custom = page.Find(1000);
    EXPECT_EQ(custom->kind, ControlKind::Custom);
    // CONTROL names its class by a text. A class id in braces gives a Custom control and is kept
    // as written, while a known window class such as msctls_progress32, checked below, gives the
    // same kind as the PROGRESS keyword.
    EXPECT_EQ(custom->className, "{03CA02ED-6A7E-4FD9-90B6-D8480B61E13A}");
    EXPECT_EQ(page.Find(1011)->kind, ControlKind::Progress);
    // Several unnamed (-1) controls may share their id.
    EXPECT_EQ(page.controls.size(), 14u);

    EXPECT_EQ(s.strings.at(1), "Проверка связи"_cp1251);
    EXPECT_EQ(s.strings.at(192), " ");
    // The id was written as 0x10, so hexadecimal ids are stored under their value, 16.
    EXPECT_EQ(s.strings.at(16), "tab\there");
    ASSERT_EQ(s.pictures.size(), 2u);
    EXPECT_EQ(s.pictures.at(129), "icons/info.png");
    EXPECT_EQ(s.pictures.at(143), "bulb on.bmp");
}

// One faulty script and the error it must raise; name also becomes part of the test's name.
struct BadScript {
    const char* name;
    const char* text;
    // Counted from 1, and the place where the parser notices the fault, which may be below the
    // line that caused it.
    int line;
    const char* message;  // part of the message
};

const BadScript kBadScripts[] = {
    {"unknown statement", "\nMENU 1\n", 2, "expected DIALOG, STRINGTABLE, ICON or BITMAP"},
    {"duplicate picture", "ICON 1 \"a.png\"\nBITMAP 1 \"b.bmp\"\n", 2, "picture 1 defined twice"},
    {"picture without file", "ICON 1 \"\"\n", 1, "has no file name"},
    {"picture file not a text", "ICON 1, 2\n", 1, "expected the picture's file name"},
    {"unknown control", "DIALOG 1 0 0 10 10\nBEGIN\n  SPINNER 5, 0, 0, 1, 1\nEND\n", 3, "unknown control kind 'SPINNER'"},
    {"unknown flag", "DIALOG 1 0 0 10 10\n{\n EDITTEXT 5, 0, 0, 1, 1, PASWORD\n}\n", 3, "unknown flag 'PASWORD'"},
    {"flag of another kind", "DIALOG 1 0 0 10 10\n{\n LTEXT \"a\", 5, 0, 0, 1, 1, PASSWORD\n}\n", 3,
     "flag PASSWORD does not apply to LTEXT"},
    {"limit on a button", "DIALOG 1 0 0 10 10\n{\n PUSHBUTTON \"a\", 5, 0, 0, 1, 1, LIMIT=3\n}\n", 3,
     "LIMIT does not apply"},
    {"missing field", "DIALOG 1 0 0 10 10\n{\n PUSHBUTTON \"a\", 5, 0, 0, 1\n}\n", 4, "expected height"},
    {"missing text", "DIALOG 1 0 0 10 10\n{\n PUSHBUTTON 5, 0, 0, 1, 1\n}\n", 3, "expected the control's text"},
    {"duplicate control", "DIALOG 1 0 0 10 10\n{\n LTEXT \"a\", 5, 0, 0, 1, 1\n LTEXT \"b\", 5, 0, 0, 1, 1\n}\n",
     4, "control 5 appears twice"},
    {"duplicate dialog", "DIALOG 1 0 0 10 10 {}\n\nDIALOG 1 0 0 10 10 {}\n", 3, "dialog 1 defined twice"},
    {"duplicate string", "STRINGTABLE {\n 1 \"a\"\n 1 \"b\"\n}\n", 3, "string 1 defined twice"},
    {"unclosed dialog", "DIALOG 1 0 0 10 10\n{\n LTEXT \"a\", 5, 0, 0, 1, 1\n", 4, "not closed by END"},
    {"unclosed table", "STRINGTABLE {\n 1 \"a\"\n", 3, "STRINGTABLE not closed"},
    {"unclosed text", "STRINGTABLE {\n 1 \"abc\n}\n", 2, "text not closed"},
    {"unclosed comment", "/* a\n b\n", 1, "comment not closed"},
    {"character outside the code page", "STRINGTABLE {\n 1 \"日本\"\n}\n", 2, "U+65E5 is not in code page 1251"},
    {"invalid UTF-8", "STRINGTABLE {\n 1 \"\xC3\"\n}\n", 2, "not valid UTF-8"},
    {"bad escape", "STRINGTABLE {\n 1 \"a\\q\"\n}\n", 2, "unknown escape"},
    {"string id too large", "STRINGTABLE {\n 70000 \"a\"\n}\n", 2, "out of range"},
    {"malformed number", "DIALOG 1 0 0 10x 10 {}\n", 1, "malformed number"},
    {"unknown class", "DIALOG 1 0 0 10 10\n{\n CONTROL \"\", 5, \"Spinner\", 0, 0, 1, 1\n}\n", 3,
     "unknown control class"},
    {"malformed class id", "DIALOG 1 0 0 10 10\n{\n CONTROL \"\", 5, \"{1234}\", 0, 0, 1, 1\n}\n", 3,
     "unknown control class"},
    {"stray character", "DIALOG 1 0 0 10 10\n{\n LTEXT \"a\"; 5, 0, 0, 1, 1\n}\n", 3, "unexpected character ';'"},
    {"dialog flag on a control", "DIALOG 1 0 0 10 10\n{\n LTEXT \"a\", 5, 0, 0, 1, 1, CHILD\n}\n", 3,
     "does not apply"},
    {"control flag on a dialog", "DIALOG 1 0 0 10 10\nSTYLE PASSWORD\n{\n}\n", 2, "does not apply to DIALOG"},
    {"negative width", "DIALOG 1 0 0 -10 10 {}\n", 1, "width -10 is out of range"},
};

class ResourceScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ResourceScriptErrors, RefusedWithFileLineAndReason) {
    const BadScript& b = GetParam();
    // FAIL is reached when the parser accepts the script, and it leaves the test at once. An
    // exception of another type is not caught here, and GoogleTest reports it as a failure.
    try {
        ParseResourceScript(b.text, "bad.rc");
        FAIL() << "accepted: " << b.name;
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.line(), b.line) << e.what();
        EXPECT_EQ(e.file(), "bad.rc");
        EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        // rfind with position 0 tries no place but the start, so this demands that the message
        // begins with file and line, for example "bad.rc:2: ".
        EXPECT_EQ(std::string(e.what()).rfind("bad.rc:" + std::to_string(b.line) + ": ", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(All, ResourceScriptErrors, ::testing::ValuesIn(kBadScripts),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in these names,
                             // so "invalid UTF-8" becomes "invalid_UTF_8". The cast below is
                             // needed because isalnum is undefined for the negative values a plain
                             // char may have.
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The registry outlives a single test, so the test uses module names of its own and unregisters
// them at the end. Its last check also needs that no other module in this program has a string 1.
TEST(ResourceRegistry, ModulesKeepTheirOwnIdsAndEmptyModuleSearchesAll) {
    ASSERT_TRUE(RegisterResources("test_prog", "STRINGTABLE { 1 \"программа\" 2 \"только здесь\" }\n"
                                               "DIALOG 5 0 0 10 10 { LTEXT \"p\", 1, 0, 0, 1, 1 }",
                                  "prog.rc"));
    ASSERT_TRUE(RegisterResources("test_lib", "STRINGTABLE { 1 \"библиотека\" }\n"
                                              "DIALOG 5 0 0 20 20 { }",
                                  "lib.rc"));
    EXPECT_EQ(LoadString(1, "test_prog"), "программа"_cp1251);
    EXPECT_EQ(LoadString(1, "test_lib"), "библиотека"_cp1251);
    EXPECT_EQ(LoadString(2, "test_lib"), "");  // a module never reads another's table
    // LoadString gives an empty text for a missing id, which looks like a string that is really
    // empty; FindString tells the two apart.
    EXPECT_FALSE(FindString(2, "test_lib").has_value());
    EXPECT_EQ(LoadString(2, ""), "только здесь"_cp1251);
    EXPECT_EQ(LoadString(1, ""), "программа"_cp1251);  // registration order
    ASSERT_NE(LoadDialogTemplate(5, "test_lib"), nullptr);
    // Both modules have a dialog 5; the width, 20 against 10, shows which one was returned.
    EXPECT_EQ(LoadDialogTemplate(5, "test_lib")->width, 20);
    EXPECT_EQ(LoadDialogTemplate(6, "test_lib"), nullptr);
    EXPECT_EQ(LoadString(1, "no_such_module"), "");

    // A newer script of a module replaces the older; the older template stays readable.
    const DialogTemplate* old = LoadDialogTemplate(5, "test_prog");
    ASSERT_TRUE(RegisterResources("test_prog", "STRINGTABLE { 1 \"новая\" }", "prog2.rc"));
    EXPECT_EQ(LoadString(1, "test_prog"), "новая"_cp1251);
    // The new script replaces the module's whole set and does not merge with it: prog2.rc has no
    // dialog 5, so the old one is no longer found.
    EXPECT_EQ(LoadDialogTemplate(5, "test_prog"), nullptr);
    EXPECT_EQ(old->controls.at(0).text, "p");
    UnregisterResources("test_prog");
    UnregisterResources("test_lib");
    EXPECT_EQ(LoadString(1, ""), "");
}

TEST(ResourceRegistry, PicturesBelongToTheirModule) {
    // The explicit length 3 is needed because the first byte is zero; built from the literal
    // alone, the string would be empty.
    RegisterPictureResource("test_pic_a", 7, std::string("\x00\x01\x02", 3));
    RegisterPictureResource("test_pic_b", 7, "BM");
    ASSERT_TRUE(FindPictureResource(7, "test_pic_a").has_value());
    EXPECT_EQ(*FindPictureResource(7, "test_pic_a"), std::string_view("\x00\x01\x02", 3));  // bytes kept whole
    EXPECT_EQ(*FindPictureResource(7, "test_pic_b"), "BM");
    // With an empty module name the search finds the picture of test_pic_a, which was registered
    // first.
    EXPECT_EQ(*FindPictureResource(7, ""), std::string_view("\x00\x01\x02", 3));
    EXPECT_FALSE(FindPictureResource(8, "test_pic_a").has_value());
    // Replacing keeps what was handed out before readable.
    std::string_view old = *FindPictureResource(7, "test_pic_b");
    RegisterPictureResource("test_pic_b", 7, "PNG");
    EXPECT_EQ(*FindPictureResource(7, "test_pic_b"), "PNG");
    EXPECT_EQ(old, "BM");
    // The call that removes a module's strings and dialogs removes its pictures too.
    UnregisterResources("test_pic_a");
    EXPECT_FALSE(FindPictureResource(7, "test_pic_a").has_value());
    UnregisterResources("test_pic_b");
}

TEST(ResourceRegistry, BrokenScriptIsNotRegisteredAndItsErrorIsKept) {
    // Where ParseResourceScript throws, RegisterResources returns false and keeps the message. The
    // first string 1 is valid by itself, yet it must not be found afterwards: a script is taken
    // whole or not at all.
    EXPECT_FALSE(RegisterResources("test_broken", "STRINGTABLE {\n 1 \"a\"\n 1 \"b\" }", "broken.rc"));
    EXPECT_EQ(LoadString(1, "test_broken"), "");
    std::vector<std::string> errors = ResourceLoadErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "broken.rc:3: string 1 defined twice");
}

}  // namespace
