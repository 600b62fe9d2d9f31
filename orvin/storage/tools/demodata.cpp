// scale-demodata FOLDER: writes the embedded default working folder's data: the eight empty
// database files into FOLDER/Internal/, filled with a few demonstration products in their
// groups, operators, label formats, tare names, the products' picture resources and help
// topics; the products' pictures, the slideshow's pictures, the self-service scenario, the help
// topics' texts and pictures and the exchange folders into the shared folder FOLDER/Shared/;
// and FOLDER/Config.txt (the defaults plus a default label format, the hot-key pages of the
// groups, the slideshow and self-service with its scenario). Existing files of these names are
// replaced.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoCatalogue.h"
#include "DemoExchange.h"
#include "DemoHelp.h"
#include "DemoPictures.h"
#include "DemoScenario.h"
#include "platform/app.h"
#include "platform/database.h"
#include "platform/text.h"
#include "storage/config.h"
#include "storage/dbmodule.h"

using platform::literals::operator""_cp1251;
namespace fs = std::filesystem;

namespace {

struct User {
    int number;
    std::string_view name;
    int role;
    const char* password;
    const char* rights;  // s23 to s34, one digit each
};

// Demonstration operators; their passwords are demo values, shown in the README.
const User kUsers[] = {
    {1, "Администратор"_cp1251, 0, "1111", "111111111100"},
    {2, "Оператор"_cp1251, 1, "2222", "001000111001"},
};

struct Label {
    int number;
    std::string_view name;
    const char* templateFile;
};

// Template files below the shared folder (key 6). One format per product type (field 13 of
// the product names it) and the basket list, whose template carries the PDF417 code.
constexpr int kWeighedFormat = 1, kPieceFormat = 2, kBasketFormat = 3;
const Label kLabels[] = {
    {kWeighedFormat, "Весовой 58x60"_cp1251, "Upload\\Labels\\Price58x60.lpr"},
    {kPieceFormat, "Штучный 58x60"_cp1251, "Upload\\Labels\\Piece58x60.lpr"},
    {kBasketFormat, "Корзина 58x60"_cp1251, "Upload\\Labels\\List58x60.lpr"},
};

const std::string_view kTares[] = {"Лоток"_cp1251, "Пакет"_cp1251, "Коробка"_cp1251};

std::string Ean13(const std::string& twelve) {
    int sum = 0;
    for (std::size_t i = 0; i < twelve.size(); ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    return twelve + std::to_string((10 - sum % 10) % 10);
}

bool Check(int result, const char* what) {
    if (result) return true;
    std::fprintf(stderr, "scale-demodata: %s not stored\n", what);
    return false;
}

bool FillProducts() {
    bool ok = true;
    for (const demo::Product& p : demo::kProducts) {
        CZRRecordProduct r;
        r.SetInt(p.code, 0);
        if (*p.barcode) r.SetString(Ean13(p.barcode), 1);
        r.SetString(std::string(p.name), 2);
        r.SetInt(p.type, 3);
        r.SetString(p.price, 4);
        r.SetInt(p.type == 2 ? p.code : p.group, 5);
        for (int column = 6; column <= 8; ++column) r.SetInt(0, column);
        r.SetInt(p.plu, 10);
        r.SetInt(p.shelfLifeDays, 11);
        r.SetString("0", 12);
        r.SetInt(p.type == 2 ? 0 : p.type == 1 ? kPieceFormat : kWeighedFormat, 13);
        r.SetInt(0, 14);
        r.SetInt(0, 15);
        // Weighed fruit comes in a tray (tare resource 1) of 10 g.
        r.SetString(p.group == 1 ? "0.010" : "0", 22);
        r.SetInt(p.group == 1 ? 1 : 0, 25);
        r.SetInt(p.type == 2 ? 0 : demo::PictureKey(p), 30);
        ok = Check(DbSaveProduct(&r, 1), "product") && ok;
    }
    return ok;
}

bool FillUsers() {
    bool ok = true;
    for (const User& u : kUsers) {
        CZRRecordUser r;
        r.SetInt(u.number, 0);
        r.SetString(std::string(u.name), 1);
        r.SetInt(u.role, 2);
        r.SetString(u.password, 3);
        for (int i = 0; i < 12; ++i) r.SetString(std::string(1, u.rights[i]), 23 + i);
        ok = Check(DbSaveUser(&r, 1), "operator") && ok;
    }
    return ok;
}

bool FillLabels() {
    bool ok = true;
    for (const Label& l : kLabels) {
        CZRRecordLabel r;
        r.SetInt(l.number, 0);
        r.SetString(std::string(l.name), 1);
        r.SetInt(0, 2);
        r.SetString(l.templateFile, 21);
        ok = Check(DbSaveLabel(&r, 1), "label format") && ok;
    }
    return ok;
}

bool FillTares() {
    bool ok = true;
    int key = 1;
    for (std::string_view name : kTares) {
        CZRRecordResource r;
        r.SetInt(key++, 0);
        r.SetInt(1, 1);
        r.SetString(std::string(name), 21);
        ok = Check(DbSaveResource(&r, 1), "tare name") && ok;
    }
    return ok;
}

// The products' pictures: resources of kind 3 whose text is the file below the shared folder.
bool FillPictureResources() {
    bool ok = true;
    for (const demo::Product& p : demo::kProducts) {
        if (p.type == 2) continue;
        CZRRecordResource r;
        r.SetInt(demo::PictureKey(p), 0);
        r.SetInt(3, 1);
        r.SetString(demo::PictureFile(p), 21);
        ok = Check(DbSaveResource(&r, 1), "picture resource") && ok;
    }
    return ok;
}

// One hot-key page of 18 keys for each group, named after it (keys 450 and on), its goods on
// the first keys in the catalogue's order: the page-group buttons and the customer's card
// then name the group.
void SetHotKeyPages(CZRConfig& config) {
    constexpr int kFirstHotKey = 2001, kKeysPerPage = 18, kFirstPageName = 450;
    int page = 0;
    for (const demo::Product& group : demo::kProducts) {
        if (group.type != 2) continue;
        config.SetString(kFirstPageName + page, std::string(group.name));
        int key = kFirstHotKey + kKeysPerPage * page;
        for (const demo::Product& p : demo::kProducts)
            if (p.type != 2 && p.group == group.code) config.SetInt(key++, p.code);
        ++page;
    }
    config.SetInt(402, page);  // the pages in use
}

// Self-service allowed with the demonstration scenario, and the slideshow's pictures, which
// self-service shows when the scale stands idle.
void SetSelfServiceAndSlideshow(CZRConfig& config) {
    config.SetInt(27, 1);
    config.SetString(952, demo::kScenarioFile);
    config.SetInt(700, 1);
    for (std::size_t i = 0; i < std::size(demo::kSlides); ++i) config.SetString(101 + static_cast<int>(i), demo::kSlides[i]);
}

// The settings, and the exchange folders and import file they name (the tables still open).
bool WriteConfig(const fs::path& folder) {
    CZRConfig config;
    config.SetInt(213, kWeighedFormat);  // products without a format of their own
    config.SetInt(216, kBasketFormat);   // basket labels
    SetHotKeyPages(config);
    SetSelfServiceAndSlideshow(config);
    const bool exchange = demo::PrepareExchange(config, folder / "Shared");
    return config.Save((folder / "Config.txt").c_str()) == 1 && exchange;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scale-demodata FOLDER\n");
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    const fs::path internal = folder / "Internal";
    std::error_code ec;
    fs::create_directories(internal, ec);
    const char* files[] = {"Resources.mdb", "Lumera.mdb", "Users.mdb",  "Labels.mdb",
                           "Help.mdb",      "Sells.mdb",  "Reports.mdb", "LumeraAdd.mdb"};
    try {
        for (const char* name : files) {
            fs::remove(internal / name, ec);
            platform::Database::CreateFieldsTable((internal / name).string());
        }
    } catch (const platform::DatabaseException& e) {
        std::fprintf(stderr, "scale-demodata: %s\n", e.what());
        return 1;
    }
    auto path = [&](const char* name) { return (internal / name).string(); };
    bool ok = DbOpenResources(path("Resources.mdb").c_str()) == 0 && DbOpenProducts(path("Lumera.mdb").c_str()) == 0 &&
              DbOpenUsers(path("Users.mdb").c_str()) == 0 && DbOpenLabels(path("Labels.mdb").c_str()) == 0 &&
              DbOpenHelp(path("Help.mdb").c_str()) == 0;
    ok = ok && FillProducts();
    ok = FillUsers() && ok;
    ok = FillLabels() && ok;
    ok = FillTares() && ok;
    ok = FillPictureResources() && ok;
    ok = demo::FillHelpTopics() && ok;
    ok = WriteConfig(folder) && ok;
    DbCloseAll();
    // The pictures' texts need the platform's fonts.
    platform::InitApplication(argc, argv);
    const fs::path shared = folder / "Shared";
    ok = demo::DrawPictures(shared) && ok;
    ok = demo::WriteScenario(shared / demo::kScenarioFolder / demo::kScenarioFile) && ok;
    ok = demo::WriteHelpTexts(shared) && ok;
    platform::ExitApplication();
    if (!ok) std::fprintf(stderr, "scale-demodata: the demonstration data is incomplete\n");
    return ok ? 0 : 1;
}
