#include "platform/reflect/registry.h"
#include "sdk/android_sdk_parent.h"
#include "sdk/java_values.h"
#include "sdk/sdk_types.h"

namespace kelt {

void DescribeAndroidSDKParent(reflect::Registry& types) {
  using reflect::Value;
  types.Class<JavaObject>("JavaObject")
      .Method("Call",
              [](JavaObject& self, std::string_view method, const reflect::Rest& arguments) {
                return FromJava(self.Invoke(method, ToJavaArray(arguments.values)));
              })
      .Method("Get", [](JavaObject& self, std::string_view field) { return FromJava(self.GetField(field)); })
      .Method("Set", [](JavaObject& self, std::string_view field, const Value& value) {
        self.SetField(field, ToJava(value));
      });

  types.Class<AndroidSDKParent, SDKParent>("AndroidSDKParent")
      .Property("javaObject", &AndroidSDKParent::javaObject)
      .Property("netStrength", &AndroidSDKParent::netStrength)
      .Property("bundleName", &AndroidSDKParent::bundleName)
      .Property("persistentDataPathInternal", &AndroidSDKParent::persistentDataPathInternal)
      .Property("persistentDataPathExternal", &AndroidSDKParent::persistentDataPathExternal)
      .Property("persistentDataPaths", &AndroidSDKParent::persistentDataPaths)
      .Property("persistentDataPath", &AndroidSDKParent::persistentDataPath)
      .Method("ReqCommonMsg", &AndroidSDKParent::ReqCommonMsg)
      .Method("GetPersistentFile", &AndroidSDKParent::GetPersistentFile)
      .Method("FileExists", &AndroidSDKParent::FileExists)
      .Method("IsDirectoryWritable", &AndroidSDKParent::IsDirectoryWritable)
      .Method("GetPersistentDataPath", &AndroidSDKParent::GetPersistentDataPath);
}

}  // namespace kelt
