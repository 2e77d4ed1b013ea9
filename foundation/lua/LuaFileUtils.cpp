/*
 * Finds and reads Lua scripts, from the Lua package once LoadPak has opened it and otherwise from
 * files on the search paths. In the package a script goes by its lower-case entry name, which
 * EntryOf works out and by which authorsPaths and damagedScripts are keyed. A damaged entry is
 * reported to DLCManager and remembered, and ReopenPak tries to put a repaired package in place of
 * the open one. The package and the two maps belong together and have to be replaced or restored
 * together.
 */
#include "foundation/lua/LuaFileUtils.h"

#include "content/crypto/CDK.h"
#include "content/packages/PakPackage.h"
#include "content/sync/DLCManager.h"
#include "content/sync/SpecialFiles.h"
#include "engine/core/Files.h"
#include "engine/core/Reset.h"
#include "engine/script/LuaState.h"

#include <filesystem>

namespace Strings = Engine::Strings;

namespace {

constexpr std::string_view Ending = ".lua";
constexpr std::string_view PatternEnd = "?.lua";

const Engine::ResetHook reset([] { LuaFileUtils::Instance().Dispose(); });

std::string WithEnding(const std::string& name)
{
    return name.ends_with(Ending) ? name : name + std::string(Ending);
}

std::string PatternOf(const std::string& folder)
{
    // "a\b" becomes "a/b/?.lua" and "a/" becomes "a/?.lua". An empty folder gives a bare "?.lua",
    // which is relative to the working directory.
    const std::string path = Strings::Replace(folder, "\\", "/");
    return path + (path.empty() || path.ends_with('/') ? "" : "/") + std::string(PatternEnd);
}

/// Only the closing "?" stands for the name: a folder may have one of its own.
std::string Fill(const std::string& pattern, const std::string& nameWithEnding)
{
    // "a?b/?.lua" filled with "x.lua" gives "a?b/x.lua". This relies on each pattern ending as
    // PatternOf makes it.
    return pattern.substr(0, pattern.size() - PatternEnd.size()) + nameWithEnding;
}

} // namespace

LuaFileUtils& LuaFileUtils::Instance()
{
    static LuaFileUtils instance;
    return instance;
}

void LuaFileUtils::LoadPak()
{
    const std::string unreadable = "Failed to lua buffer";
    std::unique_ptr<Tessar::InputStream> stream = DLCManager::OpenContent(SpecialFiles::Scripts);
    if (!stream)
        throw std::runtime_error("no script file");
    damagedScripts.clear();
    // Taken now because the stream is moved away below, and both damage reports need to say which
    // file was open.
    const std::optional<Tessar::OpenedFile> file = stream->File();
    try {
        luaPak = Tessar::PakPackage::LoadFromStream(std::move(stream), CDK::key);
    } catch (const Tessar::DataError& damage) {
        DLCManager::ReportDamaged(SpecialFiles::Scripts, file, std::string("its index: ") + damage.what());
        throw std::runtime_error(unreadable + ": " + damage.what());
    }
    if (!luaPak) {
        DLCManager::ReportDamaged(SpecialFiles::Scripts, file, "it is not a package");
        throw std::runtime_error(unreadable);
    }
    // Reads from luaPak, so it has to come after the assignment. If it throws, the new package is
    // already in place, which is why ReopenPak keeps copies to go back to.
    ReadAuthorsPaths();
}

void LuaFileUtils::ReadAuthorsPaths()
{
    authorsPaths.clear();
    std::optional<Engine::PooledBytes> lines;
    try {
        lines = luaPak->ReadFile(SpecialFiles::ScriptPaths, CDK::key);
    } catch (const Tessar::DataError& damage) {
        DLCManager::ReportDamaged(SpecialFiles::Scripts, luaPak->SourceFile(),
                                  std::string("its entry ") + SpecialFiles::ScriptPaths + ": " + damage.what());
        throw std::runtime_error(std::string("Failed to lua buffer: ") + SpecialFiles::ScriptPaths + ": " +
                                 damage.what());
    }
    // A package from before the paths were kept has none; its scripts go by their entries' names.
    if (!lines)
        return;
    // A line holds an entry name, a tab and the author's path: "ui/main.lua", tab, "UI/Main.lua".
    // The key must be spelt as EntryOf returns it, in lower case and with the ending, or
    // AuthorsPathOf will not find it. Lines without a tab are skipped.
    for (const std::string& line : Strings::Split(Engine::AsText(*lines), '\n'))
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            authorsPaths[line.substr(0, tab)] = line.substr(tab + 1);
}

void LuaFileUtils::Dispose()
{
    luaPak.reset();
    authorsPaths.clear();
    damagedScripts.clear();
    searchPaths.clear();
}

std::optional<Engine::Bytes> LuaFileUtils::ReadFile(const std::string& fileName)
{
    // With a package open there is no falling back to the disk: a script missing from it is
    // missing, whatever the search paths hold.
    if (luaPak)
        return ReadFromPackage(fileName);
    const std::optional<std::string> path = FindFile(fileName);
    return path ? Engine::Files::Read(*path) : std::nullopt;
}

std::optional<std::string> LuaFileUtils::AuthorsPathOf(const std::string& fileName) const
{
    const std::optional<std::string> entry = luaPak ? EntryOf(fileName) : std::nullopt;
    const auto found = entry ? authorsPaths.find(*entry) : authorsPaths.end();
    return found == authorsPaths.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> LuaFileUtils::EntryOf(const std::string& fileName) const
{
    // "UI/Main" is looked for as "ui/main.lua" and then under the binding's folder, so a script of
    // the app's own wins over the binding's. luaPak is used without a test, so callers must make
    // sure that it is set.
    for (const std::string& name : {fileName, Engine::LuaState::BindingFolder + ("/" + fileName)})
        if (std::string entry = Strings::ToLower(WithEnding(name)); luaPak->ContainsFile(entry))
            return entry;
    return std::nullopt;
}

std::optional<Engine::Bytes> LuaFileUtils::ReadFromPackage(const std::string& fileName)
{
    // Runs only while damage is known, which spares ordinary reads the check. It may replace
    // luaPak and clear damagedScripts, so it has to come before both are consulted below.
    if (!damagedScripts.empty())
        ReopenIfRepaired();
    const std::optional<std::string> entry = EntryOf(fileName);
    if (!entry)
        return std::nullopt;
    // A script known to be damaged fails with the same error again, without another read or
    // another report.
    if (const auto known = damagedScripts.find(*entry); known != damagedScripts.end())
        throw std::runtime_error(known->second);
    try {
        const std::optional<Engine::PooledBytes> script = luaPak->ReadFile(*entry, CDK::key);
        return Engine::Bytes(script->begin(), script->end());
    } catch (const Tessar::DataError& damage) {
        const std::string error = "The script " + *entry + " is damaged in the Lua package: " + damage.what();
        // Recorded before the reopening: LoadPak clears the record if it succeeds, and ReopenPak
        // restores it if not. Either way this call throws, and only the next read sees the
        // reopened package.
        damagedScripts.emplace(*entry, error);
        if (DLCManager::ReportDamaged(SpecialFiles::Scripts, luaPak->SourceFile(),
                                      "its entry " + *entry + ": " + damage.what()))
            ReopenPak();
        throw std::runtime_error(error);
    }
}

void LuaFileUtils::ReopenPak()
{
    // LoadPak changes the members as it goes and can fail after some are already new. The copies
    // keep the old package open and bring all three back in step.
    std::shared_ptr<Tessar::PakPackage> open = luaPak;
    std::unordered_map<std::string, std::string> openPaths = authorsPaths;
    std::unordered_map<std::string, std::string> openDamage = damagedScripts;
    try {
        LoadPak();
        return;
    } catch (const std::exception&) {
        // Reported in turn.
    }
    luaPak = std::move(open);
    authorsPaths = std::move(openPaths);
    damagedScripts = std::move(openDamage);
}

void LuaFileUtils::ReopenIfRepaired()
{
    // Until the repair arrives, the path holds no file, or the app's copy, which may be an older revision.
    const std::optional<Tessar::OpenedFile> file = luaPak->SourceFile();
    if (file && !file->IsAtItsPath() && DLCManager::IsWhole(SpecialFiles::Scripts))
        ReopenPak();
}

std::optional<std::string> LuaFileUtils::FindFile(const std::string& fileName) const
{
    // An empty name counts as found, with an empty path, and does not go through the search paths.
    if (fileName.empty())
        return "";
    const std::string name = WithEnding(fileName);
    // An absolute path is returned without a check that the file exists.
    if (name.starts_with('/'))
        return name;
    // With "/App/Lua/?.lua", the name "UI/Main" is tried as "/app/lua/ui/main.lua" and then as
    // "/App/Lua/ui/main.lua". The name is in lower case both times, so on a disk that minds
    // capitals the script and its subfolders must be too.
    for (const std::string& pattern : searchPaths) {
        // The second form is for a folder with capitals on a disk that minds them.
        for (const std::string& path : {Strings::ToLower(Fill(pattern, name)), Fill(pattern, Strings::ToLower(name))})
            if (std::error_code ignored; std::filesystem::is_regular_file(path, ignored))
                return path;
    }
    return std::nullopt;
}

std::string LuaFileUtils::FindFileError(const std::string& fileName) const
{
    std::string lines;
    // Lists one line for each search path, in the form of Lua's own "no file" messages. The name
    // is shown as it was asked for, not in the lower-case forms that FindFile tries.
    if (!fileName.starts_with('/'))
        for (const std::string& pattern : searchPaths)
            lines += "\n\tno file '" + Fill(pattern, WithEnding(fileName)) + "'";
    return lines;
}

bool LuaFileUtils::AddSearchPath(const std::string& path, bool front)
{
    // Paths are compared as patterns, so "a", "a/" and "a\" count as one. Adding a known path
    // again leaves it where it is, even with `front`.
    const std::string pattern = PatternOf(path);
    if (std::ranges::find(searchPaths, pattern) != searchPaths.end())
        return false;
    searchPaths.insert(front ? searchPaths.begin() : searchPaths.end(), pattern);
    return true;
}

bool LuaFileUtils::RemoveSearchPath(const std::string& path)
{
    // PatternOf evens out the spelling here too, so a path added as "a\b" can be removed as
    // "a/b/".
    return std::erase(searchPaths, PatternOf(path)) > 0;
}
