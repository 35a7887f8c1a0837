/*
 * Describes the application, the clock and the settings store to the reflection registry, so that
 * scripts can use them by name. DescribeBase is the one entry point; it passes the same registry
 * to a helper for each area. Each helper ties names to C++ accessors and functions, and keeps no
 * state of its own.
 */
#include "platform/base/application.h"
#include "platform/base/settings_store.h"
#include "platform/base/time.h"
#include "platform/reflect/reflect_types.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

void DescribeApplication(reflect::Registry& types) {
  // Lookup by name compares the whole string, case included: "Ios" finds its value, while "ios"
  // finds none. Changing a string here therefore breaks scripts that use it, even when the C++
  // enumerator stays the same.
  types.Enum<Platform>("Platform", {{"Windows", Platform::Windows},
                                    {"Android", Platform::Android},
                                    {"Ios", Platform::Ios},
                                    {"Web", Platform::Web},
                                    {"Editor", Platform::Editor}});
  types.Enum<Reachability>("Reachability", {{"NotReachable", Reachability::NotReachable},
                                            {"CarrierNetwork", Reachability::CarrierNetwork},
                                            {"LocalNetwork", Reachability::LocalNetwork}});
  // A property given one accessor can only be read. Those with a second one, such as
  // targetFrameRate, can also be assigned, and the assignment runs the C++ setter.
  types.Class<Application>("Application")
      .Property("platform", &Application::platform)
      .Property("isEditor", &Application::isEditor)
      .Property("isMobilePlatform", &Application::isMobilePlatform)
      .Property("isHeadless", &Application::isHeadless)
      .Property("isFocused", &Application::isFocused)
      .Property("version", &Application::version)
      .Property("engineVersion", &Application::engineVersion)
      .Property("arguments", &Application::arguments)
      .Property("dataPath", &Application::dataPath)
      .Property("persistentDataPath", &Application::persistentDataPath)
      .Property("streamingAssetsPath", &Application::streamingAssetsPath)
      .Property("temporaryCachePath", &Application::temporaryCachePath)
      .Property("targetFrameRate", &Application::targetFrameRate, &Application::SetTargetFrameRate)
      .Property("reachability", &Application::reachability, &Application::SetReachability)
      .Property("runInBackground", &Application::runInBackground, &Application::SetRunInBackground)
      .Method("OpenUrl", &Application::OpenUrl)
      .Method("Quit", WithDefaults(&Application::Quit, 0));
}

void DescribeTime(reflect::Registry& types) {
  // Of the clock's values, scripts can change timeScale alone; the others have no setter.
  types.Class<Time>("Time")
      .Property("time", &Time::time)
      .Property("deltaTime", &Time::deltaTime)
      .Property("unscaledTime", &Time::unscaledTime)
      .Property("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .Property("frameCount", &Time::frameCount)
      .Property("realtimeSinceStartup", &Time::realtimeSinceStartup)
      .Property("timeScale", &Time::timeScale, &Time::SetTimeScale);
}

void DescribeSettingsStore(reflect::Registry& types) {
  // The getters' last argument may be left out, and the value given here then takes its place. The
  // setters have no defaults, so they need every argument.
  types.Class<SettingsStore>("SettingsStore")
      .Method("GetInt", WithDefaults(&SettingsStore::GetInt, 0))
      .Method("GetFloat", WithDefaults(&SettingsStore::GetFloat, 0))
      .Method("GetString", WithDefaults(&SettingsStore::GetString, ""))
      .Method("SetInt", &SettingsStore::SetInt)
      .Method("SetFloat", &SettingsStore::SetFloat)
      .Method("SetString", &SettingsStore::SetString)
      .Method("HasKey", &SettingsStore::HasKey)
      .Method("DeleteKey", &SettingsStore::DeleteKey)
      .Method("DeleteAll", &SettingsStore::DeleteAll)
      .Method("Save", &SettingsStore::Save);
}

}  // namespace

// The registry lists classes in the order described, so the order of these calls shows in any
// listing.
void DescribeBase(reflect::Registry& types) {
  DescribeApplication(types);
  DescribeTime(types);
  DescribeSettingsStore(types);
}

}  // namespace kelt
