// Fixtures of stored files read through the real open path, then converted
// as the fixture step converts them: the DALI flags of files up to 379, and
// the old DALI settings of element fixtures up to 737.

#include "upgrade/fixture_upgrade.h"
#include "old_project_file.h"

#include "archive/typed_access.h"
#include "model/legacy_streamed_data.h"
#include "model/programming/fixture.h"
#include "project_file/project_session.h"

namespace FixtureOpenTestFile {

using namespace UpgradeTest;
using ProjectFileTest::TestProject;

struct Result
{
    std::uint8_t elementByte = 0;
    std::uint8_t fadeRate = 0;
};

class FixtureFile : public OldProjectFile
{
protected:
    // Fixture 4 stored with the element byte (or, up to 379, the DALI flag)
    // and DALI settings of fade rate 3; the fixture after the step.
    Result open(quint16 version, std::uint8_t elementByte)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/fixture.tarn"), version,
                        {{4, {Fixture::_getClassTag(), storedFixture(version, 4, elementByte, 3)}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [](TarnelEditorProject& project, quint16 stored) {
            LegacyUpgrade::fixupFixtures(stored, project.getDatabaseId(), *project.legacyData());
            return 0;
        };
        TestProject opened;
        QString error;
        EXPECT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        const auto fixture = Archive::findObject<Fixture>(4, opened.getDatabaseId());
        EXPECT_TRUE(fixture);
        if (!fixture)
            return {};
        return {fixture->getDaliColourKind(), fixture->getDaliProperties().fadeRate};
    }
};

TEST_F(FixtureFile, ElementFixturesTakeTheOldDaliSettingsUpTo737)
{
    struct Case
    {
        quint16 version;
        std::uint8_t fadeRate;
    };
    for (const Case c : {Case{738, 3}, Case{737, 1}, Case{380, 1}}) {
        SCOPED_TRACE(c.version);
        const Result result = open(c.version, 2);
        EXPECT_EQ(result.elementByte, 2);
        EXPECT_EQ(result.fadeRate, c.fadeRate);
    }
}

// Up to 379 the file flags a DALI fixture; one whose model is not of the DALI
// class (here: none) gets no element byte and keeps the settings it stored.
TEST_F(FixtureFile, AFlaggedFixtureWithoutADaliModelOf379GetsNoElementByte)
{
    const Result result = open(379, 0);
    EXPECT_EQ(result.elementByte, Fixture::NotDali);
    EXPECT_EQ(result.fadeRate, 3);
}

} // namespace FixtureOpenTestFile
