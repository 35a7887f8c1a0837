#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/bytes.h"

namespace kelt {

/// Header fields in order. Names match in any case.
class HttpHeaders {
 public:
  using Field = std::pair<std::string, std::string>;

  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

  /// The values of a repeated field are joined by ", ".
  std::optional<std::string> Get(std::string_view name) const;
  /// Replaces the field. Throws for a name or value that would break out of its line.
  void Set(std::string_view name, std::string_view value);
  /// Adds a received "Name: value" line.
  void AddLine(std::string_view line);

  /// Asks for the bytes from `first` to `last`, both included, or to the end.
  void SetRange(int64_t first, std::optional<int64_t> last = std::nullopt);

 private:
  std::vector<Field> fields_;
};

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  HttpHeaders headers;
  Bytes body;
};

/// What a server says before the body. After redirects, it is the last reply's.
struct HttpHead {
  int status = 0;
  HttpHeaders headers;

  /// A status from 200 to 299.
  bool ok() const { return status / 100 == 2; }
  std::optional<int64_t> contentLength() const;
  /// Where the body lies in the whole file: from Content-Range for a 206, otherwise 0.
  int64_t rangeStart() const;
  /// The whole file's length as Content-Range gives it, in a 206 or a 416.
  std::optional<int64_t> rangeTotal() const;
};

/// The least a transfer must move to go on. It is given up once fewer than `bytesPerSecond` a second have gone out or
/// come in, every byte of a head counted, for `seconds` in a row, however steadily they trickle. Either at 0 turns the
/// rule off.
struct LowSpeedLimit {
  int64_t bytesPerSecond = 0;
  double seconds = 0;

  /// What every request keeps to unless it is given a rule of its own. Low enough that a poor mobile link shared by
  /// every bundle download at once still moves more for each, high enough that a byte every few seconds is given up.
  static constexpr LowSpeedLimit Default() { return {100, 30}; }
  bool on() const { return bytesPerSecond > 0 && seconds > 0; }
  /// "Request too slow: less than 100 bytes/s for 30 s", to end a refusal that names the address.
  std::string Refusal() const;
};

/// "Not Found" for 404; empty for a status without a standard name.
std::string_view HttpStatusText(int status);

/// The address without its query and fragment, which may hold credentials: for error texts and the log.
std::string_view WithoutQuery(std::string_view url);
/// `error`, followed by " at " and the address without its query unless it names that address already, as the
/// refusals and time-outs of a request do.
std::string NamingAddress(std::string_view error, std::string_view url);

/// True for http and https addresses. Test an address that a server gave with this, since a WebRequest also reads
/// files.
bool IsWebAddress(std::string_view url);

}  // namespace kelt
