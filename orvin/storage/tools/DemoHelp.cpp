// The help topics: how to weigh, how to print a label, and the basket, each a text the help
// screen's viewer pages through and a picture beside the topic list (DemoPictures.cpp).
#include "DemoHelp.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "DemoCatalogue.h"
#include "platform/text.h"
#include "storage/dbmodule.h"
#include "storage/recordset.h"

namespace demo {

namespace {

// The topics' texts in the order of kHelpTopics; an empty line separates paragraphs.
const char* const kTexts[] = {
    "Выберите товар: коснитесь его клавиши на экране клавиш быстрого доступа или найдите его "
    "в просмотре базы или поиском (кнопки внизу экрана).\n"
    "\n"
    "Положите товар на платформу весов и дождитесь, пока вес станет стабильным. Вверху экрана "
    "видны масса, цена и стоимость.\n"
    "\n"
    "Тара: положите пустую тару на платформу и нажмите кнопку тары, её вес вычитается из массы. "
    "Кнопка нуля возвращает показания пустой платформы к нулю.\n"
    "\n"
    "Штучный товар не взвешивают: на его карточке наберите количество на клавиатуре и нажмите ВВОД.",

    "Когда вес стабилен и стоимость больше нуля, кнопка ПЕЧАТЬ становится доступной. Нажмите её, "
    "и принтер напечатает этикетку товара.\n"
    "\n"
    "На этикетке: название, дата упаковки и срок годности, вес или количество, цена, стоимость и "
    "штрихкод с кодом товара и стоимостью.\n"
    "\n"
    "Весовой товар печатается на формате \"Весовой 58x60\", штучный на формате \"Штучный 58x60\". "
    "Формат по умолчанию выбирается в списке ПЕЧАТЬ системного меню.",

    "Корзина собирает до девяти покупок, чтобы напечатать их общий список одной этикеткой.\n"
    "\n"
    "Кнопка \"В корзину\" включает режим корзины: теперь каждое нажатие ПЕЧАТЬ добавляет товар "
    "в корзину и печатает его этикетку.\n"
    "\n"
    "Экран корзины показывает покупки и общую сумму. ПЕЧАТЬ на экране корзины печатает этикетку "
    "со списком покупок (штрихкод PDF417) и итогом, после чего корзина очищается. Кнопка очистки "
    "удаляет все покупки из корзины.",
};

// WriteHelpTexts pairs texts and topics by index alone, so this guards the count but not the
// order.
static_assert(std::size(kTexts) == std::size(kHelpTopics), "one text per help topic");

// Puts a CR before each line feed and ends the text with CR LF: "a\n\nb" becomes "a\r\n\r\nb\r\n".
// The input must not hold CR LF already, or its CRs would be doubled.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out + "\r\n";
}

}  // namespace

// Needs the help table open: a null DbHelp() gives false before any row is tried. The first row
// that fails ends the loop, and the rows saved before it stay.
bool FillHelpTopics() {
    bool ok = DbHelp() != nullptr;
    for (const HelpTopic& t : kHelpTopics) {
        if (!ok) break;
        // A new record for each topic keeps fields of the topic before from being carried over.
        CZRRecordHelp r;
        r.SetInt(t.key, 0);
        // The titles are already in code page 1251 through their literal suffix, so unlike the
        // texts they are stored without conversion.
        r.SetString(std::string(t.title), 1);
        r.SetString(t.textFile, 21);
        r.SetString(t.pictureFile, 22);
        ok = DbHelp()->Save(&r, 1) != 0;
    }
    if (!ok) std::fprintf(stderr, "scale-demodata: help topic not stored\n");
    return ok;
}

bool WriteHelpTexts(const std::filesystem::path& shared) {
    bool ok = true;
    for (std::size_t i = 0; i < std::size(kHelpTopics); ++i) {
        const std::filesystem::path path = Below(shared, kHelpTopics[i].textFile);
        std::error_code ec;
        // The error code is not looked at here: without the folder the file cannot be opened, and
        // the check after the writing reports that.
        std::filesystem::create_directories(path.parent_path(), ec);
        // Binary mode, since WithCrLf has already made the line ends.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << WithCrLf(platform::Utf8ToCp1251(kTexts[i]));
        // One check covers a failed open, a failed write and a failed flush, because the stream
        // keeps its error state. The loop goes on, so one bad file does not hold back the other
        // texts.
        if (!file.flush()) {
            std::fprintf(stderr, "scale-demodata: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace demo
