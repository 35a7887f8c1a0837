/*
 * Converts between a curve and the JSON text of its keys. `Input` parses a text that is new,
 * `Output` writes the curve out again, and `Refresh` does both, which leaves the text in the form
 * that `Output` gives it. `curData` remembers the last text handled, so that an unchanged one is
 * not parsed again.
 */
#include "render/cameras/curves_data.h"

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/log.h"

namespace kelt {
namespace {

using OutPutData = CurvesData::OutPutData;

// Reading and writing share this table, so the names cannot drift apart.
constexpr std::pair<std::string_view, double OutPutData::*> kMembers[] = {{"X", &OutPutData::X},
                                                                          {"Y", &OutPutData::Y},
                                                                          {"InTangent", &OutPutData::InTangent},
                                                                          {"OutTangent", &OutPutData::OutTangent}};

CurveKey ReadKey(const Json& json) {
  if (!json.IsObject()) Fail("A curve's key must be an object");
  OutPutData record;
  for (const auto& [name, member] : kMembers) {
    // A member that reads as null keeps the record's 0, so a null `InTangent` means a flat slope.
    if (!json[name].IsNull()) record.*member = json[name].AsDouble();
  }
  return {static_cast<float>(record.X), static_cast<float>(record.Y), static_cast<float>(record.InTangent),
          static_cast<float>(record.OutTangent)};
}

Json WriteKey(const CurveKey& key) {
  const OutPutData record = {key.time, key.value, key.inTangent, key.outTangent};
  Json json;
  for (const auto& [name, member] : kMembers) json.Set(name, record.*member);
  return json;
}

}  // namespace

void CurvesData::Input() {
  if (outPutData.empty() || outPutData == curData) return;
  try {
    const Json records = Json::Parse(outPutData);
    if (records.IsNull()) return;
    // The keys are gathered aside and the curve is replaced only when all have been read. If the
    // third of five records is bad, the old curve and `curData` both stay.
    std::vector<CurveKey> keys;
    for (const Json& record : records.AsArray()) keys.push_back(ReadKey(record));
    curve = Curve(std::move(keys));
    curData = outPutData;
  } catch (const Error&) {
    Log::Warning("数据格式错误！");
  }
}

void CurvesData::Output() {
  Json records = Json::List();
  for (const CurveKey& key : curve.keys()) records.Append(WriteKey(key));
  curData = outPutData = records.Dump();
}

void CurvesData::Refresh() {
  // After an empty or malformed text the curve is the old one, and `Output` then replaces that
  // text with the old curve's.
  Input();
  Output();
}

void CurvesData::SetJsonData(std::string json) {
  outPutData = std::move(json);
  Refresh();
}

}  // namespace kelt
