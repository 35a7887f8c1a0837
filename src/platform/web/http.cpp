/*
 * Stores header fields as a plain list and reads lengths and ranges from them on demand, next to
 * small helpers for status texts and addresses. Nothing is cached, so a changed header shows in
 * the next call. Numbers that are missing, malformed or negative come back as no value, except
 * that rangeStart falls back to 0.
 */
#include "platform/web/http.h"

#include <algorithm>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt {
namespace {

using namespace std::string_view_literals;

std::optional<int64_t> ParseCount(std::string_view digits) {
  const auto count = text::ParseInt64(digits);
  // An empty optional compares as less than 0, so a failed parse takes the same way out as a
  // negative number.
  return count >= 0 ? count : std::nullopt;
}

}  // namespace

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  std::optional<std::string> joined;
  for (const auto& [fieldName, value] : fields_) {
    if (text::EqualsIgnoreCase(fieldName, name)) joined = joined ? *joined + ", " + value : value;
  }
  return joined;
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
  // The sv suffix keeps the \0 in the set; as a plain C string the literal would end before it.
  // Both checks come before the erase, so a refused Set changes nothing.
  if (name.empty() || name.find_first_of(" \t:;\r\n\0"sv) != name.npos) Fail("\"{}\" cannot name a header", name);
  if (value.find_first_of("\r\n\0"sv) != value.npos) Fail("The value of the header {} holds a line break", name);
  std::erase_if(fields_, [&](const Field& field) { return text::EqualsIgnoreCase(field.first, name); });
  fields_.emplace_back(name, value);
}

void HttpHeaders::AddLine(std::string_view line) {
  const size_t colon = line.find(':');
  // Appends without replacing, so repeated fields survive for Get to join. A line without a colon,
  // such as a status line, is dropped.
  if (colon != line.npos) fields_.emplace_back(line.substr(0, colon), text::Trim(line.substr(colon + 1), " \t\r\n"));
}

void HttpHeaders::SetRange(int64_t first, std::optional<int64_t> last) {
  Set("Range", fmt::format("bytes={}-{}", first, last ? std::to_string(*last) : ""));
}

std::optional<int64_t> HttpHead::contentLength() const {
  return ParseCount(headers.Get("Content-Length").value_or(""));
}

// Content-Range is "bytes first-last/total", with "*" for what is not known.
int64_t HttpHead::rangeStart() const {
  if (status != 206) return 0;
  const std::string range = text::TrimStart(headers.Get("Content-Range").value_or(""), "bytes =");
  return ParseCount(range.substr(0, range.find('-'))).value_or(0);
}

std::optional<int64_t> HttpHead::rangeTotal() const {
  return ParseCount(text::Split(headers.Get("Content-Range").value_or(""), '/').back());
}

std::string LowSpeedLimit::Refusal() const {
  return fmt::format("Request too slow: less than {} bytes/s for {:g} s", bytesPerSecond, seconds);
}

std::string_view HttpStatusText(int status) {
  static constexpr std::pair<int, std::string_view> kTexts[] = {
      {200, "OK"},
      {201, "Created"},
      {202, "Accepted"},
      {204, "No Content"},
      {206, "Partial Content"},
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {413, "Content Too Large"},
      {416, "Range Not Satisfiable"},
      {429, "Too Many Requests"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
  };
  const auto* found = std::ranges::find(kTexts, status, &std::pair<int, std::string_view>::first);
  return found == std::end(kTexts) ? "" : found->second;
}

// With neither mark present, find_first_of gives npos and substr keeps the whole address.
std::string_view WithoutQuery(std::string_view url) { return url.substr(0, url.find_first_of("?#")); }

std::string NamingAddress(std::string_view error, std::string_view url) {
  const std::string_view address = WithoutQuery(url);
  if (address.empty() || error.find(address) != std::string_view::npos) return std::string(error);
  return fmt::format("{} at {}", error, address);
}

bool IsWebAddress(std::string_view url) {
  // substr stops at the end of an address shorter than the prefix, so short input simply fails the
  // comparison.
  return text::EqualsIgnoreCase(url.substr(0, 7), "http://") || text::EqualsIgnoreCase(url.substr(0, 8), "https://");
}

}  // namespace kelt
