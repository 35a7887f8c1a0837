/*
 * Describes the keys, the touches and the Input class to the reflection registry. DescribeInput
 * registers the key codes first, then the touch types and last Input, so that each of these types
 * is known before the methods that use it.
 */
#include "platform/gui/gui_types.h"
#include "platform/gui/input/input.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

// Lists the irregular keys by hand and generates the letters, digits and function keys, which
// relies on each of those runs being consecutive in KeyCode. Nothing ties the table to the enum,
// so a new key needs a row here too.
void DescribeKeyCodes(reflect::Registry& types) {
  using enum KeyCode;
  // clang-format off
  std::vector<std::pair<std::string, KeyCode>> rows = {
      {"None", None}, {"Backspace", Backspace}, {"Tab", Tab}, {"Return", Return}, {"Escape", Escape},
      {"Space", Space}, {"Quote", Quote}, {"Comma", Comma}, {"Minus", Minus}, {"Period", Period}, {"Slash", Slash},
      {"Semicolon", Semicolon}, {"Equals", Equals}, {"LeftBracket", LeftBracket}, {"Backslash", Backslash},
      {"RightBracket", RightBracket}, {"BackQuote", BackQuote}, {"Delete", Delete}, {"UpArrow", UpArrow},
      {"DownArrow", DownArrow}, {"RightArrow", RightArrow}, {"LeftArrow", LeftArrow}, {"Insert", Insert},
      {"Home", Home}, {"End", End}, {"PageUp", PageUp}, {"PageDown", PageDown}, {"LeftShift", LeftShift},
      {"RightShift", RightShift}, {"LeftControl", LeftControl}, {"RightControl", RightControl}, {"LeftAlt", LeftAlt},
      {"RightAlt", RightAlt},
  };
  // clang-format on
  const auto after = [](KeyCode first, int steps) { return static_cast<KeyCode>(static_cast<int>(first) + steps); };
  // Names are upper case while the codes are those of lower-case letters: i = 2 gives "C" with 97
  // + 2 = 99.
  for (int i = 0; i < 26; ++i) rows.emplace_back(std::string(1, static_cast<char>('A' + i)), after(A, i));
  // A digit's name matches its enumerator: i = 7 gives "Digit7" with 48 + 7 = 55.
  for (int i = 0; i < 10; ++i) rows.emplace_back("Digit" + std::to_string(i), after(Digit0, i));
  // Names count from 1 but steps from 0, so i = 11 gives "F12" as F1 + 11.
  for (int i = 0; i < 12; ++i) rows.emplace_back("F" + std::to_string(i + 1), after(F1, i));
  types.EnumFromRows<KeyCode>("KeyCode", rows);
}

void DescribeDevices(reflect::Registry& types) {
  // Written out by hand, so a phase added to TouchPhase has to be added here as well.
  types.Enum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                        {"Moved", TouchPhase::Moved},
                                        {"Stationary", TouchPhase::Stationary},
                                        {"Ended", TouchPhase::Ended},
                                        {"Canceled", TouchPhase::Canceled}});
  types.Class<Touch>("Touch")
      .Property("fingerId", &Touch::fingerId)
      .Property("position", &Touch::position)
      .Property("deltaPosition", &Touch::deltaPosition)
      .Property("phase", &Touch::phase);
  // Of these properties only `multiTouchEnabled` is given a setter. The Inject methods are
  // registered too, but BeginFrame is not: input injected through the registry waits for the frame
  // loop like any other.
  types.Class<Input>("Input")
      .Method("GetKey", &Input::GetKey)
      .Method("GetKeyDown", &Input::GetKeyDown)
      .Method("GetKeyUp", &Input::GetKeyUp)
      .Method("GetMouseButton", &Input::GetMouseButton)
      .Method("GetMouseButtonDown", &Input::GetMouseButtonDown)
      .Method("GetMouseButtonUp", &Input::GetMouseButtonUp)
      .Method("GetAxis", &Input::GetAxis)
      .Method("GetTouch", &Input::GetTouch)
      .Property("inputString", &Input::inputString)
      .Property("mousePosition", &Input::mousePosition)
      .Property("mouseScrollDelta", &Input::mouseScrollDelta)
      .Property("touchCount", &Input::touchCount)
      .Property("multiTouchEnabled", &Input::multiTouchEnabled, &Input::SetMultiTouchEnabled)
      .Method("InjectMouseMove", &Input::InjectMouseMove)
      .Method("InjectMouseButton", &Input::InjectMouseButton)
      .Method("InjectWheel", &Input::InjectWheel)
      .Method("InjectTouch", &Input::InjectTouch)
      .Method("InjectKey", &Input::InjectKey)
      .Method("InjectText", &Input::InjectText)
      .Method("InjectClick", &Input::InjectClick)
      .Method("InjectKeyTap", &Input::InjectKeyTap);
}

}  // namespace

void DescribeInput(reflect::Registry& types) {
  DescribeKeyCodes(types);
  DescribeDevices(types);
}

}  // namespace kelt
