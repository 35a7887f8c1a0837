#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace kelt::sample {

/// The web side of a game's servers, as docs/protocols/update.md describes it: the update tree, with ranges, and
/// the edition host's mode check, app configuration, certificate text, server list and event upload.
struct UpdateSite {
  /// What `kelt-tool build` wrote as OUT/server. It may be rebuilt while it is served.
  std::string folder;
  /// Tells clients to skip the update.
  bool checkMode = false;
  /// Where the server list sends players.
  int gamePort = 0;

  /// Add these last: the tree takes every GET that nothing else has.
  void AddRoutes(httplib::Server& server) const;
};

}  // namespace kelt::sample
