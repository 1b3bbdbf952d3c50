// The devices a station preview offers: the phone and tablet presets with
// their logical screens, then the station's own wall panel.

#include "models/station_simulation_device_type_model.h"
#include "touch/mobile_device_library.h"
#include "touch/mobile_device_model.h"
#include "touch/station_model_library.h"

#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

namespace StationSimulationDeviceTypesTestFile {

// Checks a list model that shows a source model's rows first and appends one more for a station's
// own panel. Both tests build it the same way: the preset model is set as the source, then a
// station from the library is offered through addStationModel, whose result says whether a row was
// added. Row numbers carry the meaning: 0 to 13 come from the source, and 14 exists only once a
// station is accepted.
DeviceScreenProperties screenOf(const QAbstractItemModel& model, int row)
{
    return model.index(row, 0).data(Qt::UserRole).value<DeviceScreenProperties>();
}

const StationModel& libraryModel(const StationModelLibrary& library, const QString& name)
{
    for (int i = 0; i < library.count(); ++i) {
        if (library.modelAt(i)->name == name)
            return *library.modelAt(i);
    }
    // An unknown name fails the test without ending it, so the caller still needs a valid
    // reference; the static blank outlives the call.
    static const StationModel none;
    ADD_FAILURE() << name.toStdString();
    return none;
}

TEST(StationSimulationDeviceTypes, ThePresetsThenTheStationsOwnPanel)
{
    const auto devices = Mobile::DeviceLibrary::create();
    const std::unique_ptr<Mobile::DeviceModel> presets = devices->createModel();
    StationModelLibrary stations;
    StationSimulationDeviceTypeModel model;
    // The unique_ptr keeps ownership of the presets. Declared before the model, it is destroyed
    // after it, so the source outlives its user.
    model.setSourceModel(presets.get());
    ASSERT_EQ(model.rowCount(), 14);

    const StationModel& touch8 = libraryModel(stations, QStringLiteral("Touch 8"));
    EXPECT_EQ(touch8.hardwareType, 112);
    // Created after the source is set, so it counts just the panel's row.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    EXPECT_TRUE(model.addStationModel(touch8));
    ASSERT_EQ(model.rowCount(), 15);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.index(14, 0).data().toString(), QStringLiteral("Touch 8"));
    EXPECT_EQ(screenOf(model, 14), (DeviceScreenProperties{8.0, QSize(1024, 768), 1.0}));
    // This role tells mobile devices from wall panels: false here, true for the phone in row 0.
    EXPECT_FALSE(model.index(14, 0).data(Qt::UserRole + 1).toBool());
    EXPECT_EQ(model.flags(model.index(14, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // A preset's physical pixels become logical ones.
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("iPhone 15"));
    EXPECT_EQ(screenOf(model, 0), (DeviceScreenProperties{6.1, QSize(393, 853), 3.0}));
    EXPECT_TRUE(model.index(0, 0).data(Qt::UserRole + 1).toBool());

    EXPECT_FALSE(model.parent(model.index(3, 0)).isValid());
    EXPECT_FALSE(model.parent(model.index(14, 0)).isValid());
    EXPECT_EQ(model.columnCount(), 1);
    // With 15 rows and one column, row 15 and column 1 are the first positions out of range.
    EXPECT_FALSE(model.index(15, 0).isValid());
    EXPECT_FALSE(model.index(0, 1).isValid());
    EXPECT_EQ(model.mapToSource(model.index(2, 0)).row(), 2);
    // The panel's row has no counterpart in the source, unlike row 2, which maps to the same row
    // there.
    EXPECT_FALSE(model.mapToSource(model.index(14, 0)).isValid());

    // The same source again resets nothing.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setSourceModel(presets.get());
    EXPECT_EQ(resets.count(), 0);
}

TEST(StationSimulationDeviceTypes, AMobileOnlyOrUnknownStationAddsNothing)
{
    const auto devices = Mobile::DeviceLibrary::create();
    const std::unique_ptr<Mobile::DeviceModel> presets = devices->createModel();
    StationModelLibrary stations;
    StationSimulationDeviceTypeModel model;
    model.setSourceModel(presets.get());

    EXPECT_FALSE(model.addStationModel(libraryModel(stations, QStringLiteral("Touch App"))));
    EXPECT_EQ(model.rowCount(), 14);
    // A wall panel of a hardware type without a known screen is reported, not listed.
    StationModel unknown = libraryModel(stations, QStringLiteral("Touch 8"));
    // The station was copied by value, so the library's own entry keeps its hardware type.
    unknown.hardwareType = 40;
    EXPECT_FALSE(model.addStationModel(unknown));
    EXPECT_EQ(model.rowCount(), 14);
}

} // namespace StationSimulationDeviceTypesTestFile
