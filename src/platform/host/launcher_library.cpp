/*
 * Loads a launcher's shared library and calls its exports through typed pointers. The constructor
 * finds the file and resolves every pointer or throws, so a finished object has them all. Attach
 * must succeed before the other calls, which pass on the engine it stores.
 */
#include "platform/host/launcher_library.h"

#include <dlfcn.h>

#include <cstring>

#include "platform/base/application.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/process.h"

namespace kelt {
namespace {

void* Load(std::string_view name) {
  // The name "pay" gives "libpay64.so" in a 64-bit process and "libpay.so" in a 32-bit one.
  const std::string file = fmt::format("lib{}{}.so", name, sizeof(void*) == 8 ? "64" : "");
  const std::string installed = LauncherFilePath(file);
  // A bare file name makes dlopen search the system's library folders. RTLD_NOW makes unresolved
  // functions fail here and not at a later call.
  void* library = dlopen((files::IsFile(installed) ? installed : file).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) Fail("Cannot load the launcher library: {}", dlerror());
  return library;
}

template <class Function>
void Import(void* library, const char* name, Function*& function) {
  // dlsym knows only the name, so the pointer types in the class must match the library's real
  // signatures.
  function = reinterpret_cast<Function*>(dlsym(library, name));
  if (!function) Fail("The launcher library does not export {}", name);
}

}  // namespace

std::string LauncherFilePath(std::string_view name) {
  const std::string inApplication = paths::Join(Application::dataPath(), name);
  return files::IsFile(inApplication) ? inApplication : paths::Join(paths::Parent(process::ExecutablePath()), name);
}

LauncherLibrary::LauncherLibrary(std::string_view name) {
  void* library = Load(name);
  Import(library, "GameEngine_Init_f", init_);
  Import(library, "GameEngine_GetInterface_f", getInterface_);
  Import(library, "IGetGameParam_f", getGameParam_);
  Import(library, "BShowMiniPayWnd_f", showMiniPayWindow_);
}

bool LauncherLibrary::Attach(const std::string& gameKey, int gameType, WindowHandle gameWindow) {
  init_(gameKey.c_str(), gameType, gameWindow);
  engine_ = getInterface_();
  return engine_ != nullptr;
}

std::optional<std::string> LauncherLibrary::Parameters() const {
  // The first call has no buffer and asks for the size; the second fills one of that size.
  const int capacity = getGameParam_(engine_, nullptr, 0);
  if (capacity <= 0) return std::nullopt;
  // The string's own terminator is spare room, should the library not have counted one.
  std::string text(static_cast<size_t>(capacity), '\0');
  getGameParam_(engine_, text.data(), capacity);
  // Cuts the text at its first zero byte: with a capacity of 10 and 7 characters written, 7
  // remain.
  text.resize(strnlen(text.data(), text.size()));
  return text;
}

void LauncherLibrary::ShowPayWindow(const Payment& payment) const {
  showMiniPayWindow_(engine_, payment.userId.c_str(), payment.serverKey.c_str(), payment.amount.c_str(),
                     payment.roleId.c_str(), payment.productId.c_str(), payment.orderId.c_str(),
                     payment.payKey.c_str());
}

}  // namespace kelt
