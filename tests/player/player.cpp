#include "tests/player/player.h"

#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace test {
namespace {

/// Longer than the server's own limits together, whose reports say more. This one catches a server that hangs.
constexpr int kAnswerTimeLimitMs = 400'000;
constexpr int kExitTimeLimitMs = 30'000;

/// The Node process that keeps the browser; server.mjs describes what the two say to each other. They talk over a
/// socket because, unlike a pipe, it can be written without the risk of SIGPIPE.
class PlayerServer {
 public:
  PlayerServer() {
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) != 0) {
      throw std::runtime_error(std::string("cannot make a socket: ") + std::strerror(errno));
    }
    socket_ = ends[0];
    const int error = Spawn(ends[1]);
    close(ends[1]);
    if (error != 0) {
      close(socket_);
      throw std::runtime_error(std::string("cannot start node, which must be on PATH: ") + std::strerror(error));
    }
  }

  PlayerServer(const PlayerServer&) = delete;
  PlayerServer& operator=(const PlayerServer&) = delete;

  /// The end of its input makes the server close the browser and exit.
  ~PlayerServer() {
    shutdown(socket_, SHUT_WR);
    while (Receive(kExitTimeLimitMs)) {
    }
    if (!has_ended_) kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
    close(socket_);
  }

  /// Answers nothing if the server has ended or hangs.
  std::optional<std::string> Ask(const std::string& request) {
    const std::string line = request + '\n';
    if (send(socket_, line.data(), line.size(), MSG_NOSIGNAL) != std::ssize(line)) return std::nullopt;
    std::string answer;
    while (const std::optional<char> next = Receive(kAnswerTimeLimitMs)) {
      if (*next == '\n') return answer;
      answer += *next;
    }
    return std::nullopt;
  }

 private:
  int Spawn(int server_end) {
    std::string program = "node";
    std::string script = VANTLE_PLAYER_DIR "/server.mjs";
    const std::array<char*, 3> arguments = {program.data(), script.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, server_end, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, server_end, STDOUT_FILENO);
    const int error = posix_spawnp(&process_, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
  }

  std::optional<char> Receive(int time_limit_ms) {
    pollfd wanted = {.fd = socket_, .events = POLLIN, .revents = 0};
    if (TEMP_FAILURE_RETRY(poll(&wanted, 1, time_limit_ms)) <= 0) return std::nullopt;
    char next = 0;
    if (recv(socket_, &next, 1, 0) == 1) return next;
    has_ended_ = true;
    return std::nullopt;
  }

  int socket_ = -1;
  pid_t process_ = 0;
  bool has_ended_ = false;
};

std::string AskServer(const std::string& request) {
  static std::optional<PlayerServer> server;
  if (!server) server.emplace();
  if (const std::optional<std::string> answer = server->Ask(request)) return *answer;
  server.reset();
  return "the player's server ended or timed out without an answer";
}

}  // namespace

std::filesystem::path SceneFolder() { return VANTLE_SCENE_DIR; }

Picture Play(const std::string& name, std::span<const uint8_t> swf, int frames) {
  const std::string movie_path = (SceneFolder() / (name + ".swf")).string();
  const std::string picture_path = (SceneFolder() / (name + ".png")).string();
  SaveSceneFile(name + ".swf", swf);
  std::filesystem::remove(picture_path);

  const std::string answer = AskServer(std::to_string(frames) + '\t' + movie_path + '\t' + picture_path);
  if (answer != "ok") throw std::runtime_error(movie_path + ": " + answer);
  return Picture(picture_path);
}

}  // namespace test
