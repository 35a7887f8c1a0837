// JSON and MessagePack from servers, files and scripts. What parses must write out again and read back the same.

#include <cstdlib>

#include "fuzz/fuzz_target.h"
#include "platform/base/json.h"
#include "platform/base/message_pack.h"

namespace kelt::fuzz {

namespace {

void RequireSame(const Json& a, const Json& b) {
  // NaN never equals itself, and MessagePack turns binary data into text, so only a value that JSON can hold is
  // compared after its trip.
  if (!(a == b)) std::abort();
}

void RoundTripJson(std::string_view text) {
  const std::optional<Json> value = Json::TryParse(text);
  if (!value) return;
  RequireSame(Json::Parse(value->Dump()), *value);
  RequireSame(Json::Parse(value->Dump(2)), *value);
  RequireSame(message_pack::Decode(message_pack::Encode(*value)), *value);
}

void RoundTripMessagePack(ByteSpan bytes) {
  const Json value = message_pack::Decode(bytes);
  (void)value.Dump();
  (void)message_pack::Encode(value);
}

}  // namespace

void Setup() {}

void Run(FuzzInput& input) {
  if (input.Byte() % 2 == 0) {
    RoundTripJson(AsText(input.Rest()));
  } else {
    RoundTripMessagePack(input.Rest());
  }
}

std::vector<Bytes> MakeSeeds() {
  const Json sample = Json::Object({{"name", "Ríona"},
                                    {"level", 12},
                                    {"speed", 1.5},
                                    {"tags", Json::List({true, nullptr, "a\"b", -7})},
                                    {"nested", Json::Object({{"x", Json::List({})}})}});
  return {SeedBuilder(0).Raw(sample.Dump(2)).Build(), SeedBuilder(1).Raw(message_pack::Encode(sample)).Build()};
}

}  // namespace kelt::fuzz
