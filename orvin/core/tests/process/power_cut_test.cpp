// Power cuts: `orvin` is killed with SIGKILL at random moments while a back office loads
// products over the loading protocol and while the start-up import reads an import file. After
// every kill, before the next start: every database file passes PRAGMA integrity_check, every
// product of an answered frame is stored with that frame's values, the one frame that was
// under way is stored whole or not at all, and Config.txt and the counter file are whole.
// At the end the interrupted import has been done again in full and its file is marked.
//
// ./test runs a few cuts; SCALE_POWER_CUTS=60 build-test/tests/core_power_cut_test runs more
// (by hand: each cut restarts the program).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>

#include <platform/database.h>
#include <storage/config.h>
#include <storage/usagecounters.h>

#include "orvin_process.h"

namespace {

namespace fs = std::filesystem;
using namespace orvin_process;

constexpr int kLoadCodes = 6000;          // codes 1.. of the loaded products
constexpr int kImportFirst = 100001;      // codes of the imported products
constexpr int kImportLast = 103000;
constexpr int kStartMs = 120000;          // a start under the sanitizers on a busy machine
constexpr int kReplyMs = 60000;

const char* const kDatabases[] = {"Resources", "Lumera", "Users", "Labels", "Help", "LumeraAdd"};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Cuts() {
    const char* n = std::getenv("SCALE_POWER_CUTS");
    return n ? std::max(1, std::atoi(n)) : 4;
}

class PowerCut : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool own = EnterOwnNetwork();
        ownNetwork_ = own;
        char tmpl[] = "/tmp/power-cutXXXXXX";
        top_ = ::mkdtemp(tmpl);
        work_ = top_ / "work";
        root_ = top_ / "root";
        fs::create_directories(work_ / "Internal");
        fs::create_directories(work_ / "Shared" / "Import");
        fs::create_directories(root_);
        for (const char* name : kDatabases)
            platform::Database::CreateFieldsTable((work_ / "Internal" / (std::string(name) + ".mdb")).string());
        config_ = "<N  606; 1\r\n<N  817; 1\r\n";
        WriteText((work_ / "Config.txt").string(), config_);
        const char* build = std::getenv("SCALE_BUILD_DIR");
        program_ = std::string(build ? build : ".") + "/bin/orvin";
    }
    void TearDown() override {
        orvin_.Kill();
        if (!HasFailure()) fs::remove_all(top_);
        else std::fprintf(stderr, "power-cut folder kept: %s\n", top_.c_str());
    }

    // Starts the program and connects; the start-up (and its import) is over when it answers.
    bool StartAndConnect(BackOffice& office) {
        if (!ownNetwork_) {
            // Sharing the machine's network: wait until no other run holds the port.
            BackOffice probe;
            if (probe.Connect(100)) return false;
        }
        return orvin_.Start(program_, work_, root_) && office.Connect(kStartMs);
    }

    // The load under way when the kill comes: frames at a new price each, codes 1..kLoadCodes
    // over and over, until the connection breaks.
    void LoadUntilKilled(std::mt19937& random) {
        BackOffice office;
        ASSERT_TRUE(StartAndConnect(office));
        ASSERT_EQ(BackOffice::Result(office.Exchange(SessionFrame(0), 4, kReplyMs)), 0);
        std::uniform_int_distribution<int> delay(0, 3000);
        std::thread killer([this, ms = delay(random)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            orvin_.Kill();
        });
        for (bool alive = true; alive;) {
            std::vector<ProductsFrame> frames = ProductsFrames(1, kLoadCodes, ++cents_);
            int first = 1;  // frames hold fewer records as the names grow longer
            for (std::size_t i = 0; alive && i < frames.size(); first += frames[i++].records) {
                pending_ = {first, first + frames[i].records - 1, cents_};
                std::vector<std::uint8_t> reply =
                    office.Exchange(frames[i].frame, ProductsReplySize(frames[i].records), kReplyMs);
                alive = !reply.empty();
                if (!alive) {
                    ++framesCut_;
                    break;
                }
                ++framesAnswered_;
                for (int code = pending_.first; code <= pending_.last; ++code) answered_[code] = cents_;
                pending_ = {};
            }
        }
        killer.join();
    }

    // The start-up imports the flagged file (a new one when the last is done); the kill comes
    // at a random moment of the start.
    void ImportUntilKilled(std::mt19937& random) {
        if (!fs::exists(work_ / "Shared" / "Import" / "Lumera.flz")) PutFlaggedImport();
        std::uniform_int_distribution<int> delay(0, std::max(200, 2 * lastStartMs_));
        orvin_.Start(program_, work_, root_);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        orvin_.Kill();
        importsCut_ += fs::exists(work_ / "Shared" / "Import" / "Lumera.flz");
    }

    // Starts without a kill and measures how long the start-up and its import take.
    void CompleteStart() {
        const auto start = std::chrono::steady_clock::now();
        BackOffice office;
        ASSERT_TRUE(StartAndConnect(office));
        lastStartMs_ = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        office.Close();
        EXPECT_EQ(orvin_.Terminate(kStartMs), 0);
    }

    void PutFlaggedImport() {
        WriteText((work_ / "Shared" / "Import" / "Lumera.txt").string(),
                  ImportFile(kImportFirst, kImportLast, ++importCents_, false));
        WriteText((work_ / "Shared" / "Import" / "Lumera.flz").string(), "");
    }

    // The prices stored, by code.
    std::map<int, int> StoredPrices() {
        std::map<int, int> prices;
        platform::Database db;
        db.Open((work_ / "Internal" / "Lumera.mdb").string());
        platform::Recordset rs(db);
        rs.Open("SELECT s00, s04 FROM FieldsTable");
        for (; !rs.IsEOF(); rs.MoveNext())
            prices[std::atoi(rs.GetFieldValue(0).c_str())] =
                static_cast<int>(std::lround(std::atof(rs.GetFieldValue(1).c_str()) * 100));
        return prices;
    }

    void ExpectFilesWhole(const std::string& when) {
        SCOPED_TRACE(when);
        for (const char* name : kDatabases) {
            platform::Database db;
            db.Open((work_ / "Internal" / (std::string(name) + ".mdb")).string());
            platform::Recordset rs(db);
            rs.Open("SELECT * FROM pragma_integrity_check");
            EXPECT_EQ(rs.GetFieldValue(0), "ok") << name;
        }
        std::map<int, int> stored = StoredPrices();
        // The frame under way is stored whole or not at all. Stored whole (committed before the
        // kill, its answer lost) its prices stand from now on, as if it had been answered.
        if (pending_.cents != 0) {
            int stored_new = 0;
            for (int code = pending_.first; code <= pending_.last; ++code) stored_new += stored[code] == pending_.cents;
            EXPECT_TRUE(stored_new == 0 || stored_new == pending_.last - pending_.first + 1)
                << "the frame under way is stored in part: " << stored_new;
            if (stored_new != 0)
                for (int code = pending_.first; code <= pending_.last; ++code) answered_[code] = pending_.cents;
        }
        int wrong = 0;
        for (const auto& [code, cents] : answered_) wrong += stored[code] != cents;
        EXPECT_EQ(wrong, 0) << "products of answered frames not stored as answered";
        CZRConfig config;
        EXPECT_EQ(config.Load((work_ / "Config.txt").c_str()), 1);
        const std::string text = Read(work_ / "Config.txt");
        EXPECT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) << "Config.txt cut short";
        const std::string counters = Read(root_ / "c" / "Windows" / "scpc.dat");
        if (!counters.empty()) {
            EXPECT_TRUE(CZRUsageCounters::IsValidRecord(reinterpret_cast<const std::uint8_t*>(counters.data()),
                                                        counters.size()));
        }
        pending_ = {};
    }

    struct Frame {
        int first = 0, last = -1, cents = 0;
    };
    bool ownNetwork_ = false;
    fs::path top_, work_, root_;
    std::string program_, config_;
    Program orvin_;
    std::map<int, int> answered_;  // code -> price of the last answered frame that held it
    Frame pending_;                // the frame sent but not answered when the kill came
    int cents_ = 100;
    int importCents_ = 4000;       // the price of the products of the latest import file
    int lastStartMs_ = 0;
    int framesAnswered_ = 0, framesCut_ = 0, importsCut_ = 0;
};

TEST_F(PowerCut, LoadsAndImportsSurviveKillsAtRandomMoments) {
    std::random_device seed;
    const unsigned s = seed();
    std::mt19937 random(s);
    SCOPED_TRACE("seed " + std::to_string(s));
    CompleteStart();
    const int cuts = Cuts();
    for (int cut = 0; cut < cuts && !HasFailure(); ++cut) {
        if (cut % 2 == 0)
            ImportUntilKilled(random);
        else
            LoadUntilKilled(random);
        ExpectFilesWhole("after cut " + std::to_string(cut + 1));
    }

    std::printf("%d cuts: %d imports and %d products frames cut short, %d frames answered\n", cuts, importsCut_,
                framesCut_, framesAnswered_);

    // The import cut short is done again at the next start, in full, and the file is marked.
    CompleteStart();
    ExpectFilesWhole("after the last start");
    std::map<int, int> stored = StoredPrices();
    int imported = 0;
    for (int code = kImportFirst; code <= kImportLast; ++code) imported += stored[code] == importCents_;
    EXPECT_EQ(imported, kImportLast - kImportFirst + 1);
    EXPECT_EQ(Read(work_ / "Shared" / "Import" / "Lumera.txt").substr(8, 1), "@");
    EXPECT_FALSE(fs::exists(work_ / "Shared" / "Import" / "Lumera.flz"));
}

}  // namespace
