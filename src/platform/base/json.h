#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kelt {

/// A JSON value. Objects keep their members in order, and integers stay apart from other numbers.
///
/// Reading never goes out of bounds: a missing member is null, and the `As...` accessors throw an Error that says what
/// was expected and what was found.
class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Members = std::vector<Member>;

  Json();
  Json(std::nullptr_t);
  Json(bool value);
  Json(int64_t value);
  template <std::integral T>
  Json(T value) : Json(static_cast<int64_t>(value)) {}
  /// Keeps the float's shortest decimal form: 0.1f is written as 0.1.
  Json(float value);
  Json(double value);
  Json(const char* value);
  Json(std::string_view value);
  Json(std::string value);
  Json(Array elements);
  Json(Members members);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Json Object(std::initializer_list<Member> members = {});
  static Json List(std::initializer_list<Json> elements = {});

  /// Throws an Error with the line and column. Skips a byte-order mark, and refuses nesting deeper than 256.
  static Json Parse(std::string_view text);
  static std::optional<Json> TryParse(std::string_view text);
  /// Without an indent, one line with no blanks. Text outside ASCII is written as it is.
  std::string Dump(int indent = 0) const;

  bool IsNull() const;
  bool IsBool() const;
  bool IsInteger() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsArray() const;
  bool IsObject() const;
  /// "null", "boolean", "number", "string", "array" or "object".
  std::string_view KindName() const;

  bool AsBool() const;
  /// The integer forms also take a number such as 12.0, and throw when the value does not fit.
  int AsInt() const;
  int64_t AsInt64() const;
  float AsFloat() const;
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  Array& AsArray();
  const Members& AsObject() const;
  Members& AsObject();
  /// A string's own text; the JSON text of anything else.
  std::string ToText() const;

  /// The elements of an array or the members of an object; otherwise 0.
  size_t size() const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  const Json* Find(std::string_view name) const;
  /// Null for a missing member, and when this is no object.
  const Json& operator[](std::string_view name) const;
  /// These throw for a missing member or element.
  const Json& At(std::string_view name) const;
  const Json& At(size_t index) const;

  /// Replaces or appends a member, and returns the stored value. A null becomes an object first.
  Json& Set(std::string_view name, Json value);
  void Remove(std::string_view name);
  /// Appends an element, and returns the stored value. A null becomes an array first.
  Json& Append(Json element);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> value_;
};

}  // namespace kelt
