/*
 * Fills an Options from the command line with CLI11, which writes parsed values straight into the
 * bound fields; an option that is not given leaves its field's default.
 */
#include "app/kestrix/Options.h"

#include <CLI/CLI.hpp>

std::optional<Options> Options::Parse(int argc, char** argv)
{
    Options options;
    CLI::App command("Plays the game in an app package.", "kestrix");
    // Must precede the options, which take over these defaults when they are added. With it,
    // --frames 10 --frames 20 means 20 instead of being an error.
    command.option_defaults()->take_last();
    command.add_option("--package", options.package, "The app package")->required()->check(CLI::ExistingDirectory);
    command.add_option("--data", options.data, "The data folder, which is made if need be")->required();
    command.add_flag("--headless", options.headless, "No window and no sound; frames of 1/60 s, as fast as they go");
    command.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    command.add_option("--seed", options.seed, "The seed of the random numbers");
    command.add_option("--input", options.input, "Touches and keys to replay")->check(CLI::ExistingFile);
    command.add_option("--screenshot", options.screenshot, "Save the last frame here as PNG");
    command.add_option("--scene", options.scene, "Start in this scene, without the start-up sequence");
    command.add_flag("--debug-draw", options.debugDraw, "Show colliders, ranges and other development lines");
    try {
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // Prints the help text. Other parse errors are not caught here and go on to the caller.
        command.exit(help);
        return std::nullopt;
    }
    return options;
}
