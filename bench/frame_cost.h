#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "comparison.h"

namespace kelt::bench {

/// What one frame drew and made.
struct FrameCost {
  int64_t passes = 0;
  int64_t deviceObjects = 0;
};

/// Steps frames until the pool has dropped what an earlier setting held, then measures one more. `eachFrame` runs
/// before each step.
FrameCost MeasureSteadyFrame(const std::function<void()>& eachFrame = {});

/// Reports a steady frame's draws and the pooled targets that are held now beside their limits, and that the frame
/// made no device object. `passes` names what the draws count.
void ReportSteadyFrame(Comparison& compare, const std::string& name, const FrameCost& cost, int passLimit,
                       int targetLimit, const std::string& passes = "passes");

/// Reports that no pooled target is still on loan, as after what held them has gone.
void ReportNothingOnLoan(Comparison& compare, const std::string& name);

}  // namespace kelt::bench
