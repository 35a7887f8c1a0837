/*
 * Reads and writes a record of versions as one line of fields separated by ";", and derives a new
 * record's numbers from an older one. The list of updates sits behind a shared pointer: Clone
 * copies it, while UpdateVersion may share it between two records. Lookups rely on the order in
 * which versions were added, not on their numbers.
 */
#include "update/version_data.h"

#include <algorithm>
#include <optional>

#include "app/logger.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/world/content/asset.h"
#include "platform/world/content/resources.h"

namespace kelt {
namespace {

template <class Number>
Number Required(std::optional<Number> number, std::string_view text) {
  if (!number) Fail("\"{}\" in a version record is no number", text);
  return *number;
}

int ToInt(std::string_view text) { return Required(text::ParseInt(text), text); }

/// Of "name=size".
std::pair<std::string, int64_t> SplitSize(std::string_view text) {
  // "3=100" gives "3" and 100; a bare "3" gives size 0.
  const std::vector<std::string> parts = text::Split(text, '=');
  return {parts[0], parts.size() > 1 ? Required(text::ParseInt64(parts[1]), text) : 0};
}

std::string RaiseLastNumber(const std::string& version, int step) {
  // "1.0.9" splits after its last dot and becomes "1.0.10". Without a dot, npos + 1 wraps to 0 and
  // the whole text is the number.
  const size_t start = version.rfind(VersionData::GAP_SHOW_VERSION) + 1;
  // Added in 64 bits, so the largest int can still be raised.
  return version.substr(0, start) + std::to_string(int64_t{ToInt(version.substr(start))} + step);
}

}  // namespace

VersionData VersionData::Clone() const {
  VersionData copy = *this;
  copy._upVersions = std::make_shared<Updates>(*_upVersions);
  return copy;
}

std::string VersionData::GetData() const {
  std::vector<std::string> updates;
  for (const Update& update : *_upVersions) updates.push_back(fmt::format("{}={}", update.version, update.size));
  // SetData needs a number in this field, so an empty list is written as the current version
  // without a size.
  if (updates.empty()) updates.push_back(std::to_string(updateVersion));
  // The empty seventh field holds the place of `apkUrl`, so that the patch stays the eighth.
  return fmt::format("{};{};{};{};{};{};;{}={};", platform, appVersion_, appShowVersion, text::Join(updates, ","),
                     updateShowVersion, versionCode, needBigPatchVersion, bigPatchSize);
}

VersionData& VersionData::SetData(std::string_view str) {
  std::vector<std::string> fields = text::Split(str, ';');
  if (fields.size() < 5) Fail("A version record needs five fields: \"{}\"", str);
  // Fills up a short record with empty fields and drops what follows the last ";".
  fields.resize(8);

  platform = fields[0];
  appVersion_ = ToInt(fields[1]);
  appShowVersion = fields[2];
  for (const std::string& update : text::Split(fields[3], ',')) {
    const auto [version, size] = SplitSize(update);
    // The last version listed wins: "3=10,4=20" leaves 4.
    updateVersion = ToInt(version);
    AddVersionSize(updateVersion, size);
  }
  updateShowVersion = fields[4];
  initVersioned_ = false;
  // An empty optional field keeps the value that the record already had.
  if (!fields[5].empty()) versionCode = fields[5];
  if (!fields[6].empty()) apkUrl = fields[6];
  if (!fields[7].empty()) std::tie(needBigPatchVersion, bigPatchSize) = SplitSize(fields[7]);
  return *this;
}

void VersionData::AddVersionSize(int versionNumver, int64_t size) {
  // A version listed twice keeps its first size.
  if (std::ranges::count(*_upVersions, versionNumver, &Update::version) > 0) {
    Logger::LogError("versionNumver exist:{}", versionNumver);
    return;
  }
  _upVersions->push_back({versionNumver, size});
}

// The end stands both for an unknown version and for the last one, which have nothing after them.
VersionData::Updates::const_iterator VersionData::After(int version) const {
  const auto found = std::ranges::find(*_upVersions, version, &Update::version);
  return found == _upVersions->end() ? found : found + 1;
}

int VersionData::GetNextVersion(int versionNumver) const {
  const auto next = After(versionNumver);
  return next == _upVersions->end() ? -1 : next->version;
}

int VersionData::GetLastVersion() const {
  if (_upVersions->empty()) Fail("The version record lists no update");
  return _upVersions->back().version;
}

int64_t VersionData::GetUpdateVersionSize(int versionNumver) const {
  int64_t sum = 0;
  // With sizes 10, 20 and 30 for versions 1, 2 and 3, version 1 gives 50 and version 3 gives 0.
  for (auto update = After(versionNumver); update != _upVersions->end(); ++update) sum += update->size;
  return sum;
}

void VersionData::UpdateAppShowVersion(const VersionData& old) {
  appShowVersion = RaiseLastNumber(old.appShowVersion, 1);
}

void VersionData::UpdateVersion(const VersionData& old, bool forceApp, bool updateApp) {
  // A record never read from text has not used its initial number yet, so its successor takes that
  // number unchanged.
  const int step = old.initVersioned_ ? 0 : 1;
  updateVersion = old.updateVersion + step;
  _upVersions = forceApp ? std::make_shared<Updates>() : old._upVersions;
  // Builds on this record's own `appShowVersion`, so set that first: "1.1" gives "1.1.0".
  updateShowVersion = updateApp ? appShowVersion + ".0" : RaiseLastNumber(old.updateShowVersion, step);
}

void VersionData::RevertUpdateVersion(const VersionData& old) {
  updateVersion = old.updateVersion;
  updateShowVersion = old.updateShowVersion;
}

void VersionData::SetVersionTime() {
  if (!versionTime.empty()) return;
  // Without the asset the time stays empty, and the next call tries again.
  if (const Ref<TextAsset> buildTime = Resources::Load<TextAsset>("buildTime")) versionTime = buildTime->text();
}

const std::string& VersionData::GetVersionTime() {
  SetVersionTime();
  return versionTime;
}

}  // namespace kelt
