#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// The command line of `kestrix`. An empty path or name was not given.
struct Options {
    /// None after --help, which has then been answered. Throws, with one line of text, on a bad command line.
    static std::optional<Options> Parse(int argc, char** argv);

    std::string package;
    std::string data;
    std::string input;
    std::string screenshot;
    std::string scene;
    std::optional<int> frames;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    bool debugDraw = false;
};
