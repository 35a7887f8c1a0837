#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/reflect/object.h"
#include "platform/world/content/bundle.h"

namespace kelt {
class Bundle;
}

/// Where the bundle of a key is: in the download cache, in the package, or on the update server.
namespace kelt::bundle_files {

/// Keys come from scripts and from the server's lists. One that would leave the cache folder has no file at all.
bool IsValidKey(std::string_view key);

std::string CachedFile(const std::string& key);

/// Under whatever name this build stores it.
std::string PackagedFile(const std::string& key);
bool IsPackaged(const std::string& key);

std::string ServerAddress(const std::string& key, const std::string& platformPart);

/// Opens the key's cached or packaged `file`, or the `reading` of it. A re-skinned build chooses between the two
/// itself, and deciphers.
Ref<Bundle> OpenLocal(const std::string& key, const std::string& file,
                      std::unique_ptr<BundleReading> reading = nullptr);

/// The key, with its folders flattened in a build that changes bundle paths.
std::string ChangedName(const std::string& key);
bool UsesRandomPaths();

}  // namespace kelt::bundle_files
