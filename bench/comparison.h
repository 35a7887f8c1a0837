#pragma once

#include <functional>
#include <string>

namespace kelt::bench {

/// Collects the figures of one benchmark. Speed is only ever stated as a ratio between two things timed in one run.
class Comparison {
 public:
  /// Times both, turn about and several times over, and reports the ratio of their best times beside `limit`. Each
  /// should take a few milliseconds at least.
  void Time(const std::string& what, double limit, const std::function<void()>& measured,
            const std::function<void()>& baseline);
  /// Reports any other figure that has an upper limit: a count, a size, a ratio timed by hand.
  void Report(const std::string& what, double value, double limit);

  /// The calls to `operator new` that `action` makes on this thread.
  static size_t CountAllocations(const std::function<void()>& action);
  /// The best of a few runs.
  static double Seconds(const std::function<void()>& action);

  bool withinLimits() const { return withinLimits_; }

 private:
  bool withinLimits_ = true;
};

bool Register(const char* name, void (*run)(Comparison&));

}  // namespace kelt::bench

/// Defines a benchmark, whose body gets `Comparison& compare`. Each runs in a process of its own, with the client
/// installed and an empty world; tests/support is at hand.
#define KELT_BENCH(name)                                                                   \
  static void name(::kelt::bench::Comparison& compare);                                    \
  [[maybe_unused]] static const bool name##Listed = ::kelt::bench::Register(#name, &name); \
  static void name(::kelt::bench::Comparison& compare)
