/*
 * Takes the benchmarks' measurements and prints each beside its limit. Time runs two actions in
 * turn through TimeOnce and hands the ratio of their best times to Report, which also remembers
 * whether a limit was ever exceeded. CountAllocations reads a counter that the replaced operator
 * new raises.
 */
#include "comparison.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// One counter per thread needs no locking and keeps other threads' allocations out of an action's
// count.
thread_local size_t allocations = 0;

}  // namespace

// Replaced for the whole program, so that a benchmark can count allocations.
void* operator new(size_t size) {
  // The default array form calls this one, so `new T[n]` is counted too. Over-aligned types go
  // through other forms and are not.
  ++allocations;
  if (void* const memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return ++allocations, std::malloc(size); }
// Memory comes from malloc above, so both forms of delete have to give it back with free.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

namespace kelt::bench {
namespace {

constexpr int kRounds = 7;

double TimeOnce(const std::function<void()>& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Taking turns spreads a slow spell of the machine over both sides, and the minimum keeps the
// least disturbed run of each.
void Comparison::Time(const std::string& what, double limit, const std::function<void()>& measured,
                      const std::function<void()>& baseline) {
  // Brief actions get more rounds, since one tick of the scheduler or the clock can spoil all of a few.
  constexpr double kEnoughSeconds = 10;
  constexpr double kBriefSeconds = 0.5;
  constexpr int kMostRounds = 50;
  double best = std::numeric_limits<double>::infinity();
  double bestBaseline = best;
  double spent = 0;
  // A pair of 5 ms gets all 50 rounds, one of 20 ms about 25, one of 1 s seven, and one of 3 s
  // stops after four, at 12 s.
  for (int round = 0; (round < kRounds || (round < kMostRounds && spent < kBriefSeconds)) && spent < kEnoughSeconds;
       ++round) {
    const double own = TimeOnce(measured);
    const double other = TimeOnce(baseline);
    best = std::min(best, own);
    bestBaseline = std::min(bestBaseline, other);
    spent += own + other;
  }
  Report(fmt::format("{} ({:.3g} ms : {:.3g} ms)", what, best * 1e3, bestBaseline * 1e3), best / bestBaseline, limit);
}

void Comparison::Report(const std::string& what, double value, double limit) {
  // A value that is not a number compares false and so counts as over the limit.
  const bool within = value <= limit;
  // Once false it stays false, whatever is reported later.
  withinLimits_ &= within;
  fmt::print("{:>9.2f}  limit {:<7g} {:<4}  {}\n", value, limit, within ? "ok" : "OVER", what);
  std::fflush(stdout);
}

size_t Comparison::CountAllocations(const std::function<void()>& action) {
  const size_t before = allocations;
  action();
  // Frees are not subtracted: memory that the action allocates and releases again still counts.
  return allocations - before;
}

double Comparison::Seconds(const std::function<void()>& action) {
  double best = TimeOnce(action);
  // kRounds / 2 is 3, so with the run above this makes three in all.
  for (int round = 1; round < kRounds / 2; ++round) best = std::min(best, TimeOnce(action));
  return best;
}

}  // namespace kelt::bench
