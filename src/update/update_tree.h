#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelt {

/// What one build offers, from which the lists that steer the update are written. See docs/protocols/update.md.
struct UpdateTree {
  struct Bundle {
    std::string key;
    /// Of the file that the server sends.
    int64_t size = 0;
    uint32_t crc = 0;
    /// Ships inside the app, as well as lying on the server.
    bool onPackage = true;
  };

  /// Bundles that are fetched in the background once `GameConfig.needDownloadResLv` has reached `level`.
  struct Level {
    int level = 0;
    std::vector<std::string> keys;
  };

  /// "A.B.C".
  std::string version;
  std::vector<Bundle> bundles;
  /// Keys, in the order of loading. The script bundles are put in front when they are missing.
  std::vector<std::string> preload;
  std::vector<Level> levels;
};

/// The text of the version list. The build must also store it as the built-in text resource "version", which is where
/// an unprotected client looks for its own version.
std::string VersionListText(const UpdateTree& tree);

/// Whether the update fetches the bundle before the scripts start, when it has changed: a script bundle, one of the
/// launcher's, or one on the preload list. Any other comes only when an asynchronous load asks for it.
bool IsFetchedBeforeScripts(const UpdateTree& tree, std::string_view key);

/// Writes the lists into the two "and" folders: `packageFolder` is OUT/app/StreamingAssets/and, and `serverFolder` is
/// OUT/server/and. The same tree gives the same bytes. Throws, before anything is written, for a malformed version, a
/// key that the lists cannot carry, and a preload or level entry that names no bundle.
void WriteUpdateTree(const UpdateTree& tree, const std::string& packageFolder, const std::string& serverFolder);

}  // namespace kelt
