/*
 * Turns numbers into text and fills patterns with them. `Format` hands each braced field to
 * `FillField`, which picks the argument and calls `FormatValue`; that reads the form and goes by
 * the stored type. General and hexadecimal forms are printed directly, while the others become a
 * `Decimal`, a string of digits, which `LayOut` rounds and dresses as a `Layout` says. Letter
 * forms and pictures both end in a `Layout`, so they share one rounding path.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace kelt::text {
namespace {

// Significant digits taken from each type. With 7, 0.1f shows as "0.1" and not with the digits
// that appear when it is widened to a double.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;
// Bounds the padding that a pattern can ask for, in either direction.
constexpr int kWidestField = 1000;

// Rounding works on the digits that a number shows, so that 2.675f becomes 2.68 although the float lies just below.
struct Decimal {
  bool negative = false;
  std::string digits;
  // Where the decimal point stands, counted from the start of `digits`. It may be negative: 0.05
  // has digits "5000000" and -1 here.
  int wholeDigits = 0;

  static Decimal Of(double value, int significantDigits) {
    // One digit stands before the point in this notation, so the precision is one less. 2.675f
    // gives "2.675000e+00", hence digits "2675000" and one whole digit. The value must be finite,
    // as infinity and NaN have no exponent to read.
    const std::string scientific = fmt::format("{:.{}e}", std::abs(value), significantDigits - 1);
    const size_t mark = scientific.find('e');
    return {value < 0, ReplaceAll(scientific.substr(0, mark), ".", ""), *ParseInt(scientific.substr(mark + 1)) + 1};
  }

  static Decimal Of(std::string_view integer) {
    const std::string digits = TrimStart(integer, "-");
    return {integer.starts_with('-'), digits, static_cast<int>(digits.size())};
  }

  // Positions outside the stored digits read as zero, so `Round` and `Run` may reach past either
  // end.
  char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

  void Round(int decimals) {
    // The count of digits that stay; the one behind them decides the rounding. 2.675 with two
    // decimals keeps "267", sees a 5 and becomes "268".
    const int kept = wholeDigits + decimals;
    bool carry = DigitAt(kept) >= '5';
    // Also fills up with zeros when more decimals are wanted than there are digits. A negative
    // count leaves nothing, and `DigitAt` gave no carry for it.
    digits.resize(std::max(kept, 0), '0');
    for (auto digit = digits.rbegin(); carry && digit != digits.rend(); ++digit) {
      carry = *digit == '9';
      *digit = carry ? '0' : *digit + 1;
    }
    // The carry ran through every kept digit: 9.99 to one decimal goes from "99" to "00" and then
    // "100", with the point one place further right.
    if (carry) {
      digits.insert(0, "1");
      ++wholeDigits;
    }
    // A number that rounds to zero loses its sign, so -0.4 without decimals is "0".
    if (digits.find_first_not_of('0') == digits.npos) negative = false;
  }

  std::string Run(int from, int count) const {
    std::string run;
    for (int i = 0; i < count; ++i) run += DigitAt(from + i);
    return run;
  }
};

// What `LayOut` needs to know: zeros pad the whole part up to its least length, and zeros at the
// end of the fraction go until `leastDecimals` is reached.
struct Layout {
  int leastWholeDigits = 1;
  int leastDecimals = 0;
  int mostDecimals = 0;
  bool groups = false;
  bool percent = false;
  std::string prefix;
  std::string suffix;
};

std::string PadLeft(std::string text, int width, char filler) {
  if (width > std::ssize(text)) text.insert(0, width - text.size(), filler);
  return text;
}

std::string LayOut(Decimal number, const Layout& layout) {
  // Moving the point multiplies by 100 without arithmetic. It must come before rounding: 0.125
  // without decimals then gives 13, not 0.
  if (layout.percent) number.wholeDigits += 2;
  number.Round(layout.mostDecimals);
  // Leading zeros go first, then the padding decides how many return. With `leastWholeDigits` 0,
  // one half shows as ".5".
  std::string whole = PadLeft(TrimStart(number.Run(0, number.wholeDigits), "0"), layout.leastWholeDigits, '0');
  // Works from the right, so that a comma put in does not shift the places still to come: 1234567
  // becomes "1234,567", then "1,234,567".
  for (int at = std::ssize(whole) - 3; layout.groups && at > 0; at -= 3) whole.insert(at, ",");
  std::string fraction = number.Run(number.wholeDigits, layout.mostDecimals);
  while (std::ssize(fraction) > layout.leastDecimals && fraction.back() == '0') fraction.pop_back();
  return (number.negative ? "-" : "") + layout.prefix + whole + (fraction.empty() ? "" : ".") + fraction +
         layout.suffix;
}

// Splits a picture into prefix, digit places and suffix. "#,##0.#" asks for at least one whole
// digit, groups, and no or one decimal.
Layout ReadPicture(std::string_view picture) {
  const size_t begin = picture.find_first_of("0#.");
  if (begin == picture.npos) Fail("Unknown number form \"{}\"", picture);
  const size_t end = std::min(picture.find_first_not_of("0#.,", begin), picture.size());
  const std::string_view body = picture.substr(begin, end - begin);
  const std::string_view whole = body.substr(0, body.find('.'));
  // Without a point, `whole` is the entire body, and the minimum keeps the start within range.
  const std::string_view fraction = body.substr(std::min(whole.size() + 1, body.size()));
  // The last '0' of the fraction sets the least decimals, so "0#" means one or two. A percent sign
  // scales the number and also stays in the prefix or suffix.
  return {.leastWholeDigits = static_cast<int>(std::ranges::count(whole, '0')),
          .leastDecimals = static_cast<int>(fraction.rfind('0') + 1),
          .mostDecimals = static_cast<int>(fraction.size()),
          .groups = Contains(whole, ','),
          .percent = Contains(picture, '%'),
          .prefix = std::string(picture.substr(0, begin)),
          .suffix = std::string(picture.substr(end))};
}

// A letter with an optional count, such as "F2". Anything else is a picture, and has no letter.
struct Form {
  explicit Form(std::string_view text) : text(text) {
    if (text.empty()) {
      letter = 'G';
    } else if (text.size() <= 3 && IsLetter(text[0]) && text.find_first_not_of("0123456789", 1) == text.npos) {
      // The letter is folded to upper case, while `text` keeps the case that decides between "x"
      // and "X". A missing count stays empty, so each form can choose its own default.
      letter = ToUpper(text)[0];
      count = ParseInt(text.substr(1));
    }
  }

  Layout ToLayout() const {
    if (letter == 0) return ReadPicture(text);
    // D and X reach this only with a real number, which has no such form; unknown letters end here
    // too.
    if (!Contains("FNP", letter)) Fail("The number form \"{}\" does not fit this value", text);
    const int decimals = count.value_or(2);
    return {1, decimals, decimals, letter != 'F', letter == 'P', "", letter == 'P' ? " %" : ""};
  }

  // A view, so the form's text must outlive this object.
  std::string_view text;
  char letter = 0;
  std::optional<int> count;
};

std::string General(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Negative zero equals 0 and so shows without a sign.
  return value == 0 ? "0" : fmt::format("{:.{}G}", value, significantDigits);
}

std::string FormatReal(double value, int significantDigits, const Form& form) {
  // Infinity and NaN must leave here, whatever the form, because `Decimal` cannot hold them.
  if (form.letter == 'G' || !std::isfinite(value)) {
    return General(value, form.count.value_or(0) > 0 ? *form.count : significantDigits);
  }
  return LayOut(Decimal::Of(value, significantDigits), form.ToLayout());
}

template <class Integer>
std::string FormatInteger(Integer value, const Form& form) {
  if (form.letter == 'G') return std::to_string(value);
  if (form.letter == 'X') {
    // A negative number that fits 32 bits shows as 32 bits.
    const uint64_t bits = std::in_range<int32_t>(value) ? static_cast<uint32_t>(value) : value;
    // The count is a least width filled with zeros: 10 as "X4" is "000A", and -1 as "X" is
    // "FFFFFFFF".
    const std::string digits = fmt::format("{:0{}x}", bits, form.count.value_or(1));
    return form.text[0] == 'X' ? ToUpper(digits) : digits;
  }
  const Layout layout = form.letter == 'D' ? Layout{std::max(form.count.value_or(1), 1)} : form.ToLayout();
  // Goes through the decimal text and not a double, which could not hold every 64-bit integer
  // exactly.
  return LayOut(Decimal::Of(std::to_string(value)), layout);
}

// What stands between the braces: index[,width][:form].
std::string FillField(std::string_view field, std::span<const Argument> arguments) {
  // The colon is looked for first, so that the comma in "{0:#,##0}" belongs to the form and not to
  // a width.
  const size_t colon = field.find(':');
  const std::string_view head = field.substr(0, colon);
  const size_t comma = head.find(',');
  const auto index = ParseUint(head.substr(0, comma));
  const auto width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
  if (!index || !width || *width > kWidestField || *width < -kWidestField) Fail("Bad format field {{{}}}", field);
  if (*index >= arguments.size()) Fail("The format field {{{}}} has no argument", field);

  const std::string value = FormatValue(arguments[*index], colon == field.npos ? "" : field.substr(colon + 1));
  if (*width == 0) return value;
  // Width counts UTF-16 units, not bytes: "é" takes one, a character above U+FFFF two. A value
  // wider than its field is not cut.
  const std::string padding(std::max<ptrdiff_t>(std::abs(*width) - std::ssize(ToUtf16(value)), 0), ' ');
  return *width < 0 ? value + padding : padding + value;
}

}  // namespace

std::string FromBool(bool value) { return value ? "True" : "False"; }
std::string FromNumber(float value) { return General(value, kFloatDigits); }
std::string FromNumber(double value) { return General(value, kDoubleDigits); }

// The form is read only for numbers, so even a malformed one does no harm to a text.
std::string FormatValue(const Argument& argument, std::string_view form) {
  const Argument::Value& value = argument.value();
  if (const auto* integer = std::get_if<int64_t>(&value)) return FormatInteger(*integer, Form(form));
  if (const auto* integer = std::get_if<uint64_t>(&value)) return FormatInteger(*integer, Form(form));
  if (const auto* real = std::get_if<float>(&value)) return FormatReal(*real, kFloatDigits, Form(form));
  if (const auto* real = std::get_if<double>(&value)) return FormatReal(*real, kDoubleDigits, Form(form));
  return std::get<std::string>(value);
}

std::string Format(std::string_view pattern, std::span<const Argument> arguments) {
  std::string filled;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const std::string_view rest = pattern.substr(i);
    if (rest[0] != '{' && rest[0] != '}') {
      filled += rest[0];
    } else if (rest.size() > 1 && rest[1] == rest[0]) {
      // Takes one brace of the pair and skips the other.
      filled += pattern[i++];
    } else {
      const size_t close = rest.find('}');
      // A position of 0 means a single closing brace with no field before it.
      if (close == 0 || close == rest.npos) Fail("Unmatched brace in the format \"{}\"", pattern);
      filled += FillField(rest.substr(1, close - 1), arguments);
      // Stops on the closing brace, which the loop then steps over. Filled-in values are not
      // scanned for fields.
      i += close;
    }
  }
  return filled;
}

}  // namespace kelt::text
