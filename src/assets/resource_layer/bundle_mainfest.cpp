/*
 * Collects a build's bundles in three ordered maps and writes them to one binary file. The Add
 * methods may be called in any order, since none checks a name against the other maps. SaveBytes
 * lays out states, paths and dependencies, each section after its count, and hands the finished
 * bytes over in one write.
 */
#include "assets/resource_layer/bundle_mainfest.h"

#include <algorithm>

#include "platform/base/byte_writer.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt::BundleManager {
namespace {

void WriteCount(ByteWriter& out, size_t count) { out.Write<int32_t>(static_cast<int32_t>(count)); }

/// The count is of UTF-16 units, although the text is UTF-8.
void WriteCounted(ByteWriter& out, std::string_view text) {
  // A single "é" gets a count of 1 although its text takes 2 bytes, so the count is no byte length
  // to skip by.
  WriteCount(out, text::ToUtf16(text).size());
  out.WriteText(text);
}

void WriteState(ByteWriter& out, const BundleState& state) {
  WriteCounted(out, state.bundleID);
  out.Write<uint32_t>(state.crc);
  out.Write<uint32_t>(state.compressCrc);
  out.Write<int32_t>(state.version);
  out.Write<int64_t>(state.size);
  // Enums are stored by position, Preload as 0 and Building as 2, so reordering the enumerators
  // changes the meaning of existing files.
  out.Write<int32_t>(static_cast<int32_t>(state.loadState));
  out.Write<int32_t>(static_cast<int32_t>(state.storePos));
}

}  // namespace

void BundleMainfest::AddPathToBundle(const std::string& path, std::string bundleName) {
  m_pathToBundle.insert_or_assign(path, std::move(bundleName));
}

void BundleMainfest::AddBundleDepend(const std::string& bundleName, std::string relyBundle) {
  std::vector<std::string>& dependencies = m_bundleDepend[bundleName];
  if (std::ranges::find(dependencies, relyBundle) == dependencies.end()) dependencies.push_back(std::move(relyBundle));
}

void BundleMainfest::AddBundleState(const std::vector<BundleState>& states) {
  for (const BundleState& state : states) m_bundleStates.try_emplace(state.bundleID, state);
}

bool BundleMainfest::SaveBytes(std::string_view path) const {
  ByteWriter out;
  WriteCount(out, m_bundleStates.size());
  // Each state carries its key as bundleID, so the key is not written apart.
  for (const auto& [name, state] : m_bundleStates) WriteState(out, state);

  WriteCount(out, m_pathToBundle.size());
  for (const auto& [assetPath, bundle] : m_pathToBundle) {
    WriteCounted(out, assetPath);
    WriteCounted(out, bundle);
  }

  WriteCount(out, m_bundleDepend.size());
  for (const auto& [bundle, dependencies] : m_bundleDepend) {
    WriteCounted(out, bundle);
    WriteCount(out, dependencies.size());
    for (const std::string& dependency : dependencies) WriteCounted(out, dependency);
  }
  files::WriteWhole(path, out.bytes());
  return true;
}

}  // namespace kelt::BundleManager
