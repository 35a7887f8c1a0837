#include <algorithm>
#include <ranges>

#include "assets/asset_const.h"
#include "assets/protection/ios_bundle_to_xxtea.h"
#include "assets/protection/packaged_maps.h"
#include "assets/protection/xxtea.h"
#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

void Overwrite(Bytes& bytes, int64_t offset, std::string_view text) {
  if (offset < 0 || offset > std::ssize(bytes) - std::ssize(text)) {
    Fail("A marker at {} lies outside the {} bytes of its bundle", offset, bytes.size());
  }
  std::ranges::copy(AsBytes(text), bytes.begin() + offset);
}

bool FitsInRecord(std::string_view former) {
  return text::IsValidUtf8(former) && !text::Contains(former, AssetConst::ReCabMapFileFlag);
}

}  // namespace

Bytes XXTea::DecrypCAB(const std::string& subPath, Bytes source) {
  // Last first, because a later overwrite may have covered part of an earlier one.
  const Records records = GetCABReplaceList(subPath);
  for (const std::string& record : records | std::views::reverse) {
    const std::vector<std::string> fields = text::Split(record, AssetConst::ReCabMapFileFlag);
    const std::optional<int64_t> offset = text::ParseInt64(fields.front());
    if (fields.size() != 3 || !offset) Fail("The marker record \"{}\" is malformed", record);
    Overwrite(source, *offset, fields[2]);
  }
  return source;
}

XXTea::Records XXTea::GetCABReplaceList(const std::string& subPath) {
  if (cabMapFileDic.empty()) GetCABReplaceMapFile();
  const auto found = cabMapFileDic.find(subPath);
  return found == cabMapFileDic.end() ? Records() : found->second;
}

void XXTea::GetCABReplaceMapFile() {
  const std::string json = packaged_maps::Read(AssetConst::ReCabMapFileName);
  if (text::IsBlank(json)) return;
  const Json lists = Json::Parse(json);
  OrderedMap<std::string, Records> loaded;
  for (const auto& [subPath, records] : lists.AsObject()) {
    for (const Json& record : records.AsArray()) loaded[subPath].push_back(record.AsString());
  }
  cabMapFileDic = std::move(loaded);
}

void XXTea::InitCABReplaceList() { recordCABDic.clear(); }

Bytes XXTea::EncrypCAB(const std::string& subPath, Bytes source) {
  recordCABDic[subPath].clear();
  source = CABReplace(std::move(source), AssetConst::CABPreFix, AssetConst::ReplaceCAB, -1, subPath);
  return CABReplace(std::move(source), AssetConst::CABPreFix2, AssetConst::ReplaceCAB2, -1, subPath);
}

void XXTea::AfterCABReplaceList() {
  Json::Members lists;
  for (const auto& [subPath, records] : recordCABDic) {
    lists.emplace_back(subPath, Json::Array(records.begin(), records.end()));
  }
  const std::string json = Json(std::move(lists)).Dump();
  IOSBundleToXXTea::SaveFileToHXConfigFile(AssetConst::ReCabMapFileName, json);
  packaged_maps::Write(AssetConst::ReCabMapFileName, json);
}

Bytes XXTea::CABReplace(Bytes bytes, std::string_view strKeySrc, std::string_view strReplace, int64_t index,
                        const std::string& subPath) {
  if (index >= 0) {
    Overwrite(bytes, index, strReplace);
    return bytes;
  }
  const std::string& flag = AssetConst::ReCabMapFileFlag;
  for (const auto& [offset, former] : Replace(bytes, AsBytes(strKeySrc), AsBytes(strReplace))) {
    recordCABDic[subPath].push_back(fmt::format("{}{}{}{}{}", offset, flag, strReplace, flag, former));
    Overwrite(bytes, static_cast<int64_t>(offset), strReplace);
  }
  return bytes;
}

std::map<size_t, std::string> XXTea::Replace(ByteSpan sourceByteArray, ByteSpan oldValue, ByteSpan newValue) {
  std::map<size_t, std::string> matches;
  if (oldValue.empty()) return matches;
  size_t matched = 0;
  for (size_t i = 0; i < sourceByteArray.size(); ++i) {
    // The byte that breaks a match does not start the next. A marker missed that way just stays as it is.
    matched = sourceByteArray[i] == oldValue[matched] ? matched + 1 : 0;
    if (matched < oldValue.size()) continue;
    const size_t start = i + 1 - std::exchange(matched, 0);
    const std::string_view former = AsText(sourceByteArray).substr(start, newValue.size());
    if (former.size() == newValue.size() && FitsInRecord(former)) matches.emplace(start, former);
  }
  return matches;
}

}  // namespace kelt
