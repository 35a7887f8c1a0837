// kelt-sample-server: the servers that the sample game talks to, on loopback ports. Once they all listen, it prints
// their ports as one line of JSON. SIGINT and SIGTERM stop it.

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "game_servers.h"
#include "platform/base/json.h"
#include "web_server.h"

namespace kelt::sample {
namespace {

struct Options {
  UpdateSite site;
  std::string voiceKey;
  int httpPort = 0;
  int gamePort = 0;
  int scenePort = 0;
};

// Blocked before any thread starts, so that they reach `sigwait` alone.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

void Serve(Options options) {
  const sigset_t stopSignals = BlockStopSignals();
  const GameServers game(options.gamePort, options.scenePort);
  options.site.gamePort = game.gamePort();
  const WebServer web(options.httpPort, options.site, options.voiceKey);

  const Json ports = Json::Object({{"http", web.port()}, {"game", game.gamePort()}, {"scene", game.scenePort()}});
  fmt::print("{}\n", ports.Dump());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stopSignals, &signal);
}

}  // namespace
}  // namespace kelt::sample

int main(int argc, char** argv) {
  kelt::sample::Options options;
  CLI::App app("The servers of the Kelt sample game. A port that is not given is a free one.");
  app.add_option("TREE", options.site.folder, "The update tree to serve: OUT/server of a build")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--check-mode", options.site.checkMode, "Answer the mode check with Check, which skips the update");
  app.add_option("--voice-key", options.voiceKey, "The app key of the voice store");
  app.add_option("--http-port", options.httpPort, "The port of the update tree, the edition host and the voice store");
  app.add_option("--game-port", options.gamePort, "The game server's port");
  app.add_option("--scene-port", options.scenePort, "The scene server's port");
  CLI11_PARSE(app, argc, argv);

  try {
    kelt::sample::Serve(options);
    return 0;
  } catch (const std::exception& exception) {
    fmt::print(stderr, "kelt-sample-server: {}\n", exception.what());
    return 1;
  }
}
