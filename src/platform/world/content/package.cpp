/*
 * Reads and writes the manifest of a package, and keeps the one open package for the whole
 * program. Open loads the manifest and both archives from a folder into a single shared record,
 * which the accessors then expose. WriteManifest produces the JSON that ReadManifest takes apart,
 * so the field names in the two must match.
 */
#include "platform/world/content/package.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/world/content/bundle_archive.h"

namespace kelt {
namespace {

struct OpenPackage {
  Package::Manifest manifest;
  std::shared_ptr<BundleArchive> resources;
  std::shared_ptr<BundleArchive> scenes;
} package;

Package::Manifest ReadManifest(const std::string& path) {
  // Read outside the try, so only errors in the content get the path put in front here.
  const std::string text = files::ReadText(path);
  try {
    const Json json = Json::Parse(text);
    return {json.At("version").AsString(), json.At("firstScene").AsString(), json["settings"], json["texts"]};
  } catch (const std::exception& error) {
    Fail("{}: {}", path, error.what());
  }
}

// The archive is shared, so whoever copied the pointer keeps it alive after another package is
// opened.
std::shared_ptr<BundleArchive> ReadArchive(const std::string& path) {
  return std::make_shared<BundleArchive>(files::ReadBytes(path), 0, path);
}

}  // namespace

void Package::WriteManifest(const std::string& folder, const Manifest& manifest) {
  const Json json = Json::Object({{"version", manifest.version},
                                  {"firstScene", manifest.firstScene},
                                  {"settings", manifest.settings},
                                  {"texts", manifest.texts}});
  files::WriteWhole(paths::Join(folder, kManifestFile), json.Dump(2) + "\n");
}

// All three files are read before the assignment. If one of them throws, the package that was open
// stays in place. The returned reference points at the shared record, so a later Open changes what
// it shows.
const Package::Manifest& Package::Open(const std::string& folder) {
  package = {ReadManifest(paths::Join(folder, kManifestFile)), ReadArchive(paths::Join(folder, kResourcesFile)),
             ReadArchive(paths::Join(folder, kScenesFile))};
  return package.manifest;
}

// Before the first Open, this is an empty manifest and not an error.
const Package::Manifest& Package::manifest() { return package.manifest; }
const std::shared_ptr<BundleArchive>& Package::resources() { return package.resources; }
const std::shared_ptr<BundleArchive>& Package::scenes() { return package.scenes; }

}  // namespace kelt
