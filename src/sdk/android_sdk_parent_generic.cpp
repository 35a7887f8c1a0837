// Generic calls, by which the scripts reach what has no operation of its own.

#include "platform/host/android_activity.h"
#include "platform/reflect/marshal.h"
#include "sdk/android_sdk_parent.h"
#include "sdk/java_values.h"
#include "sdk/mask_secrets.h"

namespace kelt {

using reflect::Value;
using std::string;

string AndroidSDKParent::ReqCommonMsg(const string& key) {
  return Try<string>(Label("reqCommonMsg", "key:" + MaskSecrets(key) + ","), "reqCommonMsg", key);
}

string AndroidSDKParent::CallStringMethod(const string& className, const string& methodName, const string& json) {
  return Try<string>(Label("CallStringMethod"), "callStringMethod", className, methodName, json);
}

Value AndroidSDKParent::GetAndroidJavaClass(const string& className) {
  return FromJava(AndroidActivity::FindClass(className));
}

Value AndroidSDKParent::CallStaticMethodInJava(const string& className, const string& method,
                                               const std::vector<string>& types, const std::vector<Value>& values) {
  // The method gets the two arrays themselves, not their elements.
  const JavaValue::Array arguments = {JavaValue::Array(types.begin(), types.end()), ToJavaArray(values)};
  return FromJava(AndroidActivity::FindClass(className)->Invoke(method, arguments));
}

Value AndroidSDKParent::GetStaticFieldInJava(const string& className, const string& field) {
  return FromJava(AndroidActivity::FindClass(className)->GetField(field));
}

void AndroidSDKParent::SetStaticFieldInJava(const string& className, const string& field, const Value& value) {
  AndroidActivity::FindClass(className)->SetField(field, ToJava(value));
}

template <class Result>
Result AndroidSDKParent::CommonFun(std::string_view function, const string& method, const string& text1,
                                   const string& text2) {
  // The second text may be the value of what the first names.
  Log::Info("AndroidSDKParent.{}() method_name:{},text1:{},text2:{}", function, method, MaskArgument(method, text1),
            MaskArgument(method + " " + text1, text2));
  return Try<Result>(std::is_same_v<Result, int> ? "" : Label(function), function, method, text1, text2);
}

void AndroidSDKParent::common_fun_void(const string& method, const string& text1, const string& text2) {
  CommonFun<void>("common_fun_void", method, text1, text2);
}

int AndroidSDKParent::common_fun_int(const string& method, const string& text1, const string& text2) {
  return CommonFun<int>("common_fun_int", method, text1, text2);
}

int64_t AndroidSDKParent::common_fun_long(const string& method, const string& text1, const string& text2) {
  return CommonFun<int64_t>("common_fun_long", method, text1, text2);
}

float AndroidSDKParent::common_fun_float(const string& method, const string& text1, const string& text2) {
  return CommonFun<float>("common_fun_float", method, text1, text2);
}

double AndroidSDKParent::common_fun_double(const string& method, const string& text1, const string& text2) {
  return CommonFun<double>("common_fun_double", method, text1, text2);
}

string AndroidSDKParent::common_fun_string(const string& method, const string& text1, const string& text2) {
  return CommonFun<string>("common_fun_string", method, text1, text2);
}

}  // namespace kelt
