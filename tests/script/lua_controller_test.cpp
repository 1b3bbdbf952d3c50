#include "script/lua_controller.h"

#include "model/core/project_arrays.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace LuaControllerTestFile {

struct LogLine {
    std::uint32_t code;
    std::string text;
};

void captureLog(std::uint32_t code, std::int64_t, const char* text, void* user)
{
    std::string line(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    static_cast<std::vector<LogLine>*>(user)->push_back({code, line});
}

class LuaControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Logging::installLogCallback(&captureLog, &log);
        runner.activate();
    }
    void TearDown() override
    {
        runner.deactivate();
        Logging::removeLogCallback(&captureLog, &log);
    }

    // Runs a Quick Script of a condition and returns its truth value.
    bool run(const QString& source, std::uint32_t id = 1)
    {
        runner.compileScript(ProjectArrays::Condition, id, source);
        return runner.runQuickScript(ProjectArrays::Condition, id, nullptr, 7, "CONDITION Script");
    }

    bool logged(std::uint32_t code, const std::string& text) const
    {
        for (const LogLine& line : log)
            if (line.code == code && line.text == text)
                return true;
        return false;
    }

    std::string lastFailure() const
    {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->code == Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal))
                return it->text;
        return {};
    }

    std::vector<LogLine> log;
    LuaController runner;
};

TEST_F(LuaControllerTest, QuickScriptReturnsItsTruthValue)
{
    EXPECT_TRUE(run("return true"));
    EXPECT_FALSE(run("local x = 1"));
    EXPECT_FALSE(run("return nil"));
    EXPECT_TRUE(run("return 0"));
    EXPECT_FALSE(run(""));
    EXPECT_EQ(runner.currentTriggerNumber(), -1);
    EXPECT_FALSE(runner.runQuickScript(ProjectArrays::Action, 99, nullptr, 1, "ACTION Run Script"));
    EXPECT_TRUE(logged(Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal), "ACTION Run Script: Script does not exist"));
}

TEST_F(LuaControllerTest, SyntaxErrorNamesTheScriptAndLaterRunsFindNoCode)
{
    const auto entry = runner.compileScript(ProjectArrays::TriggerScript, 4, "if then", "Lobby 50% [3]");
    EXPECT_TRUE(entry.bytecode.isEmpty());
    EXPECT_TRUE(entry.error.startsWith("Syntax Error: [Lobby 50% [3]]:1:")) << entry.error.toStdString();
    EXPECT_FALSE(runner.hasCompiledScript(ProjectArrays::TriggerScript, 4));
    EXPECT_EQ(runner.compileError(ProjectArrays::TriggerScript, 4), entry.error);
    EXPECT_FALSE(runner.runQuickScript(ProjectArrays::TriggerScript, 4, nullptr, 2, "ACTION Run Script"));
    EXPECT_TRUE(logged(Logging::engineLogCode(LogCategory::Trigger, LogLevel::Normal), "ACTION Run Script: Script contains no code"));

    runner.compileScript(ProjectArrays::TriggerScript, 5, "return 1", "Lamp 100%");
    EXPECT_TRUE(runner.runQuickScript(ProjectArrays::TriggerScript, 5, nullptr, 2, "ACTION Run Script"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().code, Logging::engineLogCode(LogCategory::Trigger, LogLevel::Extended));
    EXPECT_EQ(log.back().text.rfind("ACTION Run Script: Lamp 100%% executed successfully in ", 0), 0u)
        << log.back().text;
}

TEST_F(LuaControllerTest, RunTimeErrorsAreLoggedWithTheChunkName)
{
    EXPECT_FALSE(run("error('broken')"));
    EXPECT_EQ(lastFailure(), "CONDITION Script: Failed to run script [string \"Quick Script\"]:1: broken");
    EXPECT_FALSE(run("error({})"));
    EXPECT_TRUE(run("return true")); // the state is still usable
}

TEST_F(LuaControllerTest, PrintLogsOneTabSeparatedLine)
{
    run("print('a', 1, nil)");
    EXPECT_TRUE(logged(Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Debug), "a\t1\tnil"));
    const auto before = log.size();
    run("print()");
    // Only the success line of the run itself.
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back().code, Logging::engineLogCode(LogCategory::Trigger, LogLevel::Extended));
}

TEST_F(LuaControllerTest, RestrictedLibraries)
{
    const std::string eperm = std::strerror(EPERM);
    const std::string einval = std::strerror(EINVAL);
    EXPECT_TRUE(run(QString::fromStdString(
        "local f, e, c = io.open('/etc/passwd') return f == nil and e == '" + eperm + "' and c == 1")));
    EXPECT_TRUE(run(QString::fromStdString(
        "local f, e, c = sudo.execute('ls') return f == nil and e == '" + einval + "' and c == 22")));
    EXPECT_TRUE(run("return io.popen == nil and os == nil and debug == nil"));
    EXPECT_TRUE(run("return math.maxinteger == 2147483647 and math.mininteger == -2147483648"));
    EXPECT_TRUE(run("return math.pi ~= 3.141592653589793 and math.abs(math.pi - 3.14159274) < 1e-7"));
    EXPECT_TRUE(run("return package.loaded.sudo == sudo and package.loaded.string == string and package.loaded.io == io"));
    // Writing works; reading the process's standard input would block the engine.
    EXPECT_TRUE(run("return io.write('') == io.stdout and io.stdin == nil"));
    EXPECT_TRUE(run("local f, e, c = io.read() return f == nil and c == 1"));
    EXPECT_TRUE(run("local f, e, c = io.input() return f == nil and c == 1"));
}

TEST_F(LuaControllerTest, SandboxEscapesAreAbsentOrRefused)
{
    // Each must return true: the escape is absent or refused.
    const char* const cases[] = {
        "return dofile == nil and loadfile == nil",
        "local f, e = load(string.dump(function() return 1 end)) return f == nil and e:find('binary') ~= nil",
        "local f = load('return 2') return f() == 2",
        "local env = {} local f = load('x = 3', 'c', 'bt', env) f() return env.x == 3 and x == nil",
        "return not pcall(require, 'socket') and not pcall(require, 'os')",
        "return package.loadlib == nil and package.cpath == '' and package.path == '' and #package.searchers == 1",
        "local f, e, c = io.lines('/etc/passwd') return f == nil and c == 1",
        "local f, e, c = io.input('/etc/passwd') return f == nil and c == 1",
        "local f, e, c = io.output('/tmp/kivorra_escape') return f == nil and c == 1",
        "return io.tmpfile == nil and package.searchpath == nil",
    };
    for (const char* source : cases)
        EXPECT_TRUE(run(source)) << source << "\n" << lastFailure();
}

TEST_F(LuaControllerTest, FileNamesReachNoFileOutsideTheScript)
{
    // A file the script must neither read nor truncate, nor create beside.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("secret.txt");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret\n");
    }
    const QString quoted = "'" + path + "'";
    const QString escapes[] = {
        "local f, e, c = io.lines(" + quoted + ") return f == nil and c == 1",
        "local f, e, c = io.input(" + quoted + ") return f == nil and c == 1",
        "local f, e, c = io.output(" + quoted + ") return f == nil and c == 1",
        "local f, e, c = io.open(" + quoted + ", 'w') return f == nil and c == 1",
        "local f, e, c = io.output(" + quoted.chopped(1) + ".new') return f == nil and c == 1",
        "return io.output() == io.stdout and io.write('') == io.stdout",
    };
    for (const QString& source : escapes)
        EXPECT_TRUE(run(source)) << source.toStdString() << "\n" << lastFailure();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("secret\n"));
    EXPECT_FALSE(QFile::exists(folder.filePath("secret.txt.new")));
}

TEST_F(LuaControllerTest, ScriptsHaveTheVariantClass)
{
    EXPECT_TRUE(run("local v = Variant(3) return v:is_real() and v.real == 3.0"));
    EXPECT_TRUE(run("local v = Variant(3, 10) return v:is_integer() and v.integer == 3 and v.range == 10 "
                    "and math.abs(v.fraction - 0.3) < 1e-4"));
    EXPECT_TRUE(run("return Variant(1.5) * 2 == 3.0 and Variant('ab') .. 5 == 'ab5'"));
    // A hostile division ends the script function, not the program.
    EXPECT_FALSE(run("return Variant(1, 0) / 0"));
    EXPECT_NE(lastFailure().find("attempt to perform 'n//0'"), std::string::npos) << lastFailure();
    EXPECT_TRUE(run("return true"));
}

TEST_F(LuaControllerTest, EndlessLoopEndsAtTheRunLimit)
{
    runner.setRunTimeLimit(std::chrono::milliseconds(50));
    EXPECT_FALSE(run("while true do end"));
    EXPECT_NE(lastFailure().find("run time limit"), std::string::npos) << lastFailure();
    // A loop that catches the error is ended again by the next check.
    EXPECT_FALSE(run("while true do pcall(function() while true do end end) end"));
    EXPECT_TRUE(run("return true"));
}

TEST_F(LuaControllerTest, HugeAllocationsFailAndTheStateSurvives)
{
    EXPECT_FALSE(run("return #string.rep('x', 1e9)"));
    EXPECT_NE(lastFailure().find("not enough memory"), std::string::npos) << lastFailure();
    EXPECT_FALSE(run("local t = {} for i = 1, 1e8 do t[i] = {} end"));
    EXPECT_TRUE(run("return true"));
    EXPECT_LT(runner.memoryInUseKB(), 1024);
}

TEST_F(LuaControllerTest, AStoppedCollectorRunsAgainInTheNextRun)
{
    EXPECT_FALSE(run("collectgarbage('stop') return collectgarbage('isrunning')"));
    EXPECT_TRUE(run("return collectgarbage('isrunning')"));
    // A slowed collector is back at its defaults too.
    EXPECT_FALSE(run("collectgarbage('setpause', 100000) collectgarbage('setstepmul', 1)"));
    EXPECT_TRUE(run("return collectgarbage('setpause', 200) == 200 and collectgarbage('setstepmul', 200) == 200"));
}

TEST_F(LuaControllerTest, AHugeSourceFailsToCompileWithAMemoryError)
{
    QString source = "return '";
    source += QString(20 * 1024 * 1024, 'x');
    source += "'";
    const auto entry = runner.compileScript(ProjectArrays::Condition, 1, source);
    EXPECT_TRUE(entry.bytecode.isEmpty());
    EXPECT_TRUE(entry.error.startsWith("Memory Allocation Error: ")) << entry.error.left(200).toStdString();
    EXPECT_TRUE(run("return true", 2));
}

TEST_F(LuaControllerTest, RunsAreRefusedOverTheCeilingOnlyWhileTheMemoryIsHeld)
{
    // Garbage above the ceiling is collected rather than blocking runs.
    const QString fill = "for i = 1, 5 do junk[i] = string.rep(tostring(i), 2 * 1024 * 1024) end ";
    EXPECT_TRUE(run("junk = {} " + fill + "junk = nil return true"));
    EXPECT_TRUE(run("return true"));
    EXPECT_TRUE(run("junk = {} " + fill + "return true"));
    EXPECT_TRUE(runner.isOverMemoryLimit(nullptr));
    EXPECT_FALSE(run("return true"));
    // The count after the full collection that precedes the refusal.
    int used = 0;
    EXPECT_TRUE(runner.isOverMemoryLimit(&used));
    EXPECT_EQ(lastFailure(), "CONDITION Script: Already exceeded script memory limits [" + std::to_string(used)
            + "KB] - script execution blocked");
    runner.deactivate();
    runner.activate();
    EXPECT_TRUE(run("return true"));
}

TEST_F(LuaControllerTest, TheCurrentScriptInterfaceIsInstalledGlobally)
{
    EXPECT_TRUE(run("return QVN80 == 101 and STATUS_ALL == 255 and OVERLAY_1 == nil and TARGET_3 == 2"));
    // Activation again reuses the state and installs it again.
    runner.activate();
    EXPECT_TRUE(run("return QVN80 == 101"));
}

TEST_F(LuaControllerTest, GlobalsLastForOneActivation)
{
    EXPECT_FALSE(run("shared = 5"));
    EXPECT_TRUE(run("return shared == 5"));
    runner.deactivate();
    runner.activate();
    EXPECT_TRUE(run("return shared == nil"));
}

TEST_F(LuaControllerTest, FinalizersAreRefused)
{
    EXPECT_FALSE(run("setmetatable({}, {__gc = function() while true do end end}) return true"));
    EXPECT_NE(lastFailure().find("finalizers"), std::string::npos) << lastFailure();
    EXPECT_TRUE(run("return getmetatable(setmetatable({}, {__index = {a = 1}})).__index.a == 1"));
    runner.deactivate();
    runner.activate();
    EXPECT_TRUE(run("return true"));
}

TEST_F(LuaControllerTest, ParserIsLoadedOnce)
{
    QString error;
    EXPECT_FALSE(runner.runCommandLineParser("loads = (loads or 0) + 1", "x", error));
    EXPECT_EQ(error, "No parse() function");
    EXPECT_FALSE(runner.runCommandLineParser("loads = (loads or 0) + 1", "x", error));
    EXPECT_TRUE(run("return loads == 1"));
    runner.deactivate();
    error.clear();
    EXPECT_FALSE(runner.runCommandLineParser("function parse(l) end", "x", error));
    EXPECT_TRUE(logged(Logging::engineLogCode(LogCategory::ControllerApi, LogLevel::Terse), "COMMANDLINE: Failed to run script - no project loaded"));
    runner.activate();
    EXPECT_TRUE(runner.runCommandLineParser("function parse(l) got = l end", "hello", error));
    EXPECT_TRUE(run("return got == 'hello'"));
    // The parser text given later is ignored until deactivation.
    EXPECT_TRUE(runner.runCommandLineParser("", "boom", error));
    EXPECT_TRUE(run("return got == 'boom'"));
}

TEST_F(LuaControllerTest, LoopingParserEndsAtTheRunLimit)
{
    runner.setRunTimeLimit(std::chrono::milliseconds(50));
    QString error;
    EXPECT_FALSE(runner.runCommandLineParser(
        "function parse(l) while true do pcall(function() while true do end end) end end", "x", error));
    EXPECT_EQ(error, "script exceeded its run time limit");
    EXPECT_FALSE(runner.runCommandLineParser("", "x", error));
    EXPECT_TRUE(run("return true"));
}

} // namespace LuaControllerTestFile
