// The store's asset packs, which the activity downloads and finds.

#include "sdk/android_sdk_parent.h"
#include "update/version_mgr.h"

namespace kelt {
namespace {

using std::string;

// Inside a pack, our files lie below this folder.
constexpr const char* kPackFolder = "/and";

string About(int split) { return fmt::format("split_num:{},", split); }
string About(const string& pack) { return fmt::format("asset_pack_name:{},", pack); }

}  // namespace

void AndroidSDKParent::queryAssetPackStatusByName(const string& pack) { Forward("queryAssetPackStatusByName", pack); }

void AndroidSDKParent::QueryAllAssetPackStates() { Forward("QueryAllAssetPackStates", VersionMgr::SPLIT_NUM); }

void AndroidSDKParent::reqestDownLoadAssetPackByName(const string& pack) {
  Try("AndroidSDKParent.reqestDownLoadAssetPackByName() Message:", "reqestDownLoadAssetPackByName", pack);
}

string AndroidSDKParent::GetOnDemandAssetPackNameByNum(int split) {
  return Try<string>(Label("GetOnDemandAssetPackNameByNum", About(split)), "GetOnDemandAssetPackNameByNum", split);
}

void AndroidSDKParent::reqestDownLoadAssetPackBySplitNum(int split) {
  Forward("reqestDownLoadAssetPackBySplitNum", split);
}

void AndroidSDKParent::reqestDownLoadAllAssetPacks() { Forward("reqestDownLoadAllAssetPacks", VersionMgr::SPLIT_NUM); }

string AndroidSDKParent::GetAssetPackStatus(const string& pack) {
  return Try<string>(Label("GetAssetPackStatus", "key:" + pack + ","), "queryAssetPackStatusByName", pack);
}

string AndroidSDKParent::getAbsoluteAssetPath(const string& pack) {
  return Try<string>(Label("getAbsoluteAssetPath", About(pack)), "getAbsoluteAssetPath", pack);
}

string AndroidSDKParent::getAbsoluteAssetPathBySplitNum(int split) {
  return Guard(Label("getAbsoluteAssetPathBySplitNum", About(split)),
               [&] { return Call<string>("getAbsoluteAssetPathBySplitNum", split) + kPackFolder; });
}

string AndroidSDKParent::getFastFollowAbsoluteAssetPath() { return Forward<string>("getFastFollowAbsoluteAssetPath"); }

void AndroidSDKParent::registerListenerAAB() { Forward("registerListenerAAB"); }

void AndroidSDKParent::unregisterListenerAAB() { Forward("unregisterListenerAAB"); }

void AndroidSDKParent::clearListenersAAB() { Forward("clearListenersAAB"); }

string AndroidSDKParent::cancelAAB(const string& pack) {
  return Try<string>(Label("cancelAAB", About(pack)), "cancelAAB", pack);
}

string AndroidSDKParent::cancelAABBySplitNum(int split) {
  return Try<string>(Label("cancelAABBySplitNum", About(split)), "cancelAABBySplitNum", split);
}

void AndroidSDKParent::removePackAAB(const string& pack) {
  Try(Label("removePackAAB", About(pack)), "removePackAAB", pack);
}

void AndroidSDKParent::removePackBySplitNum(int split) {
  Log::Info("AndriodSDKParent:removePackBySplitNum() split_num:{}", split);
  Try(Label("removePackBySplitNum", About(split)), "removePackBySplitNum", split);
}

bool AndroidSDKParent::isExistInAssetPackBySplitNumAndPath(int split, const string& relativeAssetPath) {
  constexpr const char* kMethod = "isExistInAssetPackBySplitNumAndPath";
  return Try<bool>(Label(kMethod, About(split)), kMethod, split, kPackFolder + relativeAssetPath);
}

bool AndroidSDKParent::isExistByAssetPackNameAndPath(const string& pack, const string& relativeAssetPath) {
  constexpr const char* kMethod = "isExistByAssetPackNameAndPath";
  const string details = fmt::format("{}relativeAssetPath:{}, ", About(pack), relativeAssetPath);
  return Try<bool>(Label(kMethod, details), kMethod, pack, relativeAssetPath);
}

}  // namespace kelt
