// Without a store there are no asset packs: every request is only logged.

#include "app/logger.h"
#include "sdk/sdk_parent.h"

namespace kelt {

// The only one of these requests with an argument that leaves it out of its log line.
void SDKParent::queryAssetPackStatusByName(const std::string& /*pack*/) {
  Logger::Log("SDKParent:queryAssetPackStatusByName()");
}

// Returns nothing and starts no query, so the log line is its whole effect.
void SDKParent::QueryAllAssetPackStates() { Logger::Log("SDKParent:QueryAllAssetPackStates()"); }

// No download starts and no listener is told, so a caller must not wait for the pack to arrive.
void SDKParent::reqestDownLoadAssetPackByName(const std::string& pack) {
  Logger::Log("SDKParent:reqestDownLoadAssetPackByName() asset_pack_name:{}", pack);
}

// The number is logged as it comes, without a range check.
void SDKParent::reqestDownLoadAssetPackBySplitNum(int split) {
  Logger::Log("SDKParent:reqestDownLoadAssetPackBySplitNum() split_num:{}", split);
}

void SDKParent::reqestDownLoadAllAssetPacks() { Logger::Log("SDKParent:reqestDownLoadAllAssetPacks()"); }

// The status is an empty string whatever the pack, so callers must handle that besides real
// states.
std::string SDKParent::GetAssetPackStatus(const std::string& pack) {
  Logger::Log("SDKParent:GetAssetPackStatus() asset_pack_name:{}", pack);
  return {};
}

// An empty path means that there is no pack folder. Callers must test for it before they join a
// file name to it.
std::string SDKParent::getAbsoluteAssetPath(const std::string& pack) {
  Logger::Log("SDKParent:getAbsoluteAssetPath() asset_pack_name:{}", pack);
  return {};
}

// Empty for valid and invalid numbers alike.
std::string SDKParent::getAbsoluteAssetPathBySplitNum(int split) {
  Logger::Log("SDKParent:getAbsoluteAssetPathBySplitNum() split_num:{}", split);
  return {};
}

std::string SDKParent::getFastFollowAbsoluteAssetPath() {
  Logger::Log("SDKParent:getFastFollowAbsoluteAssetPath()");
  return {};
}

// Keeps no listener. This call and the two below can therefore come in any order, and as often as
// one likes.
void SDKParent::registerListenerAAB() { Logger::Log("SDKParent:registerListenerAAB()"); }

void SDKParent::unregisterListenerAAB() { Logger::Log("SDKParent:unregisterListenerAAB()"); }

void SDKParent::clearListenersAAB() { Logger::Log("SDKParent:clearListenersAAB()"); }

// With no download under way there is nothing to cancel, and the result is empty.
std::string SDKParent::cancelAAB(const std::string& pack) {
  Logger::Log("SDKParent:cancelAAB() asset_pack_name:{}", pack);
  return {};
}

std::string SDKParent::cancelAABBySplitNum(int split) {
  Logger::Log("SDKParent:cancelAABBySplitNum() split_num:{}", split);
  return {};
}

// Deletes nothing from the disk.
void SDKParent::removePackAAB(const std::string& pack) {
  Logger::Log("SDKParent:removePackAAB() asset_pack_name:{}", pack);
}

void SDKParent::removePackBySplitNum(int split) { Logger::Log("SDKParent:removePackBySplitNum() split_num:{}", split); }

// False even if such a file exists: neither the number nor the path is looked up.
bool SDKParent::isExistInAssetPackBySplitNumAndPath(int split, const std::string& relativeAssetPath) {
  Logger::Log("SDKParent:isExistInAssetPackBySplitNumAndPath() split_num:{},relativeAssetPath:{}", split,
              relativeAssetPath);
  return false;
}

// The same fixed answer, by the pack's name.
bool SDKParent::isExistByAssetPackNameAndPath(const std::string& pack, const std::string& relativeAssetPath) {
  Logger::Log("SDKParent:isExistByAssetPackNameAndPath() asset_pack_name:{},relativeAssetPath:{}", pack,
              relativeAssetPath);
  return false;
}

}  // namespace kelt
