/*
 * Turns paths into hashes and shared strings through one normaliser, so both agree on which paths
 * are equal. Data\Icon.PNG and data/icon.png give the same hash and the same string.
 */
#include "assets/resource_layer/resource_hash.h"

#include <algorithm>
#include <unordered_set>

#include "platform/base/text.h"

namespace kelt::GameResource {
namespace {

char16_t Normalize(char16_t unit) {
  if (unit == u'\\') return u'/';
  if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
  // Half of a surrogate pair is no character by itself and has no valid UTF-8 form, so it stays as
  // it is.
  const bool isSurrogate = unit >= 0xD800 && unit <= 0xDFFF;
  return isSurrogate ? unit : text::ToUtf16(text::ToLower(text::ToUtf8(std::u16string_view(&unit, 1)))).front();
}

}  // namespace

uint64_t ResourceHash::FNVHashForPath(const char* path) { return path ? FNVHashForPath(std::string_view(path)) : 0; }
uint64_t ResourceHash::FNVHashForPath(std::string_view path) { return FNVHashForPath(text::ToUtf16(path)); }

uint64_t ResourceHash::FNVHashForPath(std::u16string_view path) {
  uint64_t hash = FNV_offset_basis;
  for (const char16_t unit : path) hash = (hash * FNV_prime) ^ Normalize(unit);
  return hash;
}

const std::string& ResourceHash::GetUniquePath(std::string_view path) {
  // The set's elements do not move when it grows, so returned references stay valid.
  static std::unordered_set<std::string> interned;
  std::u16string units = text::ToUtf16(path);
  std::ranges::transform(units, units.begin(), Normalize);
  return *interned.insert(text::ToUtf8(units)).first;
}

}  // namespace kelt::GameResource
