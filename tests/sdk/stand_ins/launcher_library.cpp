// A launcher's library. It hands out $LAUNCHER_PARAMETERS, and appends the other calls to the file $LAUNCHER_CALLS.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int engine;

template <class... Args>
bool Record(const char* format, Args... args) {
  std::FILE* calls = std::fopen(std::getenv("LAUNCHER_CALLS"), "a");
  std::fprintf(calls, format, args...);
  return std::fclose(calls) == 0;
}

}  // namespace

extern "C" {

bool GameEngine_Init_f(const char* gameKey, int gameType, intptr_t gameWindow) {
  return Record("init %s %d %d\n", gameKey, gameType, static_cast<int>(gameWindow));
}

void* GameEngine_GetInterface_f() { return std::getenv("LAUNCHER_PARAMETERS") ? &engine : nullptr; }

/// Without a buffer, the capacity that the parameters need: 0 when there are none.
int IGetGameParam_f(void* object, char* buffer, int capacity) {
  const char* parameters = std::getenv("LAUNCHER_PARAMETERS");
  if (object != &engine || *parameters == '\0') return 0;
  return std::snprintf(buffer, static_cast<size_t>(capacity), "%s", parameters) + 1;
}

bool BShowMiniPayWnd_f(void* object, const char* user, const char* server, const char* amount, const char* role,
                       const char* product, const char* order, const char* payKey) {
  return object == &engine && Record("pay %s %s %s %s %s %s %s\n", user, server, amount, role, product, order, payKey);
}
}
