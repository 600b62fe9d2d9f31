// The loading protocol over a real loopback connection: framing, the control frames and their
// answers, sessions, the clock, identification, one connection at a time, dropped connections
// and frames the buffer cannot hold.
#include <fstream>
#include <functional>

#include "loading_fixture.h"

namespace {

// Drives the core as a connected back-office client: a test sends a frame, pumps the message loop
// until the answer has come, and then compares the reply bytes with the core's state, its tables
// or its recorded clock calls. Frames of one test share a connection and a session, so their order
// matters and a frame that left bytes behind would spoil the next one. Here an expected result is
// a number that the answer carries in its bytes 2 and 3, low byte first. SeedAndClear and
// SendInPieces serve the tests of the clear frame and of split frames.
struct ControlCase {
    const char* name;
    FrameBytes frame;
    int result;
};

TEST_F(LoadingTest, ControlFramesAreAnsweredWithTheirFirstTwoBytesAndResult) {
    // The rows run on one connection, so no row may begin a session: the first two expect 12
    // because none is open. Session frames are four fixed bytes, with the step and the progress
    // where CountedFrame puts its byte count.
    const ControlCase cases[] = {
        {"session progress without a session", Session(1, 40), 12},
        {"session end without a session", Session(2), 12},
        {"session step 3", Session(3), 11},
        {"command 1", CommandFrame(1, "x"), 0},
        {"command 3", CommandFrame(3, "x"), 0},
        {"command 2 with a payload", CommandFrame(2, "x"), 4},
        {"command 2 without a payload", CommandFrame(2), 0},
        {"command 9", CommandFrame(9, "x"), 4},
        {"class 3", CountedFrame(3, 1, FrameBytes()), 4},
        {"class 0", CountedFrame(0, 0, FrameBytes().U8(7)), 4},
        {"unknown data command", CountedFrame(2, 'Z', FrameBytes().U8(1).U8(2)), 4},
        {"import without a path", CommandFrame(0), 0},
        {"clock frame without the time", CountedFrame(2, 'B', FrameBytes().U8(1).U8(2)), 3},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Exchange waits for four bytes and then pumps a little longer, so the size check also
        // catches an answer that is too long.
        std::vector<std::uint8_t> reply = Exchange(c.frame);
        ASSERT_EQ(reply.size(), 4u);
        EXPECT_EQ(reply[0], c.frame.b[0]);
        EXPECT_EQ(reply[1], c.frame.b[1]);
        EXPECT_EQ(ReplyResult(reply), c.result);
    }
    // The clock row carried two bytes of the six and was answered 3; it must not have reached the
    // setter.
    EXPECT_TRUE(clockSetter_.calls.empty());
    EXPECT_FALSE(core_->m_bLoadSession);
}

TEST_F(LoadingTest, SessionHoldsTheTimersAndTheProgressWindowUntilItEnds) {
    // The running timer is the baseline: a begun session has to bring it to 0 and an ended one
    // back to this interval.
    ASSERT_EQ(world_->TimerOf(wndCommodity), 250);

    EXPECT_EQ(ResultOf(Session(0)), 0);
    EXPECT_TRUE(core_->m_bLoadSession);
    EXPECT_NE(CurrentProgressDialog(), nullptr);
    EXPECT_EQ(world_->TimerOf(wndCommodity), 0);
    EXPECT_EQ(world_->TimerOf(wndSystem), 0);

    // The same kind of frame is answered 12 when no session is open, so 0 shows that the session
    // took it.
    EXPECT_EQ(ResultOf(Session(1, 50)), 0);
    EXPECT_EQ(ResultOf(Session(0)), 0) << "a second begin keeps the session";
    EXPECT_EQ(ResultOf(Session(2)), 0);
    EXPECT_FALSE(core_->m_bLoadSession);
    EXPECT_EQ(CurrentProgressDialog(), nullptr);
    EXPECT_EQ(world_->TimerOf(wndCommodity), 250);
    EXPECT_EQ(world_->TimerOf(wndSystem), 10 * 60000);

    // The session is gone after one end, although begin was sent twice: begins are not counted.
    EXPECT_EQ(ResultOf(Session(2)), 12);
}

// One row in every table the clear frame can empty; true for each table that still has it.
struct TablesLeft {
    // The members stand in the order of the expected values in the cases, which is not the order
    // of the flag bits: products belong to bit 0 but come second here.
    bool resources, products, labels, users, help, sales, reports;
    bool operator==(const TablesLeft&) const = default;
};

// The sender is passed in because ResultOf belongs to the fixture; the answer is checked here, so
// callers compare just the tables that are left.
TablesLeft SeedAndClear(int flags, const std::function<int(const FrameBytes&)>& send, int answer = 0) {
    CZRRecord row;
    row.SetString("1", 0);
    DbSaveResource(&row, 1);
    DbSaveProduct(&row, 1);
    DbSaveLabel(&row, 1);
    DbSaveUser(&row, 1);
    DbHelp()->Save(&row, 1);
    DbSells()->Save(&row, 1);
    DbReports()->Save(&row, 1);
    // The frame is six fixed bytes with the flags in the third. The trailing 0xFF bytes must have
    // no effect: with flags 0x00 every table keeps its row.
    EXPECT_EQ(send(FrameBytes().U8(2).U8('@').U8(flags).U8(0xFF).U8(0xFF).U8(0xFF)), answer);
    CZRRecord found;
    // The resource row is looked up by its key and must have its first field filled; the other
    // tables are counted.
    return {DbResources()->FindByKey(&found, 1) != 0 && !found.Field(0).empty(), DbCountProducts() > 0,
            DbCountLabels() > 0, DbCountUsers() > 0, DbCountHelp() > 0, DbCountSells() > 0, DbCountReports() > 0};
}

TEST_F(LoadingTest, ClearFrameEmptiesExactlyTheTablesOfItsBits) {
    const struct {
        // Bit 0 stands for products, bits 1 and 2 for resources and labels, bits 3 to 6 for users,
        // help, sales and reports. 0x81 sets bits 7 and 0 and empties products alone, so bit 7
        // clears nothing.
        int flags;
        TablesLeft left;
    } cases[] = {
        {0x81, {true, false, true, true, true, true, true}},
        {0x06, {false, true, false, true, true, true, true}},
        {0x78, {true, true, true, false, false, false, false}},
        {0x00, {true, true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        // Tables start empty, so a row that outlived the case before cannot pass for one seeded in
        // this case.
        DbClearTables(true, true, true, true, true, true, true);
        EXPECT_EQ(SeedAndClear(c.flags, [this](const FrameBytes& f) { return ResultOf(f); }), c.left);
        // The core keeps the byte as it came, including bit 7 of 0x81.
        EXPECT_EQ(core_->m_byClearFlags, c.flags);
    }
    EXPECT_EQ(ResultOf(Session(0)), 0);
    EXPECT_EQ(core_->m_byClearFlags, 0) << "a session begins with no table cleared";
}

// A database file that refuses to delete rows (a trigger stands in for a full disk or a
// damaged file): the frame is answered with the table's code and every table keeps its row,
// also those emptied before the refusal; no table counts as cleared for the saves.
TEST_F(LoadingTest, ClearFrameThatCannotEmptyATableAnswersItsCodeAndEmptiesNone) {
    const struct {
        const char* file;
        int answer;
    } cases[] = {{"Resources.mdb", 2008}, {"Lumera.mdb", 2009}, {"Users.mdb", 2010}, {"Labels.mdb", 2011},
                 {"Help.mdb", 2012},      {"Sells.mdb", 2019},  {"Reports.mdb", 2021}};
    const TablesLeft all{true, true, true, true, true, true, true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        DbClearTables(true, true, true, true, true, true, true);
        // This is a second connection to a file the core has open. The trigger is stored in the
        // file, so it also acts on the core's deletes.
        platform::Database refusing;
        refusing.Open((Work() / "Internal" / c.file).string());
        refusing.Execute("CREATE TRIGGER refuse BEFORE DELETE ON FieldsTable BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // 0x7F asks for all seven tables, so the refusing one stands among six that could be
        // emptied. The trigger fires on deletes alone and lets the seeding through.
        EXPECT_EQ(SeedAndClear(0x7F, [this](const FrameBytes& f) { return ResultOf(f); }, c.answer), all);
        EXPECT_EQ(core_->m_byClearFlags, 0);
        // The next case starts by clearing every table, which this trigger would still refuse.
        refusing.Execute("DROP TRIGGER refuse");
    }
}

TEST_F(LoadingTest, ClockFrameSetsTheMachineClockFromSignedBytes) {
    // The bytes are day, month, year, hour, minute and second, and the year counts from 2000: 17,
    // 5, 26 is 17 May 2026.
    EXPECT_EQ(ResultOf(CountedFrame(2, 'B', FrameBytes().U8(17).U8(5).U8(26).U8(13).U8(45).U8(30))), 0);
    ASSERT_EQ(clockSetter_.calls.size(), 1u);
    const platform::LocalTime& t = clockSetter_.calls[0].time;
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}),
              (std::vector<int>{2026, 5, 17, 13, 45, 30, 0}));
    EXPECT_TRUE(clockSetter_.calls[0].enabled);

    // A year byte above 127 is negative; the system refuses that time and the answer stays 0.
    clockSetter_.calls.clear();
    // 0xF6 is 246 unsigned but -10 as a signed byte, which gives 2000 - 10 = 1990.
    EXPECT_EQ(ResultOf(CountedFrame(2, 'B', FrameBytes().U8(1).U8(1).U8(0xF6).U8(0).U8(0).U8(0))), 0);
    ASSERT_EQ(clockSetter_.calls.size(), 1u);
    EXPECT_EQ(clockSetter_.calls[0].time.year, 1990);
}

TEST_F(LoadingTest, IdentificationAnswersWithTheModelText) {
    const std::string model = "Korvent Tessmar Plus";
    // Before the text come 12 bytes: the four of the answer, six fixed ones and the two of the
    // text's length. The text has 20 characters, hence the 32 bytes that other tests expect.
    std::vector<std::uint8_t> reply = Exchange(CountedFrame(2, 0xFC, FrameBytes()), 12 + model.size());
    ASSERT_EQ(reply.size(), 12 + model.size());
    EXPECT_EQ(ReplyResult(reply), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(reply.begin() + 4, reply.begin() + 10), (std::vector<std::uint8_t>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(reply[10] | (reply[11] << 8), static_cast<int>(model.size()));
    EXPECT_EQ(std::string(reply.begin() + 12, reply.end()), model);
}

// Sends the frame in the given pieces; no answer may come before the last one.
void SendInPieces(LoadingClient& client, const FrameBytes& frame, const std::vector<std::size_t>& cuts) {
    // Cuts are ascending end offsets in the frame, not piece lengths: {1, 5, 9} sends 1, 4 and 4
    // bytes. They must stay below the frame size, because the rest goes out last.
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        ASSERT_TRUE(client.socket.Send(frame.b.data() + from, cut - from));
        // Pumping between the pieces lets the core handle what has come so far; without it several
        // pieces could reach it as one.
        platform::testing::PumpMessages(30);
        EXPECT_EQ(client.socket.Available(), 0) << "answered after " << cut << " bytes";
        from = cut;
    }
    ASSERT_TRUE(client.socket.Send(frame.b.data() + from, frame.b.size() - from));
}

TEST_F(LoadingTest, FramesArrivingInPiecesAreFramedByTheirOwnRule) {
    // Resource 0x50000: its bytes 2 and 3 are 0, which the counted rule would take for an empty frame.
    FrameBytes resource = FrameBytes().U8(2).U8('&').I32(0x50000).U8(1).Text("Box");
    // The 12 bytes are class and command, four of number, one of kind, two of text length and
    // three of text. The cut at 4 is where the counted rule would see a whole frame, 8 splits the
    // length and 11 holds back one letter.
    SendInPieces(client_, resource, {1, 2, 3, 4, 6, 8, 9, 11});
    EXPECT_EQ(ReplyResult(client_.Take(4)), 0);
    std::string tare;
    DbGetTareName(&tare, 0x50000);
    EXPECT_EQ(tare, "Box");

    FrameBytes label = FrameBytes().U8(2).U8('\'').I32(7).Text("Seven").Text("seven.lpr");
    // The second text's length lies at offsets 13 and 14, so the cut at 14 splits it and the one
    // at 15 ends before the first letter of the path.
    SendInPieces(client_, label, {1, 5, 9, 14, 15});
    EXPECT_EQ(ReplyResult(client_.Take(4)), 0);
    CZRRecordLabel stored;
    ASSERT_NE(DbFindLabel(&stored, 7), 0);
    EXPECT_EQ(stored.Field(1), "Seven");
    EXPECT_EQ(stored.Field(21), "seven.lpr");

    // This frame is nothing but its four-byte head; the cut at 3 splits the byte count.
    SendInPieces(client_, CountedFrame(2, 0xFC, FrameBytes()), {1, 3});
    EXPECT_EQ(client_.Take(32).size(), 32u);
}

TEST_F(LoadingTest, ImportFrameAnswersWhetherItsFileCanBeRead) {
    std::ofstream(Work() / "Shared" / "Import.txt") << "#\n";
    std::filesystem::create_directories(Work() / "root" / "d" / "Office");
    std::ofstream(Work() / "root" / "d" / "Office" / "Lumera.txt") << "#\n";
    const std::string full = (Work() / "Shared" / "Import.txt").string();
    const struct {
        std::string path;
        int result;
    } cases[] = {
        {"Shared\\Import.txt", 0},        // relative to the working folder
        {"  Shared\\Import.txt  ", 0},
        {full, 0},                         // a full path
        {"D:\\Office\\Lumera.txt", 0},     // a drive path
        {"Import.txt", 101},               // not in the working folder
        {"Shared\\Missing.txt", 101},
        {"Shared", 101},                   // a folder is no file
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::uint8_t> reply = Exchange(CommandFrame(0, c.path));
        EXPECT_EQ(reply.size(), 4u) << "one answer only";
        EXPECT_EQ(ReplyResult(reply), c.result);
    }
}

TEST_F(LoadingTest, ImportFrameRunsTheImportAfterItsAnswerWhetherOrNotItsFileExists) {
    std::filesystem::create_directories(Work() / "Shared" / "Import");
    const struct {
        std::string path;
        // The code is written into the import file as the product's number. It differs between the
        // cases, so the product of the first import cannot pass for that of the second.
        int result, code;
    } cases[] = {{"Shared\\Import\\Lumera.txt", 0, 12}, {"Shared\\Missing.txt", 101, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::ofstream(Work() / "Shared" / "Import" / "Lumera.txt", std::ios::binary)
            << "##@@&&\r\n#new\r\n<D " << c.code << ";461;Milk;1;35.5\r\n";
        EXPECT_EQ(ResultOf(CommandFrame(0, c.path)), c.result);
        CZRRecordProduct product;
        // The import runs after the answer, so the table is polled instead of being read once.
        EXPECT_TRUE(platform::testing::PumpUntil([&] {
            DbFindProduct(&product, static_cast<unsigned long>(c.code));
            return product.Field(0) == std::to_string(c.code);
        })) << "the import file is imported";
    }
}

TEST_F(LoadingTest, SecondConnectionIsClosedAtOnceAndTheFirstGoesOn) {
    ASSERT_EQ(ResultOf(Session(0)), 0);
    CNotifySocket* first = core_->m_pConnectionSocket.get();

    LoadingClient second;
    // Connecting succeeds even for the client that is turned away; the closing shows afterwards,
    // when Receive turns negative.
    ASSERT_TRUE(second.Connect(core_->m_pListenSocket->LocalPort()));
    char byte;
    EXPECT_TRUE(platform::testing::PumpUntil([&] { return second.socket.Receive(&byte, 1) < 0; }));
    EXPECT_EQ(core_->m_pConnectionSocket.get(), first);

    // The session was begun on the first connection, so an accepted progress frame shows that the
    // refused client did not end it.
    EXPECT_EQ(ResultOf(Session(1, 10)), 0);
    EXPECT_TRUE(core_->m_bLoadSession);
}

TEST_F(LoadingTest, ConnectionDroppedMidFrameEndsTheSessionAndTheNextStartsClean) {
    ASSERT_EQ(ResultOf(Session(0)), 0);
    // The head announces 200 bytes and four follow, so the core is left waiting for 196 more.
    FrameBytes half = FrameBytes().U8(2).U8('%').U16(200).I32(5);
    ASSERT_TRUE(client_.Send(half));
    // The core has to hold the half frame before the connection closes, or the test would not show
    // that its bytes are discarded.
    platform::testing::PumpMessages(30);
    client_.socket.Close();
    ASSERT_TRUE(platform::testing::PumpUntil([&] { return core_->m_pConnectionSocket == nullptr; }));
    EXPECT_FALSE(core_->m_bLoadSession);
    EXPECT_EQ(CurrentProgressDialog(), nullptr);
    EXPECT_EQ(world_->TimerOf(wndCommodity), 250);
    EXPECT_EQ(DbCountProducts(), 0);

    // Connect waits until the core has a connection, so the old one had to be gone first;
    // otherwise it would return at once on the old socket.
    LoadingClient next;
    ASSERT_TRUE(Connect(next));
    ASSERT_TRUE(next.Send(CountedFrame(2, 0xFC, FrameBytes())));
    EXPECT_EQ(next.Take(32).size(), 32u) << "the dropped frame's bytes are gone";
    ASSERT_TRUE(next.Send(Session(1)));
    EXPECT_EQ(ReplyResult(next.Take(4)), 12);
}

TEST_F(LoadingTest, FrameLongerThanTheBufferIsDroppedWhole) {
    // 65535 is the largest count the u16 field can carry; with the head the frame is 65539 bytes
    // long.
    FrameBytes huge = CommandFrame(1, std::string(65535, 'x'));
    std::vector<std::uint8_t> reply = Exchange(huge);
    ASSERT_EQ(reply.size(), 4u);
    EXPECT_EQ(reply[0], 1);
    EXPECT_EQ(ReplyResult(reply), 4);
    // A complete identification shows that none of the dropped payload was read as a new frame.
    EXPECT_EQ(Exchange(CountedFrame(2, 0xFC, FrameBytes()), 32).size(), 32u);

    // A label whose name alone would not fit cannot be framed at all: the connection ends.
    ASSERT_TRUE(client_.Send(FrameBytes().U8(2).U8('\'').I32(1).U16(65530).Raw("abc")));
    // Three of the announced 65530 bytes were sent, so the connection ends on the length alone,
    // without waiting for the rest.
    EXPECT_TRUE(platform::testing::PumpUntil([&] { return core_->m_pConnectionSocket == nullptr; }));
}

}  // namespace
