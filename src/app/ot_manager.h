#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect/fwd.h"

namespace kelt {

/// The scripts' table of texts. A source is a run of `key=text`, with "//" comments, where a backslash and "n" stand
/// for a line break.
class OTManager {
 public:
  /// Throws once the instance exists.
  OTManager();
  static OTManager& instance();

  void LoadDefaultOT();
  void LoadOT(const std::string& tag, const std::string& name);
  /// Merges a source, replacing the texts of keys that are present.
  void AddOT(std::string_view source);
  /// A key that is present keeps its text, and an error is logged.
  void AddOT(const std::string& key, std::string value);
  bool ContainsOT(const std::string& key) const { return text.contains(key); }
  void Clear() { text.clear(); }

  /// Fills "#1" to "#9"; one without an argument stays. Empty for a missing key.
  std::string GetOT(const std::string& key, const std::vector<std::string>& args = {}) const;
  static std::string Get(const std::string& key, const std::vector<std::string>& args = {}) {
    return instance().GetOT(key, args);
  }

 private:
  friend void DescribeOTManager(reflect::Registry& types);

  void AddEntries(std::u32string_view piece);

  std::unordered_map<std::string, std::string> text;
};

}  // namespace kelt
