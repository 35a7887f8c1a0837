#pragma once

#include <string>

#include "platform/base/crypto.h"

/// Packages that Kelt's writers did not make. The first four hold the same three files: "roles/hero.pakx" (`Hero`),
/// "roles/诗.txt" (`kPoem`) and "resPackageCrcFiles" ("roles/hero_7,roles/other_8").
namespace kelt::test::foreign {

inline std::string Hero() {
  std::string text;
  for (int line = 0; line < 200; ++line) text += "The hero rides. ";
  return text;
}
inline constexpr const char* kPoem = "床前明月光";

inline std::string Decoded(std::string_view base64) { return std::string(AsText(crypto::FromBase64(base64))); }

/// RAR 5, with a folder entry first and the hero compressed.
inline std::string Rar() {
  return Decoded(
      "UmFyIRoHAQDFGjMyAwEAAIsuQFwQAgIAAQDtgwEAAQVyb2xlc8hiwX0gAgI4BIAZpIMCiFQO4IADAQ9yb2xlcy9oZXJvLnBha3jMojQAVVVV"
      "VVVVVVVVVUx/x/xJGi0JEIaKAqGgyiA0GU5G8QHI0mQynMXCCU5h+U5ifKcxPj9ieNCKGj8cAgIPBA+kgwKK6PSrAAENcm9sZXMv6K+XLnR4"
      "dOW6iuWJjeaYjuaciOWFiTcmPWghAgIaBBqkgwIs9hIiAAEScmVzUGFja2FnZUNyY0ZpbGVzcm9sZXMvaGVyb183LHJvbGVzL290aGVyXzgZ"
      "sjo1AwUAAA==");
}

/// Version 1, with blocks from the `lz4` command and the separators of Windows.
inline std::string Lz4Package() {
  return Decoded(
      "AQMAAAAQXHJvbGVzXGhlcm8ucGFreCcAAAD/AVRoZSBoZXJvIHJpZGVzLiAQAP///////////////2RQZGVzLiCADAAADlxyb2xlc1zor5cu"
      "dHh0EQAAAPAA5bqK5YmN5piO5pyI5YWJDwAAABNccmVzUGFja2FnZUNyY0ZpbGVzGAAAANJyb2xlcy9oZXJvXzcsDQBwb3RoZXJfOBoAAAA=");
}

/// Version 2, with streams from Python's lzma module.
inline std::string LzmaPackage() {
  return Decoded(
      "AQMAAAAQL3JvbGVzL2hlcm8ucGFreDYAAABdAACAAIAMAAAAKhoIogfAFsesrCTontYv/UqtbP6M4jHuKTcX6ma91nYcvrv1sEitf/li2ACA"
      "DAAADi9yb2xlcy/or5cudHh0IwAAAF0AAIAADwAAAAByro1OVE3YEcxjK5nobyN+nEFHs//3SwAADwAAABMvcmVzUGFja2FnZUNyY0ZpbGVz"
      "KAAAAF0AAIAAGgAAAAA5G8nNobtz6o+LjlXQUNXkADFXcmJEtuiP//6QlAAaAAAA");
}

/// From Python's zipfile module, with the folder entry "empty/" first.
inline std::string Zip() {
  return Decoded(
      "UEsDBBQAAAAIABVpml0AAAAAAgAAAAAAAAAGAAAAZW1wdHkvAwBQSwMEFAAAAAgAFWmaXYhUDuArAAAAgAwAAA8AAAByb2xlcy9oZXJvLnBh"
      "a3gLyUhVyEgtylcoykxJLdZTCBnlj/JH+aP8Uf4of5Q/yh/lj/JH+aN8GvEBUEsDBBQAAAgIABVpml2K6PSrEgAAAA8AAAANAAAAcm9sZXMv"
      "6K+XLnR4dHu6q+tpZ++zGX3P5nQ8be0EAFBLAwQUAAAACAAVaZpdLPYSIhcAAAAaAAAAEgAAAHJlc1BhY2thZ2VDcmNGaWxlcyvKz0kt1s9I"
      "LcqPN9cpAnPyS4DceAsAUEsBAhQDFAAAAAgAFWmaXQAAAAACAAAAAAAAAAYAAAAAAAAAAAAQAP1BAAAAAGVtcHR5L1BLAQIUAxQAAAAIABVp"
      "ml2IVA7gKwAAAIAMAAAPAAAAAAAAAAAAAACAASYAAAByb2xlcy9oZXJvLnBha3hQSwECFAMUAAAICAAVaZpdiuj0qxIAAAAPAAAADQAAAAAA"
      "AAAAAAAAgAF+AAAAcm9sZXMv6K+XLnR4dFBLAQIUAxQAAAAIABVpml0s9hIiFwAAABoAAAASAAAAAAAAAAAAAACAAbsAAAByZXNQYWNrYWdl"
      "Q3JjRmlsZXNQSwUGAAAAAAQABADsAAAAAgEAAAAA");
}

/// Holds "../escaped".
inline std::string EscapingRar() {
  return Decoded("UmFyIRoHAQDFGjMyAwEAAK9pDpgZAgIBBAGkgwKDFtyMAAEKLi4vZXNjYXBlZHgZsjo1AwUAAA==");
}

/// Holds the link "out" to "..", and then "out/escaped".
inline std::string LinkingTar() {
  return Decoded(
      "H4sIAFu8L2sC/+3RQQrCMBBA0RylJ6hpLPE8Rbuu2AQ8vsGd4raK9L3NzG4G/lJL2Fps8jg+Z/M+P+w5p2PoUt9v/luoa5lu7WTYp6WWw7ye"
      "p+t8+WH/4bX/EOMphe4rTXbe/x4AAAAAAAAAAIB/9QAYevjAACgAAA==");
}

}  // namespace kelt::test::foreign
