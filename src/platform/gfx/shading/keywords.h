/*
 * Treats a list of strings as a small set in order of enabling: asking for the state it already
 * has changes nothing, so no keyword is added twice.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kelt {

inline bool HasKeyword(const std::vector<std::string>& keywords, std::string_view keyword) {
  return std::ranges::find(keywords, keyword) != keywords.end();
}

inline void SetKeyword(std::vector<std::string>& keywords, std::string_view keyword, bool on) {
  if (on == HasKeyword(keywords, keyword)) return;
  if (on) {
    keywords.emplace_back(keyword);
  } else {
    std::erase(keywords, keyword);
  }
}

}  // namespace kelt
