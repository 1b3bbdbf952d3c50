/*
 * Checks the require function that package scripts get, by loading small packages and comparing
 * what their scripts print. A name is put into the templates of package.path in turn, the first
 * file found is compiled and run, and its result is cached in the calling sandbox under the name
 * as given. Files have to be on disk before loadAll, because the scripts, and with them their
 * require calls, run during that call.
 */
#include "io_modules/iom_runtime_manager.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/packages/iom_package_files.h"
#include "iom_runtime_project.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace IoMRuntimeTest {
namespace {

// The module script runs each line of `calls` in protected mode and prints
// what it returned, or its error.
QByteArray caller(const QByteArray& calls)
{
    // try is a local function, so the calls have to be appended to this same chunk to see it. A
    // failing require becomes a printed line, and the calls after it still run.
    return R"(
        local function try(name)
            local ok, value = pcall(require, name)
            print(tostring(ok) .. " " .. tostring(value))
        end
    )" + calls;
}

// Sets no changeSink, as no test here edits the project once it is loaded.
class RequireTest : public Project
{
protected:
    void load(ModuleSpec spec)
    {
        addModule(1, spec);
        manager.loadAll({modulesFolder(), {}, {}});
    }
    IoMRuntimeManager manager;
};

TEST_F(RequireTest, ThePackagePathListsTheTemplatesOfTheLibraries)
{
    ModuleSpec spec;
    spec.sources = {"libs/json.lua", "libs/util.lua.dat", "top.lua"};
    spec.moduleScript = "print(package.path) print(type(package.loaded))";
    load(spec);
    // The two root templates come first. libs/json.lua adds libs/? and libs/?.lua,
    // libs/util.lua.dat adds only the .dat form, and top.lua adds nothing since the root is
    // already listed.
    EXPECT_THAT(printed(), ElementsAre("?;?.lua;libs/?;libs/?.lua;libs/?.lua.dat", "table"));
}

TEST_F(RequireTest, ALibraryIsFoundThroughItsTemplateAndCachedUnderTheNameAsGiven)
{
    ModuleSpec spec;
    spec.sources = {"libs/json.lua"};
    spec.files = {{"libs/json.lua", "print('json runs') return { name = 'json' }"}};
    spec.moduleScript = caller(R"(
        local a = require("json")
        local b = require("json")
        local c = require("json.lua")
        print(a.name, tostring(a == b), tostring(a == c), tostring(package.loaded["json"] == a))
    )");
    load(spec);
    // "json" and "json.lua" lead to the same file but are separate cache keys. The file runs for
    // a, is taken from the cache for b, and runs again for c, which is therefore a different
    // table.
    EXPECT_THAT(printed(), ElementsAre("json runs", "json runs", "json\ttrue\tfalse\ttrue"));
}

TEST_F(RequireTest, DotsAreFoldersAndAFinalLuaIsDropped)
{
    ModuleSpec spec;
    spec.files = {{"a/b.lua", "return 'a.b'"}, {"A.lua", "return 'A'"}};
    // 'a.b' becomes a/b. In 'A.LUA' the ending is dropped in any case of letters, leaving A;
    // otherwise the dot would lead to a folder A.
    spec.moduleScript = caller("try('a.b') try('A.LUA')");
    load(spec);
    EXPECT_THAT(printed(), ElementsAre("true a.b", "true A"));
}

TEST_F(RequireTest, AScrambledLibraryIsFoundWithDatAppended)
{
    ModuleSpec spec;
    // The package lists the plain name while only the .dat file is written, so the search has to
    // try that ending itself.
    spec.sources = {"libs/json.lua"};
    spec.files = {{"libs/json.lua.dat", IoM::scrambled("return 'scrambled json'")}};
    spec.moduleScript = caller("try('json')");
    load(spec);
    EXPECT_THAT(printed(), ElementsAre("true scrambled json"));
}

TEST_F(RequireTest, AFileWithoutTheLuaSuffixIsRefusedByTheLoader)
{
    ModuleSpec spec;
    // The bare ? template does find this file; the loader then refuses it, so the error is not the
    // one for a missing module.
    spec.files = {{"plain", "return 1"}};
    spec.moduleScript = caller("try('plain')");
    load(spec);
    EXPECT_THAT(printed(), ElementsAre("false require \"plain\": The module could not be compiled [File must be in the .lua format]"));
}

TEST_F(RequireTest, NothingIsStoredForFalseOrAFailure)
{
    ModuleSpec spec;
    spec.files = {{"no.lua", "print('no runs') return false"},
                  {"none.lua", "print('none runs')"},
                  {"bad.lua", "error('broken library')"}};
    spec.moduleScript = caller("try('no') try('no') try('none') try('none') try('bad')");
    load(spec);
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 8u);
    // A false result is returned but not stored, so no.lua runs twice. A library that returns
    // nothing counts as true and is stored, so none.lua runs once.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 7),
                ElementsAre("no runs", "true false", "no runs", "true false", "none runs", "true true", "true true"));
    EXPECT_THAT(lines[7], HasSubstr("false require \"bad\": Error while running compiled Lua code ["));
    EXPECT_THAT(lines[7], HasSubstr("broken library]"));
}

TEST_F(RequireTest, AMissListsEveryTemplateInOneError)
{
    ModuleSpec spec;
    spec.sources = {"libs/json.lua"};
    spec.moduleScript = caller("try('missing')");
    load(spec);
    // The templates are listed in the order they are searched.
    EXPECT_THAT(printed(), ElementsAre("false require \"missing\": Module not found: \r\n\tno file missing\r\n\tno file "
                                       "missing.lua\r\n\tno file libs/missing\r\n\tno file libs/missing.lua"));
}

TEST_F(RequireTest, NamesAndTemplatesNeverLeaveThePackageFolder)
{
    // A library outside the package, reachable by an absolute path, by ".."
    // in a template the script sets, and through a link inside the package.
    writeFile(folder.file("secret.lua"), "print('secret ran') return 'secret'");
    const QString absolute = folder.file("secret");
    ModuleSpec spec;
    // The raw string keeps the backslash, so it is Lua that turns \0 into a zero byte inside the
    // name.
    spec.moduleScript = caller(QStringLiteral(R"(
        try("%1")
        package.path = "../../?.lua;/%2/?.lua"
        try("secret")
        package.path = "?.lua"
        try("linked")
        try("a\0b")
        package.path = 5
        try("x")
    )").arg(absolute, folder.path()).toUtf8());
    const QUuid uuid = addModule(1, spec);
    // The package folder exists only once addModule has run, and the link must be there before the
    // scripts run, so this test cannot use load().
    ASSERT_TRUE(QFile::link(folder.file("secret.lua"), packageFolder(uuid) + "/linked.lua"));
    manager.loadAll({modulesFolder(), {}, {}});
    const std::vector<std::string> lines = printed();
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("false require", 0), 0u) << line;
    EXPECT_THAT(lines[0], HasSubstr("Module not found"));
    EXPECT_THAT(lines[4], HasSubstr("package.path not found or not a string, nothing to search"));
    EXPECT_FALSE(logged("secret ran"));
}

TEST_F(RequireTest, EachSandboxLoadsALibraryForItself)
{
    ModuleSpec spec;
    spec.files = {{"counter.lua", "count = (count or 0) + 1 print('counter runs') return count"}};
    spec.moduleScript = caller("try('counter') try('counter')");
    spec.instanceScript = "print(tostring(require('counter')))";
    addModule(1, spec);
    addInstance(10, 1);
    // The module's second call is served from its cache. The instance runs the file anew and also
    // gets 1; with shared globals it would get 2.
    manager.loadAll({modulesFolder(), {}, {}});
    // The library's globals live in the sandbox that loaded it.
    EXPECT_THAT(printed(), ElementsAre("counter runs", "true 1", "true 1", "counter runs", "1"));
}

TEST_F(RequireTest, ANameThatIsNoStringIsAnArgumentError)
{
    ModuleSpec spec;
    spec.moduleScript = "local ok, message = pcall(require, {}) print(message)";
    load(spec);
    ASSERT_EQ(printed().size(), 1u);
    EXPECT_THAT(printed()[0], HasSubstr("bad argument #1"));
}

} // namespace
} // namespace IoMRuntimeTest
