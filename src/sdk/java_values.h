#pragma once

#include <vector>

#include "platform/host/java_object.h"
#include "platform/reflect/value.h"

namespace kelt {

/// An integer becomes an int where it fits and otherwise a long, and a list an array. Throws for what Java cannot take.
JavaValue ToJava(const reflect::Value& value);
JavaValue::Array ToJavaArray(const std::vector<reflect::Value>& values);
reflect::Value FromJava(const JavaValue& value);

}  // namespace kelt
