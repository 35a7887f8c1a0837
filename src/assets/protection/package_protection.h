#pragma once

#include <string>

namespace kelt {

class GameConfig;

/// The last step of a build: stores the plain bundles and lists of `appFolder` as a client with this configuration
/// expects them. Flattened and random paths apply to every build; padding, changed names and enciphering only to a
/// re-skinned one. Throws when a key is missing.
///
/// What the next build should reuse is kept beside the app, in HXBaseConfig/, which must not be shipped. When there is
/// anything to do, `AssetConst` is left pointing at the app.
void ProtectPackage(const std::string& appFolder, const GameConfig& config);

/// The same, with the configuration that the project's settings give.
void ProtectPackage(const std::string& appFolder);

}  // namespace kelt
