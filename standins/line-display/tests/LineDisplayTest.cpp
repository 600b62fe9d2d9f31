// The line-display stand-in seen from a raw client of its socket: each frame is answered
// with one byte (0 carried out, 1 refused, 2 malformed input, 3 unknown control code), every
// request is recorded, the line and the indicators follow the requests, a frame too large
// for the device drops the connection, and a new connection is served after it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "SimulatedLineDisplay.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Client {
public:
    explicit Client(const std::filesystem::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the field holds, so the zeroed structure keeps its
        // terminator.
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~Client() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool connected() const { return fd_ >= 0; }

    // Sends one frame; the answer byte, or -1 when none came (connection dropped).
    int Request(std::uint32_t code, const Bytes& input, std::uint32_t declaredSize) {
        Bytes frame;
        // Writes each word lowest byte first, so 0x220020 goes out as 20 00 22 00 in hex. The
        // declared size is separate from the input so that a test can announce more than it sends.
        for (std::uint32_t word : {code, declaredSize})
            for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<std::uint8_t>(word >> shift));
        frame.insert(frame.end(), input.begin(), input.end());
        if (::send(fd_, frame.data(), frame.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(frame.size())) return -1;
        std::uint8_t answer = 0;
        // A closed connection makes recv return 0, which becomes -1 and cannot be mistaken for an
        // answer of 0 to 255.
        return ::recv(fd_, &answer, 1, 0) == 1 ? answer : -1;
    }
    int Request(std::uint32_t code, const Bytes& input = {}) {
        return Request(code, input, static_cast<std::uint32_t>(input.size()));
    }

private:
    int fd_ = -1;
};

class LineDisplayStandinTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string folder = "/tmp/ldsim.XXXXXX";
        // mkdtemp replaces the X characters inside the string itself, so folder then holds the
        // real name.
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        root_ = folder;
        // Must come before the device is made, because its default argument works out the socket
        // path at that moment.
        setenv("SCALE_ROOT", root_.c_str(), 1);
        ASSERT_EQ(linedisplay::TSimulatedLineDisplay::DefaultPath(), root_ / "dev" / "QDX1");
        device_ = std::make_unique<linedisplay::TSimulatedLineDisplay>();
        ASSERT_TRUE(device_->Start()) << device_->Error();
    }
    void TearDown() override {
        // Stops the serving thread and removes the socket before the folder is deleted.
        device_.reset();
        unsetenv("SCALE_ROOT");
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_;
    std::unique_ptr<linedisplay::TSimulatedLineDisplay> device_;
};

}  // namespace

TEST_F(LineDisplayStandinTest, RequestsAreAnsweredRecordedAndShown) {
    Client client(device_->Path());
    ASSERT_TRUE(client.connected());
    // Exactly 22 characters, the only length the device accepts for a line.
    const std::string line = "  1.50   99.90  149.85";
    struct Case {
        const char* name;
        std::uint32_t code;
        Bytes input;
        int answer;
    };
    // The order matters: indicator 7 goes on and then off, and the malformed requests follow the
    // valid ones, so the checks below also show that they changed nothing.
    const Case cases[] = {
            {"reset", linedisplay::kReset, {}, 0},
            {"line", linedisplay::kShowLine, Bytes(line.begin(), line.end()), 0},
            {"indicator 5 on", linedisplay::kIndicator, {1, 5}, 0},
            {"indicator 7 on", linedisplay::kIndicator, {1, 7}, 0},
            {"indicator 7 off", linedisplay::kIndicator, {0, 7}, 0},
            {"short line", linedisplay::kShowLine, {'1', '2'}, 2},
            {"indicator without number", linedisplay::kIndicator, {1}, 2},
            {"unknown code", 0x220099, {}, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(client.Request(c.code, c.input), c.answer) << c.name;

    const auto requests = device_->Requests();
    // All eight are expected, including the three answered with an error.
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].code, cases[i].code) << cases[i].name;
        EXPECT_EQ(requests[i].input, cases[i].input) << cases[i].name;
    }
    EXPECT_EQ(device_->Line(), line);
    EXPECT_TRUE(device_->IndicatorOn(5));
    EXPECT_FALSE(device_->IndicatorOn(7));
    EXPECT_EQ(device_->Resets(), 1);

    // A reset blanks the line and switches every indicator off.
    EXPECT_EQ(client.Request(linedisplay::kReset), 0);
    EXPECT_EQ(device_->Line(), std::string(linedisplay::kLineWidth, ' '));
    EXPECT_FALSE(device_->IndicatorOn(5));
}

TEST_F(LineDisplayStandinTest, ARefusedCodeIsAnsweredOneAndStillRecorded) {
    Client client(device_->Path());
    // Set after connecting: the code is compared as each request is handled, so it also applies to
    // an open connection.
    device_->RefuseCode(linedisplay::kIndicator);
    EXPECT_EQ(client.Request(linedisplay::kIndicator, {1, 5}), 1);
    EXPECT_FALSE(device_->IndicatorOn(5));
    // Refusing one code leaves the others working.
    EXPECT_EQ(client.Request(linedisplay::kReset), 0);
    EXPECT_EQ(device_->Requests().size(), 2u);
}

TEST_F(LineDisplayStandinTest, AnOversizedFrameDropsTheConnectionAndTheNextOneIsServed) {
    {
        Client client(device_->Path());
        // Announces 1048576 bytes, far above the limit of 4096, and sends none. The device decides
        // on the header alone, so the client gets -1 instead of both sides waiting.
        EXPECT_EQ(client.Request(linedisplay::kShowLine, {}, 1u << 20), -1);
    }
    // The device takes one connection at a time, so an answer here shows that it let go of the
    // first.
    Client next(device_->Path());
    ASSERT_TRUE(next.connected());
    EXPECT_EQ(next.Request(linedisplay::kReset), 0);
}
