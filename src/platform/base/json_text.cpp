// Reading and writing the text form of Json.

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/base/error.h"
#include "platform/base/json.h"

namespace kelt {
namespace {

// Printing and destroying a value recurse once per level, so this also bounds the stack that a
// parsed value needs later.
constexpr size_t kDeepestNesting = 256;

// A name that appears twice keeps its first place and its last value.
void MergeRepeatedNames(Json::Members& members) {
  if (members.size() < 2) return;
  // The keys are views into the names in `members`, so no name may be moved before the last
  // lookup.
  std::unordered_map<std::string_view, size_t> places;
  std::vector<bool> repeated(members.size());
  for (size_t i = 0; i < members.size(); ++i) {
    const auto [first, isNew] = places.emplace(members[i].first, i);
    // For {"a":1,"b":2,"a":3} the third member writes 3 into place 0 and is marked as repeated,
    // which leaves {"a":3,"b":2}.
    if (!isNew) members[first->second].second = std::move(members[i].second);
    repeated[i] = !isNew;
  }
  if (places.size() == members.size()) return;
  Json::Members merged;
  for (size_t i = 0; i < members.size(); ++i) {
    if (!repeated[i]) merged.push_back(std::move(members[i]));
  }
  members = std::move(merged);
}

// Receives the parser's events.
class Builder {
 public:
  Json Take() { return std::move(root_); }

  bool null() { return Add(Json()); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(int64_t value) { return Add(value); }
  bool number_unsigned(uint64_t value) {
    // The library reports integers without a minus sign here. Those above the int64_t range, such
    // as 9223372036854775808, become doubles rather than wrap to a negative number.
    return Add(std::in_range<int64_t>(value) ? Json(value) : Json(static_cast<double>(value)));
  }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(std::move(value)); }
  bool binary(nlohmann::json::binary_t&) { return false; }

  bool start_array(size_t) { return Open(Json::List()); }
  bool end_array() { return Close(); }
  bool start_object(size_t) { return Open(Json::Object()); }
  bool key(std::string& name) {
    // The null holds the place until `Add` overwrites the last member with the real value, which
    // for a container happens when it closes.
    open_.back().AsObject().emplace_back(std::move(name), Json());
    return true;
  }
  bool end_object() {
    MergeRepeatedNames(open_.back().AsObject());
    return Close();
  }

  bool parse_error(size_t, const std::string&, const std::exception& error) {
    // The library's text starts with a tag in brackets, and may end by quoting the input, which can be a secret.
    std::string_view reason = error.what();
    reason.remove_prefix(reason.find("] ") + 2);
    // When there is no such quotation, `find` gives npos and the whole reason is kept. The throw
    // leaves through the parser and ends the parse at the first error.
    Fail("Bad JSON: {}", reason.substr(0, reason.find("; last read")));
  }

 private:
  // Puts a finished value where it belongs: at the root when nothing is open, otherwise into the
  // innermost open container. True tells the parser to go on.
  bool Add(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
    } else if (open_.back().IsArray()) {
      open_.back().Append(std::move(value));
    } else {
      open_.back().AsObject().back().second = std::move(value);
    }
    return true;
  }

  bool Open(Json container) {
    // Checked before the push, so 256 open containers are accepted and the 257th throws.
    if (open_.size() == kDeepestNesting) Fail("Bad JSON: nested deeper than {}", kDeepestNesting);
    open_.push_back(std::move(container));
    return true;
  }

  bool Close() {
    Json container = std::move(open_.back());
    // Popped before `Add`, so that the parent is on top again and receives the container.
    open_.pop_back();
    return Add(std::move(container));
  }

  Json root_;
  // The containers still being filled, outermost first. Each joins its parent when it closes.
  std::vector<Json> open_;
};

class Printer {
 public:
  explicit Printer(int indent) : indent_(indent) {}

  std::string Take() { return std::move(text_); }

  void Print(const Json& value) {
    if (value.IsNull()) {
      text_ += "null";
    } else if (value.IsBool()) {
      // The order of these tests matters: `IsNumber` is also true for integers, which would
      // otherwise print 5 as 5.0 and lose digits beyond 2^53.
      text_ += value.AsBool() ? "true" : "false";
    } else if (value.IsInteger()) {
      text_ += std::to_string(value.AsInt64());
    } else if (value.IsNumber()) {
      PrintNumber(value.AsDouble());
    } else if (value.IsString()) {
      PrintString(value.AsString());
    } else if (value.IsArray()) {
      PrintItems('[', value.AsArray(), ']');
    } else {
      PrintItems('{', value.AsObject(), '}');
    }
  }

 private:
  // Overloads the public `Print`, so that `PrintItems` can walk arrays and objects with the same
  // loop.
  void Print(const Json::Member& member) {
    PrintString(member.first);
    text_ += indent_ > 0 ? ": " : ":";
    Print(member.second);
  }

  template <class Items>
  void PrintItems(char open, const Items& items, char close) {
    text_ += open;
    ++depth_;
    for (const auto& item : items) {
      // The address tells the first item from the rest, so a comma goes before all but that one.
      if (&item != items.data()) text_ += ',';
      BreakLine();
      Print(item);
    }
    // Lowered before the last break, which lines the closing bracket up with the line that opened
    // it. Empty containers stay "[]" or "{}".
    --depth_;
    if (!items.empty()) BreakLine();
    text_ += close;
  }

  void PrintNumber(double value) {
    // JSON has no form for NaN or the infinities, so they are written as null.
    if (!std::isfinite(value)) return Print(Json());
    char buffer[32];
    const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
    text_ += digits;
    // Otherwise it would be read back as an integer.
    if (digits.find_first_of(".e") == digits.npos) text_ += ".0";
  }

  void PrintString(std::string_view value) {
    // The two tables pair up by position: a newline is at index 4 in the first, and index 4 in the
    // second is 'n'.
    constexpr std::string_view kSpecial = "\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapes = "\"\\bfnrt";
    text_ += '"';
    for (const char character : value) {
      if (const size_t special = kSpecial.find(character); special != kSpecial.npos) {
        text_ += {'\\', kEscapes[special]};
      } else if (static_cast<unsigned char>(character) < 0x20) {
        text_ += fmt::format("\\u{:04x}", static_cast<int>(character));
      } else {
        text_ += character;
      }
    }
    text_ += '"';
  }

  void BreakLine() {
    if (indent_ <= 0) return;
    text_ += '\n';
    text_.append(depth_ * indent_, ' ');
  }

  std::string text_;
  int indent_;
  int depth_ = 0;
};

}  // namespace

Json Json::Parse(std::string_view text) {
  Builder builder;
  // The result can be ignored, because `parse_error` throws. Text left over after the value counts
  // as an error too.
  nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  return builder.Take();
}

std::optional<Json> Json::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string Json::Dump(int indent) const {
  Printer printer(indent);
  printer.Print(*this);
  return printer.Take();
}

}  // namespace kelt
