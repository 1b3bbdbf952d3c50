/*
 * Checks the chain between a group's shown override values and the messages that carry them. Local
 * changes go through the remote override objects to a recording container or comms object, which
 * keeps each command as a line of text, while signals emitted on the comms object play the part of
 * incoming reports. The first tests use the overrides alone; the later ones run them inside a
 * GroupObjectModel, which also orders its rows by user number and routes reports by group id. A
 * local change starts a hold-off that tests end by hand, so no timing is involved.
 */
#include "recording_comms.h"
#include "recording_container.h"

#include "touch/group_object_model.h"
#include "touch/remote_colour_override.h"
#include "touch/remote_colour_temperature_override.h"
#include "touch/remote_intensity_master.h"
#include "touch/remote_intensity_override.h"
#include "touch/touch_group.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace GroupModelTestFile {

using namespace Touch;
using TouchTest::RecordingComms;
using TouchTest::RecordingContainer;

TEST(RemoteOverrides, LocalChangesSendCompleteOverridesWithTheirStandIns)
{
    struct Case
    {
        const char* name;
        std::function<void(RemoteColourOverride&, RemoteColourTemperatureOverride&)> change;
        const char* sent;
    };
    const Case cases[] = {
        {"intensity without colour sends white", [](auto& c, auto&) { c.intensity().setLocalValue(0.4); },
         "colour #ffffff 0.4"},
        {"colour without intensity sends full intensity",
         [](auto& c, auto&) { c.colour().setLocalValue(QColor(Qt::red)); }, "colour #ff0000 1"},
        {"temperature without intensity keeps the fixtures' intensity",
         [](auto&, auto& t) { t.colourTemperature().setLocalValue(0.25); }, "temperature -2 0.25"},
        {"intensity without temperature sends the middle", [](auto&, auto& t) { t.intensity().setLocalValue(0.3); },
         "temperature 0.3 0.5"},
    };
    for (const Case& c : cases) {
        RecordingContainer target;
        RemoteColourOverride colour(target);
        RemoteColourTemperatureOverride temperature(target);
        c.change(colour, temperature);
        // Comparing the whole list also proves that one change sends exactly one command.
        EXPECT_EQ(target.sent, QStringList{QLatin1String(c.sent)}) << c.name;
    }
}

// A value reported from outside updates the shown value and emits once, but is not sent back. A
// local change does both, which gives the second signal and the only command.
TEST(RemoteOverrides, AReportEqualToTheShownValueEmitsAndSendsNothing)
{
    RecordingContainer target;
    RemoteIntensityOverride intensity(target);
    QSignalSpy changed(&intensity, &RemoteIntensityOverride::valueChanged);
    intensity.remote().setRemoteValue(0.7);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(target.sent.isEmpty());
    intensity.remote().setLocalValue(0.2);
    EXPECT_EQ(target.sent, QStringList{QStringLiteral("intensity 0.2")});
    EXPECT_EQ(changed.count(), 2);
}

TEST(RemoteOverrides, ResetDuringADragOnlyFallsBackWhenTheHoldOffEnds)
{
    RecordingContainer target;
    RemoteIntensityMaster master(target);
    master.remote().setRemoteValue(0.5);
    master.remote().setLocalValue(0.8);
    // The reset arrives while the local 0.8 is still held, so the shown value must not jump under
    // the user's finger. It takes effect at endHoldOff(), and no command is sent for it.
    master.reset();
    EXPECT_DOUBLE_EQ(master.value(), 0.8);
    master.remote().endHoldOff();
    EXPECT_DOUBLE_EQ(master.value(), RemoteIntensityMaster::None);
    EXPECT_EQ(target.sent, QStringList{QStringLiteral("master 0.8")});
}

TEST(RemoteOverrides, SendRepeatsTheShownValues)
{
    RecordingContainer target;
    RemoteColourOverride colour(target);
    colour.colour().setRemoteValue(QColor(Qt::blue));
    colour.send();
    EXPECT_EQ(target.sent, QStringList{QStringLiteral("colour #0000ff 1")});
}

// The name is derived from the user number, and the colour 0x102030 has three different components
// so that a swapped channel would show up.
ProjectData::Group groupRecord(std::uint32_t number)
{
    return {number, QStringLiteral("Group %1").arg(number), 0x102030};
}

class Groups : public ::testing::Test
{
protected:
    // The comms object is attached before a test adds its groups, and the fixture keeps its own
    // pointer so that tests can emit reports on it and read what was sent.
    void SetUp() override { model.setCommsInterface(comms); }

    std::shared_ptr<RecordingComms> comms = std::make_shared<RecordingComms>();
    GroupObjectModel model;
    // The intensity and colour overrides are offered but the colour temperature is not, which lets
    // the role checks tell the kinds apart.
    const std::vector<PageTemplateEntry> templates{{PageTemplateType::IntensityOverride, 1},
                                                   {PageTemplateType::ColourOverride, 2}};
};

TEST_F(Groups, RowsFollowUserNumbersAndEachInsertionIsAnnouncedAtItsRow)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.addGroup(1, groupRecord(5), 3, templates);
    model.addGroup(2, groupRecord(2), 3, templates);
    model.addGroup(3, groupRecord(9), 3, templates);
    ASSERT_EQ(model.rowCount(), 3);
    // Number 5 goes into the empty model at row 0, 2 goes in front of it at row 0, and 9 goes to
    // the end at row 2. Argument 1 of rowsInserted is the first new row.
    const int rows[] = {0, 0, 2};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(inserted.at(i).at(1).toInt(), rows[i]) << i;
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = model.index(row);
        const std::uint32_t numbers[] = {2, 5, 9};
        EXPECT_EQ(model.data(index, GroupObjectModel::UserNumberRole).toUInt(), numbers[row]);
    }
    const QModelIndex first = model.index(0);
    // The roles are given as plain numbers here, so renumbering them fails the test even if the
    // enumerators are renamed along with it. Roles 264 and -1 and an invalid index must give an
    // invalid QVariant.
    EXPECT_EQ(model.data(first, 257).toUInt(), 2u);
    EXPECT_EQ(model.data(first, Qt::DisplayRole).toString(), QStringLiteral("Group 2"));
    EXPECT_EQ(model.data(first, 260).value<QColor>(), QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(model.data(first, 261).toBool());
    EXPECT_FALSE(model.data(first, 262).toBool());
    EXPECT_TRUE(model.data(first, 263).toBool());
    EXPECT_FALSE(model.data(first, 264).isValid());
    EXPECT_FALSE(model.data(first, -1).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
}

// The second call repeats user number 5 under a new id, and the third repeats id 1 with a new
// number. Watching rowsAboutToBeInserted shows that both are refused before the insertion is
// announced, since views would otherwise wait for rows that never come.
TEST_F(Groups, ADuplicateUserNumberOrIdIsNotAddedAndNotAnnounced)
{
    model.addGroup(1, groupRecord(5), 3, templates);
    QSignalSpy inserting(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    model.addGroup(2, groupRecord(5), 3, templates);
    model.addGroup(1, groupRecord(6), 3, templates);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(inserting.count(), 0);
    EXPECT_FALSE(model.findGroup(2));
}

TEST_F(Groups, ReportsRouteToTheGroupAndAreHeldDuringALocalChange)
{
    model.addGroup(1, groupRecord(5), 3, templates);
    const auto group = model.findGroup(1);
    ASSERT_TRUE(group);
    group->getIntensityOverride().remote().setLocalValue(0.4);
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("group 1 intensity 0.4")});
    // The report of 0.9 is kept, not dropped: 0.4 stays visible during the hold-off and 0.9
    // appears as soon as it ends.
    emit comms->groupIntensityOverrideChanged(1, 0.9);
    EXPECT_DOUBLE_EQ(group->getIntensityOverride().value(), 0.4);
    group->getIntensityOverride().remote().endHoldOff();
    EXPECT_DOUBLE_EQ(group->getIntensityOverride().value(), 0.9);

    emit comms->groupColourOverrideChanged(1, QColor(Qt::green), 0.5);
    EXPECT_EQ(group->getColourOverride().colour().value(), QColor(Qt::green));
    EXPECT_DOUBLE_EQ(group->getColourOverride().intensity().value(), 0.5);
    // The arguments are group id, intensity, then temperature, so the temperature shown is 0.1 and
    // not 0.6.
    emit comms->groupColourTemperatureOverrideChanged(1, 0.6, 0.1);
    EXPECT_DOUBLE_EQ(group->getColourTemperatureOverride().colourTemperature().value(), 0.1);
    // No group has id 77, so the report is ignored. The single recorded command is still the local
    // change, which shows that reports are not echoed.
    emit comms->groupIntensityOverrideChanged(77, 0.1);
    EXPECT_EQ(comms->sent.size(), 1);
}

// A NaN must not replace a good value, so 0.9 stays. In a report with two values, one NaN discards
// the whole report: the valid green and the valid 0.1 are not taken over either.
TEST_F(Groups, DamagedReportsChangeNothing)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    model.addGroup(1, groupRecord(5), 3, templates);
    const auto group = model.findGroup(1);
    emit comms->groupIntensityOverrideChanged(1, 0.9);
    emit comms->groupIntensityOverrideChanged(1, NaN);
    EXPECT_DOUBLE_EQ(group->getIntensityOverride().value(), 0.9);
    emit comms->groupColourOverrideChanged(1, QColor(Qt::green), NaN);
    EXPECT_FALSE(group->getColourOverride().colour().value().isValid());
    emit comms->groupColourTemperatureOverrideChanged(1, NaN, 0.1);
    EXPECT_DOUBLE_EQ(group->getColourTemperatureOverride().colourTemperature().value(), RemoteIntensityOverride::None);
}

// The third argument of addGroup is the group's space, so invalidating space 3 resets group 1 and
// leaves group 2 in space 4 alone. An unknown space changes nothing, resetRemote() resets the
// remaining group, and none of this sends a command.
TEST_F(Groups, InvalidatedSpacesResetOnlyTheirGroups)
{
    model.addGroup(1, groupRecord(5), 3, templates);
    model.addGroup(2, groupRecord(6), 4, templates);
    emit comms->groupIntensityOverrideChanged(1, 0.9);
    emit comms->groupIntensityOverrideChanged(2, 0.8);
    emit comms->spaceOverridesInvalidated(99);
    EXPECT_DOUBLE_EQ(model.findGroup(1)->getIntensityOverride().value(), 0.9);
    emit comms->spaceOverridesInvalidated(3);
    EXPECT_DOUBLE_EQ(model.findGroup(1)->getIntensityOverride().value(), RemoteIntensityOverride::None);
    EXPECT_DOUBLE_EQ(model.findGroup(2)->getIntensityOverride().value(), 0.8);
    model.resetRemote();
    EXPECT_DOUBLE_EQ(model.findGroup(2)->getIntensityOverride().value(), RemoteIntensityOverride::None);
    EXPECT_TRUE(comms->sent.isEmpty());
}

// Id 8 and user number 5 differ on purpose, as commands must carry the id. The list holds just the
// colour command, so setting the intensity master adds none here.
TEST_F(Groups, ClearResetsTheModelAndGroupsSendWithTheirOwnId)
{
    model.addGroup(8, groupRecord(5), 3, templates);
    model.findGroup(8)->setColourOverride(0.5, QColor(Qt::red));
    model.findGroup(8)->setIntensityMaster(0.5);
    EXPECT_EQ(comms->sent, QStringList{QStringLiteral("group 8 colour #ff0000 0.5")});
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clear();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace GroupModelTestFile
