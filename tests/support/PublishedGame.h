#pragma once

#include "content/sync/FileList.h"
#include "tests/support/ScriptedTest.h"
#include "tests/support/WebServer.h"

namespace Testing {

/// A tiny game in "source", whose revision 1 is published to "server" and built into the app in "package".
///
/// The app carries the package "base"; "maps" is required but not carried; "extra" and "lang/de" are on demand. Each
/// has a bundle "data" with a template ("BaseLabel") whose object is named "base 1" in revision 1. The scripts print
/// "scripts 1" and that name, ask for "extra" if the data folder has a folder "want-extra", and quit once they have
/// printed its name too. With a folder "raise-once" as well, their handler of each installed file mounts it and raises
/// the first time.
class PublishedGame : public ScriptedTest {
public:
    PublishedGame();

    /// Changes the scripts, every package's label and, by a new bundle, the resource maps and the manifest.
    void WriteRevision(int revision) const;
    void Publish(int revision) const;
    void BuildApp(int revision) const;
    std::string ServerPath(const std::string& relative) const { return TempPath("server/ob/android/" + relative); }
    /// The server's list.
    Ref<FileList> ListOf(int revision) const;
    /// Flips a byte in the middle of the first entry of the package at `path`, in place, as a bad sector would: a
    /// package open on it reads the damage.
    static void DamageAnEntry(const std::string& path);
    /// Whether a data folder holds exactly the files of that revision, and says so in its state.
    ::testing::AssertionResult IsCurrent(int revision, const std::string& dataFolder = "data") const;

    WebServer server{TempPath("server")};
};

} // namespace Testing
