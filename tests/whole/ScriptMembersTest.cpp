/*
 * Compares the documentation page of script-visible members with one built from the type
 * descriptions. A Lua walk over the globals hands each class table to a callback, which collects
 * the classes by path; the test then writes a section per path, with Signature and Line forming
 * the entries. With KESTRIX_WRITE_DOCS set, the page is written before the comparison.
 */
#include "engine/core/Files.h"
#include "tests/support/ScriptedTest.h"

#include <map>

namespace Testing {
namespace {

using namespace Engine;

constexpr const char* Page = "docs/script-members.md";

constexpr const char* Introduction = R"(# Script-visible members

Generated from the type descriptions: `KESTRIX_WRITE_DOCS=1 ./run test` writes it anew. `Class.Member` is static.
`object:Method()` and `object.field` are written without the object; a class also has the members of its base. After the
arrow come the results. Parameters in brackets may be left out. Types go by their C++ names.
)";

/// Hands every class table under the globals to `found`, with its path.
constexpr const char* WalkGlobals = R"(
    local found = ...
    require "Engine.Animation"
    require "Engine.RenderTexture"
    local seen = {[_G] = true, [package] = true}
    local function walk(scope, prefix)
        for name, value in pairs(scope) do
            if type(name) == "string" and type(value) == "table" and not seen[value] then
                seen[value] = true
                pcall(found, prefix .. name, value)
                walk(value, prefix .. name .. ".")
            end
        end
    end
    walk(_G, "")
)";

void Append(std::string& list, const std::string& item)
{
    list += (list.empty() ? "" : ", ") + item;
}

// Out parameters are listed behind the arrow, after the function's own result, because scripts
// receive them as results.
std::string Signature(const Member& member)
{
    const Function& function = member.function;
    std::string parameters, results = function.result ? function.result->Name() : "";
    // Skips the object itself, which is the first parameter of a non-static member.
    for (std::size_t i = member.isStatic ? 0 : 1; i < function.parameters.size(); ++i) {
        const ValueType& type = *function.parameters[i].type;
        const std::string name = type.isRest ? type.element().Name() + "..." : type.Name();
        // Defaults belong to the last parameters. With four parameters and two defaults, index 2
        // gives 4 - 2 <= 2 and is optional, while index 1 gives 3 and is not.
        const bool optional = function.parameters.size() - i <= function.defaults.size();
        Append(function.parameters[i].out ? results : parameters, optional ? "[" + name + "]" : name);
    }
    return "(" + parameters + ")" +
           (results.empty() || member.kind == Member::Kind::Constructor ? "" : " -> " + results);
}

// Constructors are written as a call of the class itself, so `New` does not appear on the page.
std::string Line(const std::string& path, const Member& member)
{
    if (member.kind == Member::Kind::Constructor)
        return path + Signature(member);
    if (member.kind == Member::Kind::Method)
        return (member.isStatic ? path + "." : ":") + member.name + Signature(member);
    return (member.isStatic ? path + "." : ".") + member.name + ": " + member.type->Name() +
           (Has(member.access, ReadOnly) ? ", read-only" : "");
}

using ScriptMembersTest = ScriptedTest;

TEST_F(ScriptMembersTest, ThePageIsUpToDate)
{
    // Ordered by path, so the sections do not follow the arbitrary order of `pairs`.
    std::map<std::string, const TypeInfo*> classes;
    // The walk calls this through `pcall`, so a table that does not convert to a ClassRef fails
    // quietly and is left out.
    const Callback<void(const std::string&, ClassRef)> found = [&](const std::string& path, ClassRef named) {
        classes[path] = named.type;
    };
    Lua().Compile(WalkGlobals, "walk").Call(found);
    // Empty for a class that scripts cannot name; the loop over the bases relies on that.
    const auto pathOf = [&](const TypeInfo* type) {
        const auto entry = std::ranges::find(classes, type, [](const auto& pair) { return pair.second; });
        return entry == classes.end() ? "" : entry->first;
    };
    // Prefers the short name. If `A.B` and `B` hold the same type with short name `B`, its members
    // stand under `B` and `A.B` becomes a reference, although it sorts first. The `contains` check
    // keeps the lookup from inserting an entry.
    const auto shownUnder = [&](const TypeInfo* type) {
        return classes.contains(std::string(type->ShortName())) && classes[std::string(type->ShortName())] == type
                   ? std::string(type->ShortName())
                   : pathOf(type);
    };

    std::string page = Introduction;
    for (const auto& [path, type] : classes) {
        page += "\n## " + path + "\n\n";
        if (shownUnder(type) != path) {
            page += "Another name of `" + shownUnder(type) + "`.\n";
            continue;
        }
        std::string lines;
        for (const TypeInfo::Constant& constant : type->constants)
            lines += Strings::Format("    {0}.{1} = {2}\n", path, constant.name, constant.value);
        // The members of a base that scripts cannot name are listed here.
        const TypeInfo* level = type;
        // The class's own level is always listed; the climb stops at the first base with a path,
        // which is then linked instead of repeated.
        do {
            for (const Member* member : level->Members())
                if (Has(member->access, ScriptOnly))
                    lines += "    " + Line(path, *member) + "\n";
            level = level->base;
        } while (level && pathOf(level).empty());
        page += (level ? "Base: `" + shownUnder(level) + "`.\n" : "") + (level && !lines.empty() ? "\n" : "") + lines;
    }

    // Has to come before the comparison, which reads the file again.
    if (std::getenv("KESTRIX_WRITE_DOCS"))
        Engine::Files::Replace(Page, AsBytes(page));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both pages in full.
    EXPECT_TRUE(Engine::Files::ReadText(Page) == page) << Page << " is out of date: run with KESTRIX_WRITE_DOCS=1";
}

} // namespace
} // namespace Testing
