// Message boxes: the test script (records and answers without showing), and real boxes run
// modally, answered by keys and clicks as a person would.
#include <gtest/gtest.h>

#include <functional>

#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"

using namespace platform;
namespace pt = platform::testing;

namespace {

TEST(MessageBoxScript, RecordsEveryBoxAndAnswersInOrder) {
    MessageBoxScript script{IDNO, IDCANCEL};
    HWND owner = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(MessageBox(owner, "Удалить товар?"_cp1251, "Конфигурация"_cp1251, MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Сохранить?"_cp1251, "Вопрос"_cp1251, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(script.PendingAnswers(), 0u);
    // Out of answers: the first button answers, and the record says so.
    EXPECT_EQ(MessageBox(nullptr, "Готово"_cp1251, "", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "Ещё?"_cp1251, "", MB_YESNO), IDYES);

    const auto& shown = script.Shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(shown[0].text, "Удалить товар?"_cp1251);
    EXPECT_EQ(shown[0].caption, "Конфигурация"_cp1251);
    EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(shown[0].answer, IDNO);
    EXPECT_TRUE(shown[0].scripted);
    EXPECT_EQ(shown[1].answer, IDCANCEL);
    EXPECT_FALSE(shown[2].scripted);
    EXPECT_EQ(shown[3].answer, IDYES);
    EXPECT_FALSE(shown[3].scripted);
    // No window was made for any of them.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(MessageBoxScript, ScriptsNestAndTheOuterComesBack) {
    MessageBoxScript outer{IDYES};
    {
        MessageBoxScript inner;
        inner.Answer(IDNO);
        EXPECT_EQ(MessageBox(nullptr, "a", "", MB_YESNO), IDNO);
        EXPECT_EQ(inner.Shown().size(), 1u);
    }
    EXPECT_EQ(MessageBox(nullptr, "b", "", MB_YESNO), IDYES);
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].text, "b");
}

// A real box, driven from a timer of a helper window once the box is up: the box's first
// button has the focus, so the focus leads to the box. A box still open after a few ticks is
// ended with kStillOpen.
constexpr int kStillOpen = -5;  // the box ignored what was done to it

struct BoxCase {
    const char* name;
    UINT type;
    std::function<void(HWND box)> act;  // run once per tick until the box has ended
    int expected;
};

class MessageBoxShown : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxShown, AnswersByKeysAndClicks) {
    const BoxCase& c = GetParam();
    std::string seenText, seenCaption;
    int ticks = 0;
    HWND helper = CreatePopupWindow(RECT{0, 0, 10, 10}, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_TIMER) {
            Dialog* box = Dialog::FromHandle(GetFocus());
            if (box) {
                if (++ticks == 1) {
                    seenText = box->GetDlgItemText(100);
                    seenCaption = GetWindowText(box->GetSafeHwnd());
                }
                c.act(box->GetSafeHwnd());
                if (ticks > 3) box->EndDialog(kStillOpen);
            }
        }
        return DefWindowProc(h, m, w, l);
    });
    SetTimer(helper, 1, 20);
    const int answer = MessageBox(helper, "Весы не подключены!"_cp1251, "Ошибка"_cp1251, c.type);
    KillTimer(helper, 1);
    DestroyWindow(helper);
    EXPECT_EQ(answer, c.expected);
    EXPECT_EQ(seenText, "Весы не подключены!"_cp1251);
    EXPECT_EQ(seenCaption, "Ошибка"_cp1251);
}

const BoxCase kBoxCases[] = {
    {"OkByEnter", MB_OK | MB_ICONERROR, [](HWND b) { pt::KeyPress(b, VK_RETURN); }, IDOK},
    {"OkByEsc", MB_OK, [](HWND b) { pt::KeyPress(b, VK_ESCAPE); }, IDOK},
    {"OkCancelByEnter", MB_OKCANCEL, [](HWND b) { pt::KeyPress(b, VK_RETURN); }, IDOK},
    {"OkCancelByEsc", MB_OKCANCEL | MB_ICONWARNING, [](HWND b) { pt::KeyPress(b, VK_ESCAPE); }, IDCANCEL},
    {"OkCancelByClick", MB_OKCANCEL, [](HWND b) { pt::ClickItem(b, IDCANCEL); }, IDCANCEL},
    {"YesNoByEnter", MB_YESNO | MB_ICONQUESTION, [](HWND b) { pt::KeyPress(b, VK_RETURN); }, IDYES},
    {"YesNoByClick", MB_YESNO, [](HWND b) { pt::ClickItem(b, IDNO); }, IDNO},
    {"YesNoIgnoresEsc", MB_YESNO, [](HWND b) { pt::KeyPress(b, VK_ESCAPE); }, kStillOpen},
};

// A box over its owner has the frame of a dialog box on its edge; inside it, its own ground.
TEST(MessageBoxFramed, ABoxOverItsOwnerShowsWhereItEnds) {
    CBitmap shot;
    HWND owner = CreatePopupWindow(RECT{0, 0, 1024, 768}, [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_TIMER)
            if (Dialog* box = Dialog::FromHandle(GetFocus())) {
                shot = pt::GrabWindow(box->GetSafeHwnd());
                box->EndDialog(IDOK);
            }
        return DefWindowProc(h, m, w, l);
    }, WS_VISIBLE);
    SetTimer(owner, 1, 20);
    EXPECT_EQ(MessageBox(owner, "Весы не подключены!"_cp1251, "Ошибка"_cp1251, MB_OK | MB_ICONERROR), IDOK);
    KillTimer(owner, 1);
    DestroyWindow(owner);
    ASSERT_FALSE(shot.IsNull());
    const int right = shot.Width() - 1, bottom = shot.Height() - 1;
    for (POINT p : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}, POINT{right / 2, bottom}})
        EXPECT_EQ(shot.GetPixel(p.x, p.y), RGB(100, 100, 100)) << p.x << "," << p.y;
    EXPECT_EQ(shot.GetPixel(1, 1), RGB(240, 240, 240));
    EXPECT_EQ(shot.GetPixel(right - 1, bottom - 1), RGB(240, 240, 240));
}

INSTANTIATE_TEST_SUITE_P(All, MessageBoxShown, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
