#include "tests/support/App.h"

#include <cstdlib>

namespace Testing::App {
namespace {

#include "tests/Programs.inc"

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

} // namespace

const char* const FileFaultsPath = Programs::FileFaults;
const char* const ThreadsAtExitPath = Programs::ThreadsAtExit;

int Run(const std::vector<std::string>& variables, const std::string& arguments, const std::string& folder)
{
    // The emulator passes its own settings on to the program, so they go to the program alone: a preloaded library
    // is built for the program's machine, not the emulator's.
    const bool emulated = *Programs::Emulator != '\0';
    std::string command = folder.empty() ? "exec " : "cd " + Quoted(folder) + " && exec ";
    command += emulated ? Programs::Emulator : "env";
    for (const std::string& variable : variables)
        command += (emulated ? " -E " : " ") + Quoted(variable);
    command += " " + Quoted(Programs::App) + " " + arguments;
    return std::system(command.c_str());
}

} // namespace Testing::App
