/*
 * Keeps two strings of equal length for a source file: the text itself, and a copy whose comments,
 * directives and literal contents are blanks. Searches run on the copy, so a brace inside a string
 * can't mislead them, and a position found there also holds in the text. An insertion goes into
 * both, which keeps them in step, and saving writes the text alone.
 */
#include "tools/generators/source_text.h"

#include <algorithm>
#include <cctype>

#include "platform/base/files.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

bool IsWordCharacter(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)); }

/// The length of the literal that `rest` starts with, without its closing quote.
size_t LiteralLength(std::string_view rest) {
  // Starts past the opening quote. A backslash takes the next character along, so `"a\"b"` gives
  // 5, and a line end stops an unclosed literal.
  size_t end = 1;
  while (end < rest.size() && rest[end] != rest[0] && rest[end] != '\n') end += rest[end] == '\\' ? 2 : 1;
  return end;
}

std::string CodeOf(std::string_view source) {
  std::string code(source.size(), ' ');
  for (size_t i = 0; i < source.size();) {
    const std::string_view rest = source.substr(i);
    // An apostrophe after a word character, as in `1'000`, opens no literal.
    const bool separatesDigits = i > 0 && IsWordCharacter(source[i - 1]);
    if (rest.starts_with("//") || rest[0] == '#') {
      i = source.find('\n', i);
    } else if (rest.starts_with("/*")) {
      i = std::min(source.find("*/", i + 2), source.size()) + 2;
    } else if (rest[0] == '"' || (rest[0] == '\'' && !separatesDigits)) {
      code[i] = rest[0];
      i += LiteralLength(rest) + 1;
    } else {
      code[i++] = std::isspace(static_cast<unsigned char>(rest[0])) ? ' ' : rest[0];
    }
  }
  return code;
}

}  // namespace

SourceText::SourceText(std::string path)
    : path_(std::move(path)), text_(AsText(files::ReadBytes(path_))), code_(CodeOf(text_)) {}

size_t SourceText::FindWords(std::string_view words, size_t from) const {
  // Looking for `int` in `print int` rejects 2, which follows an `r`, and returns 6.
  for (size_t at = code_.find(words, from); at != kNowhere; at = code_.find(words, at + 1)) {
    if ((at == 0 || !IsWordCharacter(code_[at - 1])) && !IsWordCharacter(code_[at + words.size()])) return at;
  }
  return kNowhere;
}

size_t SourceText::FindClosing(size_t open) const { return FindUnnested(")]}", open + 1); }

size_t SourceText::FindUnnested(std::string_view characters, size_t from) const {
  int depth = 0;
  for (size_t i = from; i < code_.size(); ++i) {
    // Tested before the depth changes, so a closing bracket at depth 0 can match. In `f(a[1], b)`
    // from 2, `]` is passed at depth 1 and `)` gives 9.
    if (depth == 0 && text::Contains(characters, code_[i])) return i;
    depth += text::Contains("([{", code_[i]) - text::Contains(")]}", code_[i]);
  }
  return code_.size();
}

std::string SourceText::LineBreakAt(size_t position) const {
  // On the first line `rfind` gives npos, and adding 1 wraps it to 0.
  const size_t lineStart = text_.rfind('\n', position) + 1;
  const std::string indentation = text_.substr(lineStart, text_.find_first_not_of(" \t", lineStart) - lineStart);
  return (text::Contains(text_, "\r\n") ? "\r\n" : "\n") + indentation;
}

void SourceText::Insert(size_t position, std::string_view addition) {
  text_.insert(position, addition);
  code_.insert(position, CodeOf(addition));
  changed_ = true;
}

void SourceText::Save() const {
  if (changed_) files::WriteWhole(path_, text_);
}

}  // namespace kelt
