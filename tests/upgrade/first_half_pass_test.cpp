// The conversions of this library run one after another over one project,
// as the upgrade runs them, at the archive versions around their limits: none
// may throw on a project of ordinary objects, and a project of the current
// version keeps its objects.

#include "logged_messages.h"
#include "no_models.h"
#include "upgrade/fixture_upgrade.h"
#include "upgrade/frame_array_upgrade.h"
#include "upgrade/group_upgrade.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"
#include "upgrade/model_upgrade.h"
#include "upgrade/schedule_upgrade.h"
#include "upgrade/station_upgrade.h"
#include "upgrade_project.h"

#include "model/core/group.h"
#include "model/core/layout.h"
#include "model/core/space.h"
#include "model/output/kinet_power_supply.h"
#include "model/programming/fixture.h"
#include "model/programming/frame_array.h"
#include "model/programming/scene.h"
#include "model/stations/station.h"

#include <vector>

namespace FirstHalfPassTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;

// The conversions of this library as the upgrade runs them.
void runPass(ArchiveVersion version, Archive::DatabaseId db, const LegacyStreamedData& legacy, QStringList& repairs)
{
    upgradeProject(version, db, legacy, QString(), NoModels(), loggedMessages(), repairs);
}

// A project of ordinary objects that many limits apply to.
class OrdinaryProject : public UpgradeProject
{
protected:
    void SetUp() override
    {
        UpgradeProject::SetUp();
        edit([&] {
            auto fixture = std::make_shared<Fixture>();
            fixture->setDaliColourKind(1);
            fixture->setUserNumber(3);
            const auto fixtureId = add(fixture);
            auto group = std::make_shared<Group>();
            group->insertKey(FixOrGroupKey::makeFixture(std::uint16_t(fixtureId)));
            group->insertKey(FixOrGroupKey::makeFixture(1999));
            add(group);
            auto layout = std::make_shared<Layout>();
            layout->getProperties().size = QSize(800, 600);
            add(layout);
            add(std::make_shared<KinetPowerSupply>());
            auto station = std::make_shared<Station>();
            station->setUserNumber(300);
            add(station);
            auto space = std::make_shared<Space>();
            space->setOutline({{0, 0}, {5, 0}, {5, 5}});
            add(space);
            add(std::make_shared<FrameArray>());
        });
        legacy.setKinetPowerSupplyType(0, 0xFFFFFFFFu);
        legacy.addDaliFixture(0xFFFFFFFFu);
    }
};

class FirstHalfPass : public OrdinaryProject, public ::testing::WithParamInterface<ArchiveVersion>
{
};

TEST_P(FirstHalfPass, RunsWithoutErrors)
{
    QStringList repairs;
    Archive::EditContext transaction(db);
    EXPECT_NO_THROW(runPass(GetParam(), db, legacy, repairs));
    EXPECT_NO_THROW(transaction.commit());
}

INSTANTIATE_TEST_SUITE_P(Versions, FirstHalfPass,
                         ::testing::Values(20, 36, 61, 62, 99, 101, 299, 300, 308, 356, 379, 430, 502, 522, 655, 737,
                                           788));

TEST_F(UpgradeProject, TheCurrentVersionKeepsAnOrdinaryProject)
{
    const auto before = snapshot();
    QStringList repairs;
    edit([&] { runPass(Archive::CurrentArchiveVersion, db, legacy, repairs); });
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(repairs.isEmpty());
}

// Every older version, so every limit and the version above it: the whole
// pass runs its steps in their order and none fails on the project.
TEST_F(OrdinaryProject, EveryOlderVersionRunsEveryStepInOrder)
{
    std::vector<int> expected;
    for (int step = 1; step <= 42; ++step)
        expected.push_back(step);
    for (ArchiveVersion version = 1; version < Archive::CurrentArchiveVersion; ++version) {
        std::vector<int> seen;
        QStringList repairs;
        // Abandoned: each version starts from the same project.
        Archive::EditContext transaction(db);
        try {
            upgradeProject(version, db, legacy, QString(), NoModels(), loggedMessages(), repairs,
                           [&](int step) { seen.push_back(step); });
        } catch (const Archive::archive_exception& failure) {
            ADD_FAILURE() << "version " << version << ": " << failure.what();
        }
        ASSERT_EQ(seen, expected) << version;
    }
}

TEST_F(OrdinaryProject, TheCurrentVersionChangesNothing)
{
    const auto before = snapshot();
    QStringList repairs;
    edit([&] { runPass(Archive::CurrentArchiveVersion, db, legacy, repairs); });
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(repairs.isEmpty());
}

QStringList* loggedLines = nullptr;

void keepUpgradeLines(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (loggedLines && context.category && QLatin1String(context.category) == QLatin1String("kivorra.upgrade"))
        loggedLines->append(text);
}

// The fixtures' instance counts have no place in the current form: the pass
// tells so in its log for every version that stored them.
TEST_F(OrdinaryProject, FixtureCountsThatAreNotCarriedOverAreLogged)
{
    const QString line = QStringLiteral("fixture instance counts not carried over: fixtures keep no count");
    for (const auto& [version, told] : {std::pair{ArchiveVersion(736), true}, std::pair{ArchiveVersion(737), false}}) {
        QStringList lines;
        loggedLines = &lines;
        const QtMessageHandler previous = qInstallMessageHandler(keepUpgradeLines);
        QStringList repairs;
        {
            Archive::EditContext transaction(db);
            runPass(version, db, legacy, repairs);
        }
        qInstallMessageHandler(previous);
        loggedLines = nullptr;
        EXPECT_EQ(lines.contains(line), told) << version;
    }
}

} // namespace FirstHalfPassTestFile
