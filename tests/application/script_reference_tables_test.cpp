// What the application hands the script runner of its reference tables: the
// controller model table and the fixture library's manufacturers.

#include "engine_fixture.h"

#include "script/lua_controller.h"
#include "script/script_reference_tables.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace ScriptReferenceTablesTestFile {

TEST(ScriptReferenceTables, TheEngineHandsScriptsTheModelTableAndTheLibrarysManufacturers)
{
    AppTest::EngineFixture fixture;
    {
        QDir().mkpath(fixture.folders.file(QStringLiteral("system/fixtures")));
        QFile file(fixture.folders.file(QStringLiteral("system/fixtures/manufacturers.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Orlen Lighting = 23\nBrightline = 140\n");
    }
    fixture.make();
    const ScriptApi::ReferenceTables* tables = LuaController::get().referenceTables();
    ASSERT_NE(tables, nullptr);
    struct Counts {
        std::uint8_t type;
        int inputs;
        int outputs;
        int ports;
    };
    // Controllers 1 and 7 have inputs of their own; the remote devices follow
    // the model table, the Ethernet-DMX nodes have their DMX ports.
    const Counts counts[] = {{1, 8, 0, 0}, {7, 2, 2, 0}, {101, 8, 0, 1}, {102, 4, 4, 1}, {103, 0, 8, 1},
        {108, 8, 0, 0}, {109, 0, 0, 20}, {110, 0, 0, 10}, {114, 0, 0, 4}, {119, 8, 4, 1}, {200, 0, 0, 0}};
    for (const Counts& c : counts) {
        EXPECT_EQ(tables->inputCount(c.type), c.inputs) << int(c.type);
        EXPECT_EQ(tables->outputCount(c.type), c.outputs) << int(c.type);
        EXPECT_EQ(tables->dmxPortCount(c.type), c.ports) << int(c.type);
    }
    EXPECT_EQ(tables->manufacturerName(23), QStringLiteral("Orlen Lighting"));
    EXPECT_EQ(tables->manufacturerName(140), QStringLiteral("Brightline"));
    EXPECT_EQ(tables->manufacturerName(24), QString());
    EXPECT_EQ(tables->manufacturerName(0x10017), QString());
    fixture.engine.reset();
    EXPECT_EQ(LuaController::get().referenceTables(), nullptr);
}

} // namespace ScriptReferenceTablesTestFile
