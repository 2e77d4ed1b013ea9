/*
 * Command line front end with three subcommands, each of which passes its parsed arguments to one
 * Publishing function. The work runs inside the parse call, because CLI11 invokes a subcommand's
 * callback as the last step of parsing. A failure of the work therefore lands in the same try
 * block as a mistake in the arguments.
 */
#include "content/publishing/Commands.h"
#include "engine/scene/Frame.h"
#include "foundation/utilities/ScopeExit.h"

#include <iostream>

#include <CLI/CLI.hpp>

// NOLINTNEXTLINE(bugprone-exception-escape): only a mistake in the options below throws before the try
int main(int argc, char** argv)
{
    // Bound by reference to the options and captured by the callbacks, so they have to outlive the
    // parse. The subcommands can share them since a run takes exactly one subcommand.
    std::string input;
    std::string dir;
    std::string from;
    int revision = 0;

    CLI::App tool("Builds and publishes Kestrix content.", "kestrix-content");
    tool.require_subcommand(1);
    tool.failure_message([](const CLI::App*, const CLI::Error& error) {
        return std::string("kestrix-content: ") + error.what() + " (see --help)\n";
    });

    CLI::App* app = tool.add_subcommand("app", "Write the app package");
    CLI::App* publish = tool.add_subcommand("publish", "Add a revision to the content server's tree");
    for (CLI::App* command : {app, publish}) {
        command->add_option("SOURCE", input, "The source folder")->required();
        command->add_option("DIR", dir, "The folder to write to")->required();
        command->add_option("--revision", revision, "The content revision, from 1")->required();
    }
    app->add_option("--from", from, "A server's tree, from which each file takes its revision");
    app->callback([&] { Publishing::WriteApp(input, dir, revision, from); });
    publish->callback([&] { Publishing::Publish(input, dir, revision); });

    CLI::App* unpack = tool.add_subcommand("unpack", "Write a package's entries as files");
    unpack->add_option("PACKAGE", input, "The package")->required();
    unpack->add_option("DIR", dir, "The folder to write to")->required();
    unpack->callback([&] { Publishing::Unpack(input, dir); });

    // Declared outside the try, so it runs after the error message on a failure and after the work
    // on success.
    const ScopeExit shutDown(&Engine::Frame::ShutDown);
    try {
        tool.parse(argc, argv);
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // Help comes this way too: CLI11 treats it as a ParseError whose exit code is 0.
        return tool.exit(error);
    } catch (const std::exception& error) {
        std::cerr << "kestrix-content: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
