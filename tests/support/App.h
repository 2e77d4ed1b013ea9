#pragma once

#include <string>
#include <vector>

namespace Testing::App {

/// Runs the `kestrix` program as a process of its own, through the shell, and answers its wait status. `variables`
/// ("NAME=value") are set for it alone; `arguments` are its options and any redirections, as shell text, read in
/// `folder` when one is given. When the tests run emulated, the program runs in the same emulator: this is the one
/// way in which a test starts it.
int Run(const std::vector<std::string>& variables, const std::string& arguments, const std::string& folder = "");

/// Libraries built beside the program, to preload into it (LD_PRELOAD).
extern const char* const FileFaultsPath;
extern const char* const ThreadsAtExitPath;

} // namespace Testing::App
