#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/seed_builder.h"
#include "platform/base/bytes.h"

namespace kelt::fuzz {

/// A fuzz target is one file that defines these three. fuzz_main.cpp drives them.

/// Runs once before the first input, in the target's own working folder.
void Setup();
/// Reads one input. An Error is the reader's sound answer to bad bytes; anything else that escapes is a fault.
void Run(FuzzInput& input);
/// Valid inputs that the project's own writers make, to start the search from. Kept small. Called after `Setup`.
std::vector<Bytes> MakeSeeds();

/// The folder that a target may write in: "work" below the working folder, made on first use.
const std::string& WorkFolder();
/// Configures the application with its two folders below `WorkFolder()`, and freezes the clock.
void ConfigureApplication();

/// A fresh, empty folder below `WorkFolder()`.
std::string EmptyFolder(std::string_view name);
/// Aborts when anything but `allowed` and the application's two folders lies at the top of `WorkFolder()`, or anything
/// but libFuzzer's own files in the working folder: a reader has written outside the folder that it was given.
void RequireConfined(std::initializer_list<std::string_view> allowed);
/// A file whole, which is then removed: for seeds from a writer that takes paths.
Bytes ReadAndRemove(const std::string& path);

}  // namespace kelt::fuzz
