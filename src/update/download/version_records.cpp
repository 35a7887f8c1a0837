/*
 * Turns the JSON of a version record and of a bundle list into structs, and a bundle list back
 * into JSON. Both parsers insist on an object at the top, then read the members through small
 * helpers that take null as an empty value. The version stays text while parsing and becomes a
 * number only when versionValue or ToJson asks for it, so a malformed version passes Parse and
 * throws later.
 */
#include "update/download/version_records.h"

#include <utility>

#include "platform/base/error.h"
#include "platform/base/json.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

int ValueOf(const std::string& version) {
  const std::optional<int> value = text::ParseInt(text::ReplaceAll(version, ".", ""));
  if (!value) Fail("The version \"{}\" is not made of numbers", version);
  return *value;
}

std::string TextOf(const Json& value) { return value.IsNull() ? "" : value.AsString(); }
Json::Array ElementsOf(const Json& value) { return value.IsNull() ? Json::Array() : value.AsArray(); }

// Reads 64 bits first and then checks the target's range, so no value is cut down silently. As
// uint32_t, 4294967295 passes, while 4294967296 and -1 throw.
template <class Integer>
Integer NumberOf(const Json& value) {
  const int64_t number = value.IsNull() ? 0 : value.AsInt64();
  if (!std::in_range<Integer>(number)) Fail("The number {} is out of range", number);
  return static_cast<Integer>(number);
}

Json ParseObject(std::string_view json) {
  Json record = Json::Parse(json);
  if (!record.IsObject()) Fail("A version record cannot be a JSON {}", record.KindName());
  return record;
}

}  // namespace

VersionConfig VersionConfig::Parse(std::string_view json) {
  const Json record = ParseObject(json);
  VersionConfig config{TextOf(record["version"]), TextOf(record["language"]), TextOf(record["os"]), {}};
  for (const Json& item : ElementsOf(record["other"]))
    config.other.push_back({TextOf(item["key"]), TextOf(item["value"])});
  return config;
}

int VersionConfig::versionValue() const { return ValueOf(version); }

VersionBundleConfig VersionBundleConfig::Parse(std::string_view json) {
  const Json record = ParseObject(json);
  VersionBundleConfig config{TextOf(record["version"]), {}};
  for (const Json& item : ElementsOf(record["bundles"])) {
    // The values stand in the order in which VersionBundle declares its fields, so the two must
    // change together.
    config.bundles.push_back({TextOf(item["id"]), TextOf(item["url"]), NumberOf<int>(item["level"]),
                              NumberOf<uint32_t>(item["crc"]), NumberOf<uint32_t>(item["size"]),
                              !item["isEncrypted"].IsNull() && item["isEncrypted"].AsBool()});
  }
  return config;
}

// Throws when the version has no numeric value. Parse does not read the written versionValue back;
// it is derived from the version again.
std::string VersionBundleConfig::ToJson() const {
  Json list = Json::List();
  for (const VersionBundle& bundle : bundles) {
    list.Append(Json::Object({{"id", bundle.id},
                              {"url", bundle.url},
                              {"level", bundle.level},
                              {"crc", bundle.crc},
                              {"size", bundle.size},
                              {"isEncrypted", bundle.isEncrypted}}));
  }
  return Json::Object({{"versionValue", versionValue()}, {"version", version}, {"bundles", std::move(list)}}).Dump();
}

int VersionBundleConfig::versionValue() const { return ValueOf(version); }

}  // namespace kelt
