// The import from the import file: when a flagged import is due, the marks it leaves, the
// clearing of tables, how record lines become rows, failed lines, settings lines, names that
// would leave the shared folder, and the import on request.
#include <filesystem>
#include <string>

#include <platform/paths.h>
#include <platform/text.h>
#include <selfservice/CScenario.h>

#include "exchange_fixture.h"

using namespace platform::literals;
namespace fs = std::filesystem;

namespace {

// Returns the text between the first and the second line feed. The carriage return stays, so
// "##@@&&\r\n#new\r\n" gives "#new\r", and callers compare against that.
std::string SecondLine(const std::string& content) {
    // Without a line feed find gives npos, and adding 1 wraps it to 0, so the whole text comes
    // back instead of an out-of-range substr.
    std::size_t start = content.find('\n') + 1;
    return content.substr(start, content.find('\n', start) - start);
}

}  // namespace

using ExchangeImport = ExchangeTest;

TEST_F(ExchangeImport, FlagFileAndSecondLineDecideWhetherAFlaggedImportIsDue) {
    struct Case {
        const char* what;
        bool flag;
        const char* second;
        platform::BOOL flagged;
        bool imported;
    };
    const Case cases[] = {
        {"flag and a new file", true, "#new", TRUE, true},
        {"flag but already imported", true, "@new", TRUE, false},
        {"new file without a flag", false, "#new", TRUE, false},
        {"on request, already imported", false, "@new", FALSE, true},
    };
    for (const Case& c : cases) {
        // The cases share one database. Without this, the Milk stored by the first case would look
        // like an import in the second.
        DbClearTables(true, true, true, true, true, false, false);
        WriteImport({"<D 12;461;Milk;1;35.5"}, c.second);
        if (c.flag) Write(ImportFlag(), "");
        EXPECT_EQ(core_->ImportData(c.flagged), TRUE) << c.what;
        EXPECT_EQ(ProductName(12), c.imported ? "Milk" : "<none>") << c.what;
        // This matters most in the "already imported" case, where the flag file is used up
        // although no line is read. The last two cases never create one.
        EXPECT_FALSE(fs::exists(ImportFlag())) << c.what;
        std::string second = SecondLine(Read(ImportFile()));
        EXPECT_EQ(second[0], c.imported ? '@' : c.second[0]) << c.what;
        EXPECT_EQ(second.substr(1), "new\r") << c.what;
    }
}

TEST_F(ExchangeImport, FileThatCannotBeReadFailsAndStaysNew) {
    struct Case {
        const char* what;
        std::string content;  // empty: no file
    };
    const Case cases[] = {
        {"no file", ""},
        {"wrong header", "##@@\r\n#new\r\n<D 12;461;Milk\r\n"},
        {"no second line", "##@@&&\r\n"},
        {"second line without a line feed", "##@@&&\r\n#new"},
    };
    for (const Case& c : cases) {
        // Drops the file of the case before, so that the case with empty content runs with none.
        // fs::remove reports no error when there is nothing to remove.
        fs::remove(ImportFile());
        if (!c.content.empty()) Write(ImportFile(), c.content);
        EXPECT_EQ(core_->ImportData(FALSE), FALSE) << c.what;
        EXPECT_EQ(ProductName(12), "<none>") << c.what;
        if (!c.content.empty()) {
            EXPECT_EQ(Read(ImportFile()), c.content) << c.what;
        }
    }
    // The import on request says so in the general slot.
    fs::remove(ImportFile());
    core_->ImportNow();
    EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], 5091);
    EXPECT_EQ(std::string(core_->m_sErrorText[CZRScaleCore::kSlotGeneral].c_str()), "Импорт данных!"_cp1251);
}

// The first case also shows that spaces around $$$CLR are ignored. In the last case key 817 is
// "0", which protects the products both ways: the old row is not cleared and the new one is not
// stored.
TEST_F(ExchangeImport, ClearLineEmptiesOnlyTheImportedTablesAndOnlyBeforeALongLine) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        const char* productsKey;
        bool oldProductKept;
        bool newProductStored;
    };
    const std::string longLine(300, 'x');
    const Case cases[] = {
        {"clear line", {"  $$$CLR ", "<D 13;462;Kefir"}, "1", false, true},
        {"clear line after a long line", {longLine, "$$$CLR", "<D 13;462;Kefir"}, "1", true, true},
        {"products not imported", {"$$$CLR", "<D 13;462;Kefir"}, "0", true, false},
    };
    for (const Case& c : cases) {
        DbClearTables(true, true, true, true, true, false, false);
        CZRRecordProduct old = Row<CZRRecordProduct>({{0, "12"}, {2, "Milk"}});
        ASSERT_TRUE(DbSaveProduct(&old, 1));
        // The configuration lives through all the cases, so the key is set anew in each one.
        core_->m_Config.SetString(817, c.productsKey);
        WriteImport(c.lines);
        EXPECT_EQ(core_->ImportData(FALSE), TRUE) << c.what;
        EXPECT_EQ(ProductName(12), c.oldProductKept ? "Milk" : "<none>") << c.what;
        EXPECT_EQ(ProductName(13), c.newProductStored ? "Kefir" : "<none>") << c.what;
    }
}

// A database file that refuses to delete rows (a trigger stands in for a full disk or a
// damaged file): a clear line that cannot empty an imported table fails the import as a failed
// commit does, with the table's code in the log, and no line is added beside the old rows. A
// refusing table that the import does not touch is no failure.
TEST_F(ExchangeImport, ClearLineThatCannotEmptyATableFailsTheImportAndAddsNothing) {
    struct Case {
        const char* file;
        const char* helpKey;  // 815: help topics imported (and cleared)
        bool imported;
    };
    const Case cases[] = {{"Lumera.mdb", "0", false}, {"Help.mdb", "1", false}, {"Help.mdb", "0", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " help key " + c.helpKey);
        DbClearTables(true, true, true, true, true, false, false);
        // The log grows from case to case, so the search below starts at this count. Otherwise the
        // third case, which expects no entry, would find the help topic code logged by the second.
        const std::size_t logged = ScaleCoreWorld::LogEntries().size();
        // The third case expects 0 here, while the second leaves 5092 behind.
        core_->m_nErrorCode[CZRScaleCore::kSlotGeneral] = 0;
        CZRRecordProduct old = Row<CZRRecordProduct>({{0, "12"}, {2, "Milk"}});
        ASSERT_TRUE(DbSaveProduct(&old, 1));
        CZRRecord topic;  // the trigger refuses only the deletion of a row
        topic.SetString("1", 0);
        ASSERT_TRUE(DbHelp()->Save(&topic, 1));
        core_->m_Config.SetString(815, c.helpKey);
        WriteImport({"$$$CLR", "<D 13;462;Kefir"});
        Write(ImportFlag(), "");
        // A second connection to the same SQLite file. A trigger is part of the database file, so
        // it also stops deletions made through the core's own connection.
        platform::Database refusing;
        refusing.Open((world_->Dir() / "Internal" / c.file).string());
        refusing.Execute("CREATE TRIGGER refuse BEFORE DELETE ON FieldsTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
        EXPECT_EQ(core_->ImportData(TRUE), c.imported ? TRUE : FALSE);
        // The trigger must go before the next round: DbClearTables has to delete rows again, and
        // Help.mdb serves two cases, where creating a second trigger of the same name would fail.
        refusing.Execute("DROP TRIGGER refuse");
        // In the second case only the help file refuses, yet Milk is still there: clearing the
        // products must not take effect when another imported table cannot be emptied.
        EXPECT_EQ(ProductName(12), c.imported ? "<none>" : "Milk");
        EXPECT_EQ(ProductName(13), c.imported ? "Kefir" : "<none>");
        // After a failure both the '#' mark and the flag file stay, which is the state in which a
        // flagged import is due, so the next one tries again.
        EXPECT_EQ(SecondLine(Read(ImportFile()))[0], c.imported ? '@' : '#');
        EXPECT_EQ(fs::exists(ImportFlag()), !c.imported);
        EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], c.imported ? 0 : 5092);
        // The expected code follows from the table that refused, not from the line being read.
        const int code = std::string(c.file) == "Help.mdb" ? kDbErrHelpNotStored : kDbErrProductNotStored;
        const std::vector<ScaleCoreLogEntry> entries = ScaleCoreWorld::LogEntries();
        bool codeLogged = false;
        for (std::size_t i = logged; i < entries.size(); ++i)
            codeLogged = codeLogged || (entries[i].event == 24 && entries[i].error == static_cast<unsigned>(code));
        EXPECT_EQ(codeLogged, !c.imported);
    }
}

TEST_F(ExchangeImport, RecordLinesBecomeRowsColumnByColumn) {
    // 600 characters, in three runs of different letters, so that the checks below can tell which
    // part landed in which column.
    const std::string longText = std::string(255, 'a') + std::string(255, 'b') + std::string(90, 'c');
    std::string resource = "<R 7";
    // Field 21 is the overlong one. Its text spreads backwards in pieces of 255: the 'a' run stays
    // in 21, the 'b' run replaces "f20" and the last 90 characters replace "f19". Field 18 has a
    // text of its own to show that the spreading stops before it.
    for (int i = 1; i <= 21; ++i) resource += ";" + (i == 21 ? longText : i == 18 ? std::string("own18") : std::string("f") + std::to_string(i));
    WriteImport({
        "<D 12;461;" + std::string(300, 'M') + ";1;35.5;;;;",   // long name, empty path columns
        resource,
        "<N 1; 77",                                              // a settings line: no row
        "<X 5;ignored",
        "  <S  3 ; Help topic ; text ",
    });
    core_->m_Config.SetString(815, "1");
    ASSERT_EQ(core_->ImportData(FALSE), TRUE);

    CZRRecordProduct product;
    ASSERT_TRUE(DbFindProduct(&product, 12));
    // A product name is cut at 255 characters and, unlike the resource text, does not run into
    // other columns.
    EXPECT_EQ(product.Field(2), std::string(255, 'M'));
    // Columns 5 to 8 are the empty fields after 35.5. They are stored as "0", not as empty text.
    for (int i = 5; i <= 8; ++i) EXPECT_EQ(product.Field(i), "0") << "s0" << i;

    CZRRecordResource stored;
    ASSERT_TRUE(DbResources()->FindByKey(&stored, 7));
    EXPECT_EQ(stored.Field(21), std::string(255, 'a'));
    EXPECT_EQ(stored.Field(20), std::string(255, 'b'));
    EXPECT_EQ(stored.Field(19), std::string(90, 'c'));
    EXPECT_EQ(stored.Field(18), "own18");

    CZRRecordHelp help;
    ASSERT_TRUE(DbHelp()->FindByKey(&help, 3));
    // Spaces around the record mark, the key and the fields are trimmed, but the one inside "Help
    // topic" is kept.
    EXPECT_EQ(help.Field(1), "Help topic");
    EXPECT_EQ(help.Field(2), "text");
    EXPECT_EQ(DbCountProducts(), 1);
    EXPECT_EQ(core_->m_Config.GetIntValue(1), 1) << "settings lines are read only with key 814 on";
}

TEST_F(ExchangeImport, LineEndsAfterFortyOneFieldsAndAnOverlongFieldEndsTheFile) {
    std::string full = "<D 12;1;Milk";
    // Indexes 3 to 40 add 38 fields to the first three, which makes exactly 41. The semicolon
    // after the last one then ends the line as a line feed would.
    for (int i = 3; i <= 40; ++i) full += ";0";
    // 2,039 characters is one more than the longest field that lets reading go on; the next test
    // uses 2,038 and reads past it.
    WriteImport({full + ";<D 13;2;Kefir", "<D 14;3;" + std::string(2039, 'x'), "<D 15;4;Cream"});
    ASSERT_EQ(core_->ImportData(FALSE), TRUE);
    EXPECT_EQ(ProductName(12), "Milk");
    EXPECT_EQ(ProductName(13), "Kefir") << "the rest after the 41st field is a line of its own";
    EXPECT_NE(ProductName(14), "<none>") << "the line of the overlong field is still stored";
    EXPECT_EQ(ProductName(15), "<none>") << "nothing after it is read";
}

// Every byte of a file of many lines is read as the field rules say, wherever the reading
// stops and goes on: CR dropped inside a field, the text ending at a NUL byte, code page 1251
// letters kept, a line without its last fields leaving them empty after a full line, a field of
// 2,038 characters not ending the file, and a last line without its line feed.
TEST_F(ExchangeImport, EveryLineOfALargeFileIsReadByTheFieldRules) {
    std::string full = "<D 1;1;Full";
    for (int i = 3; i <= 40; ++i) full += ";9";
    std::string content = "##@@&&\r\n#new\r\n" + full + "\r\n<D 2;2;Short\r\n<D 3;3;Mi\r\rlk;1\r\n";
    // The length 16 is given because the literal holds a NUL byte; built from the pointer alone,
    // the string would end at "Mi". Count it again when the text changes.
    content += std::string("<D 4;4;Mi\0lk;1\r\n", 16) + "<D 5;5;" + std::string("Молоко"_cp1251) + "\r\n";
    content += "<D 6;6;" + std::string(2038, 'y') + "\r\n";
    // Gives each code a name that can be worked out again for the check. Code 100 gives 3700 % 250
    // + 1 = 201 letters 'w'. Lengths run from 1 to 250, so the cut at 255 never applies.
    auto nameOf = [](int code) { return std::string(static_cast<std::size_t>(code * 37 % 250 + 1), 'a' + code % 26); };
    constexpr int kFirst = 100, kLast = 1100;  // about 140 kB of lines of all lengths
    for (int code = kFirst; code <= kLast; ++code)
        content += "<D " + std::to_string(code) + ";" + std::to_string(code) + ";" + nameOf(code) + ";1\r\n";
    Write(ImportFile(), content + "<D 9999;9999;Last");
    ASSERT_EQ(core_->ImportData(FALSE), TRUE);

    CZRRecordProduct full1, short2;
    ASSERT_TRUE(DbFindProduct(&full1, 1));
    ASSERT_TRUE(DbFindProduct(&short2, 2));
    EXPECT_EQ(full1.Field(40), "9");
    EXPECT_EQ(short2.Field(2), "Short");
    EXPECT_EQ(short2.Field(40), "") << "no field of the line before is left over";
    EXPECT_EQ(ProductName(3), "Milk");
    EXPECT_EQ(ProductName(4), "Mi");
    EXPECT_EQ(ProductName(5), "Молоко"_cp1251);
    EXPECT_EQ(ProductName(6), std::string(255, 'y'));
    int wrong = 0;
    // Mismatches are added up and checked once, so a reading error that shifts many lines gives
    // one count, not hundreds of messages.
    for (int code = kFirst; code <= kLast; ++code) wrong += ProductName(code) != nameOf(code);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(ProductName(9999), "Last");
    // Six special lines, 1,001 generated ones and the last line make 1,008 rows; a line split in
    // two or lost would change the sum.
    EXPECT_EQ(DbCountProducts(), 6 + kLast - kFirst + 1 + 1);
}

// A rejected row does not fail the import: ImportData still returns TRUE, and the failure shows
// only as 5092 in the general slot and as event 24 in the log.
TEST_F(ExchangeImport, FailedLineIsLoggedWithoutThePasswordAndTheRestGoesOn) {
    core_->m_Config.SetString(816, "1");
    WriteImport({"<U 5;Anna;1;secret1;x", "<D 12;461;Milk"});
    ASSERT_EQ(core_->ImportData(FALSE), TRUE);
    EXPECT_EQ(ProductName(12), "Milk");
    EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], 5092);
    // Without this flag the checks inside the loop would pass unnoticed if no entry matched.
    bool logged = false;
    for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries()) {
        if (e.event != 24 || e.error != kDbErrUserRejected) continue;
        logged = true;
        EXPECT_EQ(e.text.find("secret1"), std::string::npos) << e.text;
        EXPECT_NE(e.text.find("Anna"), std::string::npos) << e.text;
    }
    EXPECT_TRUE(logged);
    const std::vector<unsigned> events = Events();
    ASSERT_FALSE(events.empty());
    // Event 27 has to be the last entry, after the one for the failed line.
    EXPECT_EQ(events.back(), 27u);
}

TEST_F(ExchangeImport, SettingsLinesAreTakenOnlyWithTheirKey) {
    for (const char* key : {"0", "1"}) {
        core_->m_Config.SetString(1, "1");
        core_->m_Config.SetString(814, key);
        // Reset in each round, so that TRUE afterwards can only come from the settings line just
        // read.
        core_->m_bConfigChanged = FALSE;
        WriteImport({"<N   1; 42"});
        ASSERT_EQ(core_->ImportData(FALSE), TRUE);
        EXPECT_EQ(core_->m_Config.GetIntValue(1), std::string(key) == "1" ? 42 : 1) << key;
        EXPECT_EQ(core_->m_bConfigChanged, std::string(key) == "1" ? TRUE : FALSE) << key;
    }
}

TEST_F(ExchangeImport, NamesLeadAnywhereInsideTheScalesFoldersAndNoFurther) {
    fs::create_directories(world_->Dir() / "Office");
    Write(world_->Dir() / "Office" / "Lumera.txt", "##@@&&\r\n#new\r\n<D 12;461;Milk\r\n");
    Write(world_->Dir() / "Office" / "Lumera.flz", "");
    // The names are taken relative to the shared folder: one ".." reaches the working folder,
    // which is allowed, and two lead out of it.
    core_->m_Config.SetString(801, "..\\Office\\Lumera.txt");  // a sibling of the shared folder
    core_->m_Config.SetString(803, "..\\Office\\Lumera.flz");
    EXPECT_EQ(core_->ImportData(TRUE), TRUE);
    EXPECT_EQ(ProductName(12), "Milk");
    EXPECT_FALSE(fs::exists(world_->Dir() / "Office" / "Lumera.flz"));

    // Above the working folder: refused, and the log says which name with the import's code.
    for (int key : {801, 803}) {
        SCOPED_TRACE(key);
        core_->m_Config.SetString(801, "..\\Office\\Lumera.txt");
        core_->m_Config.SetString(803, "");
        core_->m_Config.SetString(key, "..\\..\\outside.txt");
        // The two refusals end differently. A refused import file fails the import on request,
        // while a refused flag name only means that no flag is found, so the flagged import is not
        // due and returns TRUE.
        EXPECT_EQ(core_->ImportData(key == 803), key == 803 ? TRUE : FALSE);
        bool logged = false;
        for (const ScaleCoreLogEntry& e : ScaleCoreWorld::LogEntries())
            logged = logged || (e.event == 21 && e.error == 5091 && e.text == "..\\..\\outside.txt");
        EXPECT_TRUE(logged);
    }
}

TEST_F(ExchangeImport, ImportOnRequestTellsOfANewCurrentProductOnlyWhenItChanged) {
    WriteImport({"<D 12;461;Milk"});
    ASSERT_EQ(core_->ImportData(FALSE), TRUE);
    // ImportNow compares the current product with the row stored after the import, so m_Product
    // has to hold the full row and not just its code.
    ASSERT_TRUE(DbFindProduct(&core_->m_Product, 12));
    auto told = [&] { return std::string(core_->m_sErrorText[CZRScaleCore::kSlotGeneral].c_str()); };

    core_->ImportNow();
    EXPECT_EQ(told(), "") << "the same product again";
    EXPECT_EQ(core_->m_Product.Field(0), "") << "new data: the product shown is forgotten";
    // The import before emptied m_Product, so it is loaded again; with no current product there
    // would be nothing to compare.
    ASSERT_TRUE(DbFindProduct(&core_->m_Product, 12));
    WriteImport({"<D 12;461;Milk 2"});
    core_->ImportNow();
    EXPECT_EQ(told(), "Загружен новый товар!"_cp1251);
    EXPECT_EQ(core_->m_nErrorCode[CZRScaleCore::kSlotGeneral], 0);
    EXPECT_EQ(core_->m_Product.Field(0), "");

    core_->m_Product.SetString("99", 0);
    // Clears the message of the import before, which would otherwise still be there for the last
    // check.
    core_->m_sErrorText[CZRScaleCore::kSlotGeneral].Assign("");
    core_->ImportNow();
    EXPECT_EQ(told(), "") << "a product not in the table is not found again";
}

// No scenario is set up here, so both variants of the call must return 0 without touching a
// screen.
TEST_F(ExchangeImport, ScreensAreRefreshedOnlyWithAScenario) {
    EXPECT_EQ(core_->ReloadScenarioScreens(TRUE), 0);
    EXPECT_EQ(core_->ReloadScenarioScreens(FALSE), 0);
}

TEST_F(ExchangeImport, InSelfServiceTheReloadFlagReplacesTheScenarioElseItsScreensAreRefreshed) {
    world_->InitGol();
    core_->m_Config.SetString(953, "1");
    core_->m_Config.SetString(954, "Reload.flz");
    // The scenario folder is asked for on the next line, so the paths are resolved after the keys
    // are set and before that.
    core_->m_Config.ResolvePaths();
    const fs::path reloadFlag = platform::MapPath(core_->m_Config.GetScenarioFolder() + "Reload.flz");
    struct Case {
        bool flag;
        bool scenarioKept;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        // Removes the scenario kept by the case before; the assignment below would otherwise
        // overwrite the only pointer to it here.
        core_->DeleteScenario();
        core_->m_pScenario = new CScenario(world_->AddWindow(wndSelfService), 1.0, TRUE, world_->gol.get());
        // Starts in a mode other than 12, so that finding 12 at the end proves the refresh ran.
        core_->m_nMode = 2;
        if (c.flag) Write(reloadFlag, "");
        WriteImport({"<D 12;461;Milk"});
        ASSERT_EQ(core_->ImportData(FALSE), TRUE);
        EXPECT_FALSE(fs::exists(reloadFlag)) << c.flag;
        // With the flag file the import uses up the flag and leaves the core without a scenario;
        // without it the same scenario stays and only its screens are refreshed.
        EXPECT_EQ(core_->m_pScenario != nullptr, c.scenarioKept) << c.flag;
        if (c.scenarioKept) { EXPECT_EQ(core_->m_nMode, 12) << "the refresh ends in the self-service mode"; }
    }
}
