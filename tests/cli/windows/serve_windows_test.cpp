// quillmark serve on Windows, through the real quillmark.exe on a loopback port: a game folder
// given by every way a Windows user writes its path, asked for over Winsock.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "run_quillmark_exe.hpp"
#include "sample_saves.hpp"

namespace {
namespace fs = std::filesystem;

constexpr DWORD FAILED = 1;

fs::path path_of(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string backslashed(const fs::path& path) {
    const std::u8string text = path.lexically_normal().make_preferred().u8string();
    return {text.begin(), text.end()};
}

// Winsock, for the length of the test program.
struct Winsock {
    Winsock() { ::WSAStartup(MAKEWORD(2, 2), &data); }
    ~Winsock() { ::WSACleanup(); }
    WSADATA data{};
};

// The whole answer to GET target on 127.0.0.1:port, the connection closed by the server.
std::string get(std::uint16_t port, const std::string& target) {
    static const Winsock winsock;
    const SOCKET connection = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = ::htons(port);
    address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                    "\r\nConnection: close\r\n\r\n";
        ::send(connection, request.data(), static_cast<int>(request.size()), 0);
        char chunk[65536];
        for (int got; (got = ::recv(connection, chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, static_cast<std::size_t>(got));
    }
    ::closesocket(connection);
    return answer;
}

// The port that serve says it serves at, once it has said so.
std::optional<std::uint16_t> serving_port(const StartedExe& serve) {
    constexpr int LOOKS = 600;
    static const std::regex SERVING("serving .* at http://127\\.0\\.0\\.1:([0-9]+)/");
    for (int look = 0; look < LOOKS; ++look, ::Sleep(50)) {
        std::smatch found;
        const std::string said = serve.err();
        if (std::regex_search(said, found, SERVING)) return static_cast<std::uint16_t>(std::stoi(found[1]));
    }
    return std::nullopt;
}

TEST(ServeExe, ServesAGameFolderByEveryWayOfWritingItsPath) {
    const TempDir dir;
    const std::string cyrillic = "Игра";
    for (const fs::path& folder : {dir / "game", dir.path() / path_of(cyrillic)}) {
        fs::create_directory(folder);
        sample_game().write(folder / "SAVE1.GAM");
    }
    const struct {
        const char* way;
        std::string folder;
    } cases[] = {
        {"backslashes", ".\\game"},
        {"steps back and forth", "game\\..\\game"},
        {"drive letter", backslashed(dir / "game")},
        {"a name in Cyrillic", cyrillic},
    };
    for (const auto& c : cases) {
        StartedExe serve(dir.path(), {"serve", "--port", "0", c.folder});
        const std::optional<std::uint16_t> port = serving_port(serve);
        ASSERT_TRUE(port) << c.way << ": " << serve.err();
        EXPECT_NE(serve.err().find("serving " + c.folder + " at "), std::string::npos)
            << c.way << ": " << serve.err();
        const std::string index = get(*port, "/");
        EXPECT_TRUE(index.starts_with("HTTP/1.1 200 OK\r\n")) << c.way << ": " << index.substr(0, 200);
        EXPECT_NE(index.find("<h1>" + c.folder + "</h1>"), std::string::npos) << c.way;
        EXPECT_TRUE(get(*port, "/saves/1.json").starts_with("HTTP/1.1 200 OK\r\n")) << c.way;
        EXPECT_TRUE(get(*port, "/saves/1/page").starts_with("HTTP/1.1 200 OK\r\n")) << c.way;
        EXPECT_TRUE(get(*port, "/saves/2").starts_with("HTTP/1.1 404 Not Found\r\n")) << c.way;
    }
}

// Windows lets a socket bind a port that another listens on, when the other allows it: a second
// server on the port of the first must not start, and the first serves on.
TEST(ServeExe, APortAnotherServerListensOnIsNotTaken) {
    const TempDir dir;
    fs::create_directory(dir / "game");
    StartedExe first(dir.path(), {"serve", "--port", "0", "game"});
    const std::optional<std::uint16_t> port = serving_port(first);
    ASSERT_TRUE(port) << first.err();
    const std::string taken = std::to_string(*port);
    const ExeRun second =
        run_quillmark_exe(dir.path(), {"serve", "--listen", "127.0.0.1", "--port", taken, "game"});
    EXPECT_EQ(second.exit_status, FAILED) << second.err;
    EXPECT_NE(second.err.find("cannot listen on 127.0.0.1 port " + taken + ": "), std::string::npos)
        << second.err;
    EXPECT_TRUE(get(*port, "/").starts_with("HTTP/1.1 200 OK\r\n"));
}
}  // namespace
