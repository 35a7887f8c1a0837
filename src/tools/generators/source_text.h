#pragma once

#include <string>
#include <string_view>

namespace kelt {

/// A source file in a language of braces, for tools that add lines to it and leave every other byte alone.
class SourceText {
 public:
  static constexpr size_t kNowhere = std::string::npos;

  /// Throws when the file cannot be read.
  explicit SourceText(std::string path);

  const std::string& text() const { return text_; }
  /// The text with blanks in place of comments, directives and the insides of literals, so positions agree.
  const std::string& code() const { return code_; }

  /// Where `words` stand in the code, and not as a part of longer ones.
  size_t FindWords(std::string_view words, size_t from = 0) const;
  /// The bracket that closes the one at `open`; the end of the text when none does.
  size_t FindClosing(size_t open) const;
  /// The first of `characters` from `from` on that no further bracket encloses; the end of the text without one.
  size_t FindUnnested(std::string_view characters, size_t from) const;
  /// A line end of the file's kind, and the indentation of the line that holds `position`.
  std::string LineBreakAt(size_t position) const;

  void Insert(size_t position, std::string_view addition);
  /// Replaces the file, if anything was inserted.
  void Save() const;

 private:
  std::string path_;
  std::string text_;
  std::string code_;
  bool changed_ = false;
};

}  // namespace kelt
