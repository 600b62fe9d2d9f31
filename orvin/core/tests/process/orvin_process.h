// The program as a process driven over the loading protocol, for the power-cut test and the
// loading benchmark: a network of the caller's own (so the fixed port 22222 is never another
// run's), `orvin` started on a working folder and killed or ended, a blocking back-office
// client, and the protocol's frames and import lines for numbered products.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orvin_process {

constexpr std::uint16_t kLoadingPort = 22222;
constexpr int kMaxFrame = 65536;

inline bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Moves the calling process (and the programs it starts later) into a user and network
// namespace of its own with its loopback up; with ownMounts also into a mount namespace of its
// own, where what it mounts is seen by it and its programs only. It must run while the process
// has one thread. False where the system does not allow it; the caller then shares the
// machine's network (and mounts).
inline bool EnterOwnNetwork(bool ownMounts = false) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET | (ownMounts ? CLONE_NEWNS : 0)) != 0) return false;
    WriteText("/proc/self/setgroups", "deny");
    if (!WriteText("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
        !WriteText("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
        return false;
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return up;
}

// A little-endian frame or record.
struct Bytes {
    std::vector<std::uint8_t> b;
    Bytes& U8(unsigned v) {
        b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Bytes& U16(unsigned v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Bytes& I32(std::int64_t v) {
        return U16(static_cast<unsigned>(v & 0xFFFF)).U16(static_cast<unsigned>((v >> 16) & 0xFFFF));
    }
    Bytes& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return I32(static_cast<std::int64_t>(bits & 0xFFFFFFFF)).I32(static_cast<std::int64_t>(bits >> 32));
    }
    Bytes& Text(const std::string& s) { return U16(static_cast<unsigned>(s.size())).Raw(s); }
    Bytes& Raw(const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Raw(const Bytes& other) {
        b.insert(b.end(), other.b.begin(), other.b.end());
        return *this;
    }
};

// The texts of numbered product `code`, as the back office sends them and Orvin stores them.
inline std::string Barcode(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "460%010d", code);
    return text;
}
// "Товар N" in code page 1251: names with Cyrillic letters, as a shop has them.
inline std::string Name(int code) {
    std::string name = "\xD2\xEE\xE2\xE0\xF0 ";
    name += std::to_string(code);
    return name;
}
// Prices in cents: 12.34 is 1234.
inline std::string PriceText(int cents) {
    char text[24];
    std::snprintf(text, sizeof text, "%d.%02d", cents / 100, cents % 100);
    return text;
}

// One product record of a products frame (a weighed product on label format 1).
inline Bytes ProductRecord(int code, int cents) {
    Bytes r;
    r.I32(code).Text(Barcode(code)).Text(Name(code)).U8(0).F64(cents / 100.0);
    r.I32(0).I32(0).I32(0).I32(0).I32(5).U8(1).U8(2).U8(3).U16(1);
    r.Text("").F64(0).I32(0).I32(0).I32(0).I32(0);
    return r;
}

struct ProductsFrame {
    Bytes frame;
    int records = 0;
};

// Products frames of at most 65,536 bytes for codes first..last, all at one price.
inline std::vector<ProductsFrame> ProductsFrames(int first, int last, int cents) {
    std::vector<ProductsFrame> frames;
    Bytes body;
    int records = 0;
    auto flush = [&] {
        if (records == 0) return;
        ProductsFrame f;
        f.frame.U8(2).U8('%').U16(static_cast<unsigned>(body.b.size())).Raw(body);
        f.records = records;
        frames.push_back(std::move(f));
        body = Bytes();
        records = 0;
    };
    for (int code = first; code <= last; ++code) {
        Bytes record = ProductRecord(code, cents);
        if (4 + body.b.size() + record.b.size() > static_cast<std::size_t>(kMaxFrame)) flush();
        body.Raw(record);
        ++records;
    }
    flush();
    return frames;
}

inline Bytes SessionFrame(int step) { return Bytes().U8(2).U8('A').U8(step).U8(0); }
inline Bytes ClearFrame(int flags) { return Bytes().U8(2).U8('@').U8(flags).U8(0).U8(0).U8(0); }
inline Bytes ImportFrame(const std::string& path) {
    return Bytes().U8(1).U8(0).U16(static_cast<unsigned>(path.size())).Raw(path);
}
// The answer's length for a products frame of n records.
inline std::size_t ProductsReplySize(int records) { return 4 + 6 * static_cast<std::size_t>(records - 1); }

// The import file with products first..last at one price; with clear, "$$$CLR" empties the
// products table first.
inline std::string ImportFile(int first, int last, int cents, bool clear) {
    std::string text = "##@@&&\r\n#new\r\n";
    if (clear) text += "$$$CLR\r\n";
    for (int code = first; code <= last; ++code) {
        text += "<D" + std::to_string(code) + ";" + Barcode(code) + ";" + Name(code) + ";0;" + PriceText(cents) +
                ";0;0;0;0;;;5;01.02.03;1\r\n";
    }
    return text;
}

// A blocking back-office connection to the loading port.
class BackOffice {
public:
    ~BackOffice() { Close(); }
    // Retries until the program listens, at most timeoutMs.
    bool Connect(int timeoutMs) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(kLoadingPort);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                int one = 1;
                ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                return true;
            }
            Close();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool Send(const Bytes& frame) {
        std::size_t sent = 0;
        while (sent < frame.b.size()) {
            ssize_t n = ::send(fd_, frame.b.data() + sent, frame.b.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // The answer once `expected` bytes have come; empty when the connection ended or nothing
    // came within timeoutMs.
    std::vector<std::uint8_t> Receive(std::size_t expected, int timeoutMs) {
        std::vector<std::uint8_t> reply(expected);
        std::size_t got = 0;
        while (got < expected) {
            pollfd p {fd_, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0) return {};
            ssize_t n = ::recv(fd_, reply.data() + got, expected - got, 0);
            if (n <= 0) return {};
            got += static_cast<std::size_t>(n);
        }
        return reply;
    }
    std::vector<std::uint8_t> Exchange(const Bytes& frame, std::size_t expected, int timeoutMs) {
        if (!Send(frame)) return {};
        return Receive(expected, timeoutMs);
    }
    static int Result(const std::vector<std::uint8_t>& reply) {
        return reply.size() < 4 ? -1 : reply[2] | (reply[3] << 8);
    }

private:
    int fd_ = -1;
};

// `orvin` on a working folder (its current directory) with SCALE_ROOT below the folder.
class Program {
public:
    ~Program() { Kill(); }
    bool Start(const std::string& program, const std::filesystem::path& work, const std::filesystem::path& root) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
        // The program's own messages go to a log beside the folder, not into the caller's output.
        const std::string log = (work.parent_path() / "orvin-output.txt").string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "SCALE_ROOT=", 11) != 0) env.emplace_back(*e);
        env.push_back("SCALE_ROOT=" + root.string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        env.push_back("SCALE_MACHINE_ACTIONS=off");
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) pid_ = 0;
        return rc == 0;
    }
    // SIGKILL, as a power cut ends it: nothing of the program runs any more.
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // SIGTERM, the end of the session; the exit status, or -1 when it did not end in time.
    int Terminate(int timeoutMs) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

}  // namespace orvin_process
