// Stations of older project files through the real open path and the whole
// conversion pass: the hardware type from the model key, and the remote
// device a touch station of the oldest form did not have yet.

#include "logged_messages.h"
#include "no_models.h"
#include "old_project_file.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"

#include "archive/typed_access.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"
#include "project_file/project_session.h"

#include <vector>

namespace StationOpenTestFile {

using namespace UpgradeTest;
using namespace LegacyUpgrade;
using ProjectFileTest::TestProject;

// The model key all three tests store; the conversion is expected to turn it into hardware type
// 112.
const QUuid EightInch = QUuid::fromString(QStringLiteral("800A3FA3-8032-4A85-BB1B-BEC259606A2F"));

// The station is object 3 but has user number 12, so a mix-up of id and number would show in the
// results. The opened project is a member because the tests go on reading its database after open
// returns.
class StationFile : public OldProjectFile
{
protected:
    // A touch station numbered 12 with the 8-inch key, as object 3.
    void open(quint16 version)
    {
        makeOldFile([&](const QString& folder) {
            writeMember(folder + QStringLiteral("/station.tarn"), version,
                        {{3, {Station::_getClassTag(), storedStation(version, 12, EightInch, 0)}}});
        });
        ProjectOpenHooks hooks;
        hooks.upgrade = [](TarnelEditorProject& project, quint16 stored) {
            QStringList repairs;
            // Runs the whole pass and not a single step, so the tests also cover how the station
            // and device steps act together.
            upgradeProject(stored, project.getDatabaseId(), *project.legacyData(), project.folderPath(), NoModels(),
                           loggedMessages(), repairs);
            return 0;
        };
        QString error;
        ASSERT_TRUE(openProject(opened, path, hooks, error, nullptr)) << error.toStdString();
        db = opened.getDatabaseId();
    }

    // Returns type and number of each device that belongs to station 3, in iteration order, or an
    // empty list if there is none.
    std::vector<std::pair<int, int>> devicesOfStation() const
    {
        std::vector<std::pair<int, int>> found;
        for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(db); it.next();) {
            if (it->getStationId() == 3)
                found.push_back({it->getType(), it->getNumber()});
        }
        return found;
    }

    TestProject opened;
    Archive::DatabaseId db = Archive::NO_ID;
};

// The new device takes its type, 112, from the station's converted hardware type and its number,
// 12, from the station.
TEST_F(StationFile, AVersion300TouchStationGetsItsHardwareTypeAndItsOwnDevice)
{
    open(300);
    const auto station = Archive::findObject<Station>(3, db);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->getModel().hardwareType, 112);
    EXPECT_EQ(station->getUserNumber(), 12u);
    EXPECT_EQ(devicesOfStation(), (std::vector<std::pair<int, int>>{{112, 12}}));
}

// At 788 the key is still converted, but no device is made.
TEST_F(StationFile, AVersion788StationOnlyGetsItsHardwareType)
{
    open(788);
    const auto station = Archive::findObject<Station>(3, db);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->getModel().hardwareType, 112);
    EXPECT_EQ(station->getUserNumber(), 12u);
    EXPECT_TRUE(devicesOfStation().empty());
    // Counts the whole array, so a device tied to some other station id would be noticed too.
    EXPECT_EQ(Archive::getArrayObjectCount(RemoteDevice::_getArrayId(), db), 0u);
}

// 789 is the first version the step leaves alone: the stored 255 stays although the key is the one
// that gives 112 at 788.
TEST_F(StationFile, AVersion789StationKeepsTheHardwareTypeItStored)
{
    open(789);
    const auto station = Archive::findObject<Station>(3, db);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->getModel().hardwareType, 255);
    EXPECT_TRUE(devicesOfStation().empty());
}

} // namespace StationOpenTestFile
