/*
 * Turns the update's states and error types into fixed names, spelled like their enumerators. The
 * results are string literals, so callers may keep the pointers.
 */
#include "update/update_enums.h"

namespace kelt {

const char* NameOf(UpdateState state) {
  // Without a default case, compilers can warn when a new enumerator has no name here.
  switch (state) {
    case UpdateState::wait:
      return "wait";
    case UpdateState::preDownload:
      return "preDownload";
    case UpdateState::none:
      return "none";
    case UpdateState::loadPreCfg:
      return "loadPreCfg";
    case UpdateState::checkServerDeliver:
      return "checkServerDeliver";
    case UpdateState::checkUpdate:
      return "checkUpdate";
    case UpdateState::loadVersionData:
      return "loadVersionData";
    case UpdateState::loadPreFiles:
      return "loadPreFiles";
    case UpdateState::bgDownload:
      return "bgDownload";
    case UpdateState::done:
      return "done";
    case UpdateState::loadDBFile:
      return "loadDBFile";
    case UpdateState::error:
      return "error";
  }
  // Reached by a number cast to the enum that has no enumerator, such as 7.
  return "unknown";
}

const char* NameOf(ErrorType type) {
  switch (type) {
    case ErrorType::net:
      return "net";
    case ErrorType::io:
      return "io";
    case ErrorType::other:
      return "other";
  }
  return "unknown";
}

}  // namespace kelt
