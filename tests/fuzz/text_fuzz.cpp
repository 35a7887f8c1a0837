// The text codecs that outside text reaches: UTF-8 and UTF-16, numbers, patterns, escapes, Base64 and hex.

#include <cstdlib>

#include "app/util/util.h"
#include "assets/protection/xxtea.h"
#include "fuzz/fuzz_target.h"
#include "platform/base/crypto.h"
#include "platform/base/text.h"

namespace kelt::fuzz {

namespace {

void Unicode(std::string_view text) {
  (void)text::ToLower(text);
  (void)text::ToUpper(text);
  (void)text::Capitalize(text);
  (void)text::Trim(text);
  (void)text::SplitLines(text);
  (void)text::FromFileContent(text);
  // Both wide forms are taken from the raw input, which may be malformed, so the checks below
  // differ in what they ask of it.
  const std::u16string wide = text::ToUtf16(text);
  const std::u32string characters = text::ToUtf32(text);
  // Whatever went in, what comes out is UTF-8 that converts back to the same units.
  const std::string narrow = text::ToUtf8(wide);
  if (!text::IsValidUtf8(narrow) || text::ToUtf16(narrow) != wide) std::abort();
  // The conversions run on every input, since they stand left of the `&&`, but a lossless trip
  // through UTF-32 is demanded only of valid UTF-8.
  if (text::ToUtf32(text::ToUtf8(characters)) != characters && text::IsValidUtf8(text)) std::abort();
  if (text::IsValidUtf8(text) && narrow != text) std::abort();
  // The loop has no step of its own: NextCharacter must move `position` forward even on a
  // malformed byte, or the run hangs.
  for (size_t position = 0; position < text.size();) (void)text::NextCharacter(text, position);
}

void Numbers(std::string_view text) {
  (void)text::ParseInt(text);
  (void)text::ParseInt64(text, 16);
  (void)text::ParseUint(text);
  (void)text::ParseUint64(text, 16);
  (void)text::ParseBool(text);
  if (const std::optional<double> number = text::ParseDouble(text)) (void)text::FromNumber(*number);
  if (const std::optional<float> number = text::ParseFloat(text)) {
    (void)text::FromNumber(*number);
    (void)text::FormatValue(*number, "N2");
  }
}

// The order of the reads is the seed's layout: two sized texts, then the raw bytes of the numbers,
// of which the seed's four fill the int32_t.
void Patterns(FuzzInput& input) {
  const std::string pattern(input.TakeText());
  const std::string form(input.TakeText());
  (void)text::FormatValue(int64_t{input.Number<int32_t>()}, form);
  (void)text::FormatValue(input.Number<double>(), form);
  (void)text::Format(pattern, {"one", 2, 3.5, uint64_t{4}});
}

void Escapes(std::string_view text) {
  // Only encoding first must be lossless. The other way need not be: "%41" decodes to "A", which
  // need not encode to "%41" again.
  if (text::PercentDecode(text::PercentEncode(text)) != text) std::abort();
  if (text::FormDecode(text::FormEncode(text)) != text) std::abort();
  (void)text::PercentDecode(text);
  (void)text::FormDecode(text);
  (void)Util::UnicodeDecode(text);
  (void)Util::UnicodeEncode(text);
}

void BinaryForms(std::string_view text) {
  (void)crypto::FromBase64(text);
  (void)crypto::FromHex(text);
  (void)Util::Decode(text);
  (void)Util::Base64Decode(text);
  (void)XXTea::base64Decode(text);
  // Compared as bytes, so zeros and malformed UTF-8 count too. Four bytes, one more than a group
  // of three, also bring in the padding.
  if (crypto::FromBase64(crypto::ToBase64(AsBytes(text))) != ToBytes(text)) std::abort();
}

}  // namespace

void Setup() { ConfigureApplication(); }

void Run(FuzzInput& input) {
  // The pick matches the number given to each SeedBuilder below, so renumbering a case sends its
  // seed to another codec.
  switch (input.Pick(5)) {
    case 0:
      return Unicode(AsText(input.Rest()));
    case 1:
      return Numbers(AsText(input.Rest()));
    case 2:
      return Patterns(input);
    case 3:
      return Escapes(AsText(input.Rest()));
    default:
      return BinaryForms(AsText(input.Rest()));
  }
}

std::vector<Bytes> MakeSeeds() {
  // The last character before the line break, U+1F600, takes four bytes in UTF-8 and the pair D83D
  // DE00 in UTF-16.
  return {SeedBuilder(0).Raw("Ríona \xef\xbb\xbf ÆØÅ 日本 \xf0\x9f\x98\x80\r\nend").Build(),
          SeedBuilder(1).Raw(" -12.5E+3 ").Build(),
          SeedBuilder(2).Sized("{0,-8}|{1:D4}|{2:F2}|{{x}}|{3:#,##0.#}").Sized("0.00").Raw("\x01\x02\x03\x04").Build(),
          SeedBuilder(3).Raw(text::PercentEncode("a b/ç?") + " " + Util::UnicodeEncode("ç 日")).Build(),
          SeedBuilder(4).Raw(Util::Base64Encode("level=3")).Build()};
}

}  // namespace kelt::fuzz
