/*
 * Pins down the text helpers by small examples: case, trimming and splitting, encodings, strict
 * number parsing, number formats, patterns and escapes. Each test calls free functions with
 * literal input and keeps no state.
 */
#include "platform/base/text.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/base/error.h"

namespace kelt::test {
namespace {

using testing::ElementsAre;

TEST(Text, ChangesCaseBeyondAsciiAndKeepsStrayBytes) {
  EXPECT_EQ(text::ToLower("GUI/ÉЖ\xff"), "gui/éж\xff");
  EXPECT_EQ(text::ToUpper("éж中"), "ÉЖ中");
  EXPECT_TRUE(text::EqualsIgnoreCase("HTTPS", "https"));
}

TEST(Text, TrimsSplitsAndReplaces) {
  EXPECT_EQ(text::Trim("\u3000 a b\r\n"), "a b");
  EXPECT_EQ(text::Trim("  "), "");
  EXPECT_EQ(text::Trim("//a/b/", "/"), "a/b");
  EXPECT_THAT(text::Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(text::Split("&&a&&b", "&&", text::Empties::Drop), ElementsAre("a", "b"));
  EXPECT_THAT(text::SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
  // One pass from the left: the first "aa" becomes "a", the last "a" is copied, and the result
  // "aa" is not searched again.
  EXPECT_EQ(text::ReplaceAll("aaa", "aa", "a"), "aa");
  EXPECT_EQ(text::ReplaceAll("abc", "", "x"), "abc");
}

TEST(Text, ConvertsBetweenEncodings) {
  EXPECT_EQ(text::ToUtf16("a中😀"), u"a中😀");
  EXPECT_EQ(text::ToUtf8(u"a中😀"), "a中😀");
  // The sequence is cut short after two of its three bytes, and each stray byte becomes a
  // replacement character of its own.
  EXPECT_EQ(text::ToUtf32("a\xe4\xb8"), U"a\ufffd\ufffd");
  EXPECT_EQ(text::ToUtf8(std::u16string{0xd83d, 'a'}), "\ufffda");
  // These bytes spell a slash in two bytes where one is enough, which UTF-8 forbids.
  EXPECT_FALSE(text::IsValidUtf8("\xc0\xaf"));
  EXPECT_EQ(text::FromFileContent("\xff\xfe\x2d\x4e"), "中");
}

TEST(Text, ParsesOnlyWholeNumbersThatFit) {
  EXPECT_EQ(text::ParseInt(" +12\r\n"), 12);
  EXPECT_EQ(text::ParseInt("-2147483648"), INT32_MIN);
  EXPECT_EQ(text::ParseInt64("0xFf", 16), 255);
  for (const char* bad : {"", " ", "1 2", "12a", "1.0", "+-1", "2147483648", "0x10"}) {
    EXPECT_FALSE(text::ParseInt(bad)) << bad;
  }
  EXPECT_FALSE(text::ParseUint("-1"));
  EXPECT_EQ(text::ParseFloat("-1.5e2"), -150.0f);
  EXPECT_FALSE(text::ParseFloat("1,5"));
  EXPECT_EQ(text::ParseBool(" TRUE "), true);
  EXPECT_FALSE(text::ParseBool("1"));
}

TEST(Text, FormatsNumbers) {
  // As a double, 2.675f is slightly below 2.675, so 2.68 comes out only if the float's short
  // decimal form is rounded. Halves go away from zero (0.5 gives 1), and a result that rounds to
  // zero loses its sign.
  const struct {
    text::Argument value;
    const char* form;
    const char* expected;
  } cases[] = {
      {0.1f, "", "0.1"},         {1e20, "", "1E+20"},
      {-0.0, "", "0"},           {NAN, "F2", "NaN"},
      {true, "", "True"},        {-7, "D3", "-007"},
      {266, "X4", "010A"},       {-5, "x4", "fffffffb"},
      {2.675f, "F2", "2.68"},    {0.5, "F0", "1"},
      {9.996, "f2", "10.00"},    {-0.001, "F2", "0.00"},
      {0.006, "F2", "0.01"},     {1234567, "N0", "1,234,567"},
      {0.256, "P1", "25.6 %"},   {1.5f, "0.00", "1.50"},
      {1.5f, "0.##MB", "1.5MB"}, {7, "00", "07"},
      {0.0004, "0.0%", "0.0%"},  {"a", "F2", "a"},
  };
  for (const auto& [value, form, expected] : cases) EXPECT_EQ(text::FormatValue(value, form), expected) << form;
}

TEST(Text, FillsPatternsAndRefusesMalformedOnes) {
  // The outer braces are doubled and stand for themselves, with {1} between them. Widths count
  // characters, not bytes: the three-byte 中 gets two spaces.
  EXPECT_EQ(text::Format("{{{1}}} {0:D2}|{1,3}|{1,-3}|", {5, "中"}), "{中} 05|  中|中  |");
  for (const char* bad : {"{1}", "{", "}", "{a}", "{0,99999999}", "{0:Q}"}) {
    EXPECT_THROW(text::Format(bad, {1}), Error) << bad;
  }
}

TEST(Text, EscapesForAddressesAndForms) {
  EXPECT_EQ(text::PercentEncode("a b/中~"), "a%20b%2F%E4%B8%AD~");
  EXPECT_EQ(text::FormEncode("a b+c&(d)"), "a+b%2Bc%26(d)");
  EXPECT_EQ(text::FormDecode("a+b%2bc%zz%4"), "a b+c%zz%4");
}

}  // namespace
}  // namespace kelt::test
