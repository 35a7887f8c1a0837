#include "sdk/mask_secrets.h"

#include <algorithm>

#include "platform/base/text.h"

namespace kelt {
namespace {

constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

struct Span {
  size_t begin;
  size_t end;
};

size_t SkipAny(std::string_view text, size_t from, std::string_view characters) {
  return std::min(text.find_first_not_of(characters, from), text.size());
}

// Each level of quoting doubles the backslashes before a quote and adds one, so the closing quote is the next one
// that has as many as the opening quote, beside whole escaped backslashes.
size_t EndOfQuoted(std::string_view text, size_t from, size_t escapes) {
  size_t backslashes = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"' && backslashes % (2 * escapes + 2) == escapes) return i - escapes;
    backslashes = text[i] == '\\' ? backslashes + 1 : 0;
  }
  return text.size();
}

size_t EndOfBracketed(std::string_view text, size_t from) {
  int depth = 0;
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] == '{' || text[i] == '[') ++depth;
    if ((text[i] == '}' || text[i] == ']') && --depth == 0) return i + 1;
  }
  return text.size();
}

// Empty when no value follows the name.
Span ValueAfter(std::string_view text, size_t nameEnd) {
  const size_t separator = SkipAny(text, nameEnd, "\\\" \t\r\n");
  if (separator == text.size() || !text::Contains(":=", text[separator])) return {nameEnd, nameEnd};
  const size_t begin = SkipAny(text, separator + 1, ": \t\r\n");
  const size_t first = SkipAny(text, begin, "\\");
  if (first == text.size()) return {nameEnd, nameEnd};
  if (text[first] == '"') return {first + 1, EndOfQuoted(text, first + 1, first - begin)};
  if (text[first] == '{' || text[first] == '[') return {begin, EndOfBracketed(text, first)};
  return {begin, std::min(text.find_first_of(text[separator] == '=' ? "&\" \r\n" : "&\" \r\n,}", begin), text.size())};
}

bool NamesSecret(std::string_view name) {
  const std::string lower = text::ToLower(name);
  // An order's "extension" is its pay key.
  if (lower == "extension") return true;
  constexpr std::string_view kWords[] = {"token", "tocken", "key", "sign", "secret", "passw"};
  return std::ranges::any_of(kWords, [&](std::string_view word) { return text::Contains(lower, word); });
}

}  // namespace

std::string MaskSecrets(std::string_view text) {
  std::string masked;
  size_t copied = 0;
  for (size_t name = text.find_first_of(kNameCharacters); name != text.npos;) {
    size_t next = SkipAny(text, name, kNameCharacters);
    const Span value = NamesSecret(text.substr(name, next - name)) ? ValueAfter(text, next) : Span{next, next};
    if (value.end > value.begin) {
      masked.append(text, copied, value.begin - copied).append("***");
      copied = next = value.end;
    }
    name = text.find_first_of(kNameCharacters, next);
  }
  return masked.append(text, copied);
}

std::string MaskArgument(std::string_view method, std::string_view argument) {
  return NamesSecret(method) && !argument.empty() ? "***" : MaskSecrets(argument);
}

}  // namespace kelt
