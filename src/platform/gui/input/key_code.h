#pragma once

namespace kelt {

/// A key that types an ASCII character has that character's code; for letters, the lower-case one.
// clang-format off
enum class KeyCode {
  None = 0, Backspace = 8, Tab = 9, Return = 13,
  /// Also the back key of a phone.
  Escape = 27,
  Space = ' ', Quote = '\'', Comma = ',', Minus = '-', Period = '.', Slash = '/',
  Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Semicolon = ';', Equals = '=', LeftBracket = '[', Backslash = '\\', RightBracket = ']', BackQuote = '`',
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127,
  UpArrow, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// clang-format on

}  // namespace kelt
