/*
 * Checks that secrets are blanked in text of several shapes while everything around them keeps its
 * exact form.
 */
#include "sdk/mask_secrets.h"

#include <gtest/gtest.h>

namespace kelt::test {
namespace {

TEST(MaskSecrets, HidesSecretValuesAndKeepsTheRest) {
  // Covers strings, bare numbers, whole objects, escaped JSON within JSON, and URL parameters,
  // where the mask ends at the next '&'. A string that is cut off is masked to its end.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"price":6,"extension":"pay key","payKey" : 12,"id":"x"})",
       R"({"price":6,"extension":"***","payKey" : ***,"id":"x"})"},
      {R"({"access_token":"a\"b\\","uid":"7"})", R"({"access_token":"***","uid":"7"})"},
      {R"({"param":"{\"openkey\":\"a\\\"b\",\"openid\":\"7\"}"})",
       R"({"param":"{\"openkey\":\"***\",\"openid\":\"7\"}"})"},
      {R"({"Sign":{"a":["b"],"c":"d"},"uid":7})", R"({"Sign":***,"uid":7})"},
      {R"({"url":"http://h/p?uid=7&tocken=a,b&v=1"})", R"({"url":"http://h/p?uid=7&tocken=***&v=1"})"},
      {"msgtolua::token::abc", "msgtolua::token::***"},
      {R"({"token":"cut off)", R"({"token":"***)"},
      {R"(no token here, "key":\)", R"(no token here, "key":\)"},
      {"", ""},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(MaskSecrets(text), masked);
  // A plain argument has no key, so the method's name decides.
  EXPECT_EQ(MaskArgument("setToken", "abc"), "***");
  EXPECT_EQ(MaskArgument("share", "abc"), "abc");
}

}  // namespace
}  // namespace kelt::test
