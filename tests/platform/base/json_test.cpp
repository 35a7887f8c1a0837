/*
 * Checks that JSON text comes through parsing and writing unchanged, that bad text and wrong kinds
 * are refused, and that a value can take the place of the one that holds it.
 */
#include "platform/base/json.h"

#include <gmock/gmock.h>

#include "platform/base/error.h"

namespace kelt::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Json, KeepsOrderAndNumberKindsThroughText) {
  const std::string text = R"({"z":1,"a":[2.0,-0.1,9007199254740993,null,true],"s":"中\n\"\u0001","e":{}})";
  // The parser has to skip the leading byte order mark. 9007199254740993 is 2^53 + 1, which a
  // double cannot hold, so the text only matches if whole numbers are kept as integers.
  const Json json = Json::Parse("\xef\xbb\xbf" + text);
  EXPECT_EQ(json.Dump(), text);
  EXPECT_EQ(Json::Parse(json.Dump(2)), json);
  EXPECT_EQ(Json::Object({{"f", 0.1f}, {"l", Json::List({1})}}).Dump(1), "{\n \"f\": 0.1,\n \"l\": [\n  1\n ]\n}");
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
}

TEST(Json, ReportsBadTextAndWrongKinds) {
  EXPECT_THAT([] { Json::Parse("{\n\"a\": }"); }, ThrowsMessage<Error>(HasSubstr("line 2, column 6")));
  for (const std::string& bad : {std::string(), std::string("1 2"), std::string("1e999"), std::string(100000, '[')}) {
    EXPECT_FALSE(Json::TryParse(bad));
  }
  const Json json = Json::Parse(R"({"whole":12.0,"half":0.5,"big":3000000000})");
  EXPECT_EQ(json["whole"].AsInt(), 12);
  EXPECT_THROW(json["half"].AsInt(), Error);
  EXPECT_THROW(json["big"].AsInt(), Error);
  EXPECT_THAT([&] { json["no"]["deeper"].AsString(); }, ThrowsMessage<Error>("Expected a string, found null"));
}

TEST(Json, MayBeAssignedOneOfItsOwnMembers) {
  Json json = Json::Parse(R"({"data":{"list":["a text that is too long to be stored in place"]}})");
  // The source lives inside the target, so it must be taken out before the old value is released.
  json = json["data"];
  json = std::move(json.AsObject()[0].second);
  EXPECT_EQ(json.At(0).AsString(), "a text that is too long to be stored in place");
}

}  // namespace
}  // namespace kelt::test
