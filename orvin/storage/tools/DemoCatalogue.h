// The goods of the embedded default working folder: the product groups and the products in
// them, each with the drawing of its picture. The database records, the pictures, the hot
// keys and the self-service scenario are all made from this one table.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace demo {

using platform::literals::operator""_cp1251;

// What a product's picture shows.
enum class Look { Group, Apple, Banana, Orange, Tomato, Cucumber, Potato, Milk, Cheese, Kefir, Loaf, Rye, Scale, Label, Basket };

struct Product {
    int code;
    std::string_view name;
    int type;             // 0 weighed, 1 piece, 2 group
    const char* price;
    int group;
    int plu;
    const char* barcode;  // twelve digits; the check digit is added
    int shelfLifeDays;
    Look look;
};

inline const Product kProducts[] = {
    {1, "Фрукты"_cp1251, 2, "0", 0, 0, "", 0, Look::Group},
    {2, "Молочные продукты"_cp1251, 2, "0", 0, 0, "", 0, Look::Group},
    {3, "Хлеб"_cp1251, 2, "0", 0, 0, "", 0, Look::Group},
    {4, "Овощи"_cp1251, 2, "0", 0, 0, "", 0, Look::Group},
    {101, "Яблоки Гала"_cp1251, 0, "129.90", 1, 1, "460123400101", 14, Look::Apple},
    {102, "Бананы"_cp1251, 0, "99.50", 1, 2, "460123400102", 7, Look::Banana},
    {103, "Апельсины"_cp1251, 0, "149.00", 1, 3, "460123400103", 14, Look::Orange},
    {201, "Молоко 3,2% 1 л"_cp1251, 1, "89.90", 2, 21, "460123400201", 10, Look::Milk},
    {202, "Сыр Российский"_cp1251, 0, "649.00", 2, 22, "460123400202", 30, Look::Cheese},
    {203, "Кефир 1% 0,5 л"_cp1251, 1, "59.90", 2, 23, "460123400203", 7, Look::Kefir},
    {301, "Батон нарезной"_cp1251, 1, "45.00", 3, 31, "460123400301", 3, Look::Loaf},
    {302, "Хлеб Бородинский"_cp1251, 1, "62.00", 3, 32, "460123400302", 5, Look::Rye},
    {401, "Помидоры"_cp1251, 0, "189.00", 4, 41, "460123400401", 7, Look::Tomato},
    {402, "Огурцы"_cp1251, 0, "119.00", 4, 42, "460123400402", 7, Look::Cucumber},
    {403, "Картофель"_cp1251, 0, "39.90", 4, 43, "460123400403", 30, Look::Potato},
};

// The picture resource of a product (its field 30) and the file it names below the shared
// folder: in the upload folder of pictures, where the back office puts them and from where
// the program shows them.
inline int PictureKey(const Product& p) { return 1000 + p.code; }
inline std::string PictureFile(const Product& p) { return "Upload\\Pictures\\" + std::to_string(p.code) + ".bmp"; }

// A file name below the shared folder, with the system's backslashes, as a path here.
inline std::filesystem::path Below(const std::filesystem::path& shared, std::string name) {
    for (char& ch : name)
        if (ch == '\\') ch = '/';
    return shared / name;
}

// The slideshow's pictures below the shared folder (settings keys 101 and on).
inline constexpr const char* kSlides[] = {"Slides\\Slide1.bmp", "Slides\\Slide2.bmp", "Slides\\Slide3.bmp"};

// The help topics (the help table's rows): the title the topic list shows, and the text file
// and picture that the help screen shows for it, in the upload folders of the shared folder
// (the screens open files only below the upload folder).
struct HelpTopic {
    int key;
    std::string_view title;
    const char* textFile;
    const char* pictureFile;
    Look look;
};

inline const HelpTopic kHelpTopics[] = {
    {1, "Как взвесить товар"_cp1251, "Upload\\Texts\\Weigh.txt", "Upload\\Pictures\\Weigh.bmp", Look::Scale},
    {2, "Как напечатать этикетку"_cp1251, "Upload\\Texts\\Print.txt", "Upload\\Pictures\\Print.bmp", Look::Label},
    {3, "Корзина покупок"_cp1251, "Upload\\Texts\\Basket.txt", "Upload\\Pictures\\Basket.bmp", Look::Basket},
};

// The self-service scenario (settings key 952) in the default scenario folder (key 951) below
// the shared folder.
inline constexpr const char* kScenarioFolder = "SelfScenario";
inline constexpr const char* kScenarioFile = "Demo.ssc";

}  // namespace demo
