/*
 * Describes the maths types to the registry, giving each its script-visible constructors, fields,
 * properties, methods and operators. DescribeMath is the way in and runs one function per group of
 * types against the same registry. Two templates hold what several types share: DescribeLinear
 * covers blending and arithmetic, and DescribeVector builds on it with lengths and products. Both
 * return the class builder, so the caller goes on chaining the members that belong to one type.
 * Operators are registered under metamethod names such as __add.
 */
#include "platform/base/crypto.h"
#include "platform/base/math/color.h"
#include "platform/base/math/curve.h"
#include "platform/base/math/geometry.h"
#include "platform/base/math/matrix.h"
#include "platform/reflect/reflect_types.h"
#include "platform/reflect/registry.h"

namespace kelt {
namespace {

// What vectors and colours have in common.
template <class T>
reflect::ClassBuilder<T> DescribeLinear(reflect::Registry& types, std::string_view name) {
  // Multiplication has an overload for each operand order, and the argument kinds decide between
  // them. For 2.5 * v the first overload is unfit, since a number has no class to match T, while
  // the second scores 32 for the number and 32 for the exact class. Both orders must be registered
  // for scripts to be free to write either.
  return types.Class<T>(name)
      .Method("Lerp", &Lerp<T>)
      .Method("__add", [](T a, T b) { return a + b; })
      .Method("__sub", [](T a, T b) { return a - b; })
      .Method(
          "__mul", [](T v, float s) { return v * s; }, [](float s, T v) { return v * s; })
      .Method("__eq", [](T a, T b) { return a == b; });
}

// For vectors whose length and products make sense to scripts. The unused second parameter of
// __unm is needed because Lua hands a unary metamethod its operand twice: with a single parameter
// the call would carry two arguments for an arity of one and be refused.
template <class T>
reflect::ClassBuilder<T> DescribeVector(reflect::Registry& types, std::string_view name) {
  return DescribeLinear<T>(types, name)
      .Property("zero", &T::Zero)
      .Property("one", &T::One)
      .Property("magnitude", &T::magnitude)
      .Property("sqrMagnitude", &T::sqrMagnitude)
      .Property("normalized", &T::normalized)
      .Method("Dot", &T::Dot)
      .Method("Scale", &T::Scale)
      .Method("Distance", &T::Distance)
      .Method("__div", [](T v, float s) { return v / s; })
      .Method("__unm", [](T v, T) { return -v; });
}

void DescribeVectors(reflect::Registry& types) {
  // Defaults belong to the last parameters, so with two defaults for two parameters nothing is
  // required. New() gives (0, 0) and New(5) gives (5, 0). The same rule serves the other uses of
  // WithDefaults below.
  DescribeVector<Vector2>(types, "Vector2")
      .Method("New", WithDefaults(
                         [](float x, float y) {
                           return Vector2{x, y};
                         },
                         0, 0))
      .Stored("x", &Vector2::x)
      .Stored("y", &Vector2::y)
      .Method("ToString", [](const Vector2& v) { return fmt::format("({}, {})", v.x, v.y); });
  DescribeVector<Vector3>(types, "Vector3")
      .Method("New", WithDefaults(
                         [](float x, float y, float z) {
                           return Vector3{x, y, z};
                         },
                         0, 0, 0))
      .Stored("x", &Vector3::x)
      .Stored("y", &Vector3::y)
      .Stored("z", &Vector3::z)
      .Property("right", &Vector3::Right)
      .Property("up", &Vector3::Up)
      .Property("down", &Vector3::Down)
      .Property("forward", &Vector3::Forward)
      .Method("Cross", &Vector3::Cross)
      .Method("Angle", &Vector3::Angle)
      .Method("MoveTowards", &Vector3::MoveTowards)
      .Method("ToString", [](const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); });
  // Built on DescribeLinear alone, so scripts get no magnitude, Dot, division or negation for a
  // Vector4.
  DescribeLinear<Vector4>(types, "Vector4")
      .Method("New", WithDefaults(
                         [](float x, float y, float z, float w) {
                           return Vector4{x, y, z, w};
                         },
                         0, 0, 0, 0))
      .Stored("x", &Vector4::x)
      .Stored("y", &Vector4::y)
      .Stored("z", &Vector4::z)
      .Stored("w", &Vector4::w)
      .Method("ToString", [](const Vector4& v) { return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w); });
}

Color32 ParseColor(std::string_view text) {
  // Seven characters are the # and three hex pairs, nine add a pair for alpha. Checking the length
  // first means that three or four channels are expected below, so the resize can add a channel
  // but not cut one.
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) Fail("expected #RRGGBB or #RRGGBBAA");
  Bytes channels = crypto::FromHex(text.substr(1));
  // Fills in an opaque alpha when the text had none: #FF8000 becomes 255, 128, 0, 255. With
  // #FF800080 there are four channels already, and alpha stays 128.
  channels.resize(4, 255);
  return {channels[0], channels[1], channels[2], channels[3]};
}

void DescribeColors(reflect::Registry& types) {
  // Red, green and blue are required and alpha defaults to 1. Parse goes through Color32, so a
  // parsed colour has 8-bit precision per channel even though Color stores floats.
  DescribeLinear<Color>(types, "Color")
      .Method("New", WithDefaults(
                         [](float r, float g, float b, float a) {
                           return Color{r, g, b, a};
                         },
                         1))
      .Method("Parse", [](std::string_view text) { return ParseColor(text).ToColor(); })
      .Stored("r", &Color::r)
      .Stored("g", &Color::g)
      .Stored("b", &Color::b)
      .Stored("a", &Color::a)
      .Property("clear", &Color::Clear)
      .Property("black", &Color::Black)
      .Property("white", &Color::White)
      .Property("gray", &Color::Gray)
      .Property("red", &Color::Red)
      .Property("green", &Color::Green)
      .Property("blue", &Color::Blue)
      .Method("ToString", [](const Color& c) { return fmt::format("RGBA({}, {}, {}, {})", c.r, c.g, c.b, c.a); });
  // Described without DescribeLinear, so it has neither Lerp nor operators; scripts call ToColor
  // first to do arithmetic. The channels are uint8_t, which Marshal reads with the limits 0 and
  // 255, and the default alpha of 255 is the counterpart of Color's 1.
  types.Class<Color32>("Color32")
      .Method("New", WithDefaults(
                         [](uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
                           return Color32{r, g, b, a};
                         },
                         255))
      .Method("Parse", &ParseColor)
      .Stored("r", &Color32::r)
      .Stored("g", &Color32::g)
      .Stored("b", &Color32::b)
      .Stored("a", &Color32::a)
      .Method("ToColor", &Color32::ToColor);
}

void DescribeRotations(reflect::Registry& types) {
  // The constructor has no defaults, so it expects all four components. Euler takes three angles
  // or one Vector3: for Euler(0, 90, 0) the three integers score 16 each as floats, while the
  // Vector3 overload is unfit because three arguments exceed its single parameter. The default up
  // vector of LookRotation is computed once, here, and reused by later calls.
  types.Class<Quaternion>("Quaternion")
      .Constructor<float, float, float, float>()
      .Stored("x", &Quaternion::x)
      .Stored("y", &Quaternion::y)
      .Stored("z", &Quaternion::z)
      .Stored("w", &Quaternion::w)
      .Property("identity", &Quaternion::Identity)
      .Property("eulerAngles", &Quaternion::eulerAngles)
      .Method("Euler", Overload<float, float, float>(&Quaternion::Euler), Overload<Vector3>(&Quaternion::Euler))
      .Method("AngleAxis", &Quaternion::AngleAxis)
      .Method("LookRotation", WithDefaults(&Quaternion::LookRotation, Vector3::Up()))
      .Method("FromToRotation", &Quaternion::FromToRotation)
      .Method("Inverse", &Quaternion::Inverse)
      .Method("Angle", &Quaternion::Angle)
      .Method("Slerp", &Quaternion::Slerp)
      .Method("__mul", Overload<Quaternion>(&Quaternion::operator*), Overload<Vector3>(&Quaternion::operator*))
      .Method("__eq", [](Quaternion a, Quaternion b) { return a == b; });
  using Elements = std::array<float, 16>;
  // A built-in array has no value_type and so cannot cross as a list; std::array stands in for it
  // both ways. Reading elements yields a separate list, so changing an entry leaves the matrix
  // alone until the whole list is assigned back. That list must have exactly 16 numbers, or it is
  // refused before the setter runs.
  types.Class<Matrix4x4>("Matrix4x4")
      .Stored(
          "elements", [](const Matrix4x4& matrix) { return std::to_array(matrix.m); },
          [](Matrix4x4& matrix, const Elements& elements) { std::copy(elements.begin(), elements.end(), matrix.m); })
      .Property("identity", &Matrix4x4::Identity)
      .Property("inverse", &Matrix4x4::inverse)
      .Method("TRS", &Matrix4x4::TRS)
      .Method("MultiplyPoint", &Matrix4x4::MultiplyPoint)
      .Method("MultiplyVector", &Matrix4x4::MultiplyVector)
      .Method("__mul", Overload<const Matrix4x4&>(&Matrix4x4::operator*));
}

void DescribeGeometry(reflect::Registry& types) {
  types.Class<Rect>("Rect")
      .Constructor<float, float, float, float>()
      .Stored("x", &Rect::x)
      .Stored("y", &Rect::y)
      .Stored("width", &Rect::width)
      .Stored("height", &Rect::height)
      .Property("center", &Rect::center)
      .Method("Contains", &Rect::Contains);
  types.Class<Ray>("Ray")
      .Method("New",
              [](Vector3 origin, Vector3 direction) {
                // Normalises what the script passes, so a direction of (0, 0, 5) is kept as (0, 0,
                // 1).
                return Ray{origin, direction.normalized()};
              })
      .Stored("origin", &Ray::origin)
      .Stored("direction", &Ray::direction)
      .Method("GetPoint", &Ray::GetPoint);
  types.Class<Bounds>("Bounds")
      .Constructor<Vector3, Vector3>()
      .Stored("center", &Bounds::center)
      .Stored("size", &Bounds::size)
      .Property("extents", &Bounds::extents)
      .Property("min", &Bounds::min)
      .Property("max", &Bounds::max)
      .Method("Contains", &Bounds::Contains)
      .Method("Intersects", &Bounds::Intersects);
  types.Class<Plane>("Plane")
      .Method("Through", &Plane::Through)
      .Stored("normal", &Plane::normal)
      .Stored("distance", &Plane::distance)
      .Method("GetDistanceToPoint", &Plane::GetDistanceToPoint)
      .Method("Raycast", &Plane::Raycast);
}

void DescribeCurve(reflect::Registry& types) {
  types.Enum<CurveWrap>("CurveWrap",
                        {{"Clamp", CurveWrap::Clamp}, {"Loop", CurveWrap::Loop}, {"PingPong", CurveWrap::PingPong}});
  // Time and value are required; the tangents default to 0, so New(1, 2) makes a key with flat
  // tangents on both sides.
  types.Class<CurveKey>("CurveKey")
      .Method("New", WithDefaults(
                         [](float t, float v, float in, float out) {
                           return CurveKey{t, v, in, out};
                         },
                         0, 0))
      .Stored("time", &CurveKey::time)
      .Stored("value", &CurveKey::value)
      .Stored("inTangent", &CurveKey::inTangent)
      .Stored("outTangent", &CurveKey::outTangent);
  // Can be built empty or from a list of keys. Reading keys gives the script a list of copies, so
  // editing a key there has no effect on the curve until the list is assigned, and the assignment
  // goes through SetKeys instead of writing a field directly.
  types.Class<Curve>("Curve")
      .Constructor<>()
      .Constructor<std::vector<CurveKey>>()
      .Stored("keys", &Curve::keys, &Curve::SetKeys)
      .Stored("preWrapMode", &Curve::preWrapMode)
      .Stored("postWrapMode", &Curve::postWrapMode)
      .Property("length", &Curve::length)
      .Method("Linear", &Curve::Linear)
      .Method("EaseInOut", &Curve::EaseInOut)
      .Method("AddKey", &Curve::AddKey)
      .Method("Evaluate", &Curve::Evaluate);
}

}  // namespace

void DescribeMath(reflect::Registry& types) {
  // Vectors come first; the rotation and geometry groups use Vector3 in their signatures, and
  // LookRotation also uses one as a default value.
  DescribeVectors(types);
  DescribeColors(types);
  DescribeRotations(types);
  DescribeGeometry(types);
  DescribeCurve(types);
}

}  // namespace kelt
