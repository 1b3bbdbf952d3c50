// Touch stations in the running application (offscreen) against the played
// controller started as a process of its own: a project with two touch
// stations, uploaded through "Upload project...", reaches the controller,
// whose panels take the stations it carries and whose status reports them
// attached; each station's page then says its panel is connected to the
// controller, where before the upload it said that none was assigned.

#include "appengine/services/vesko_selection_manager.h"
#include "application/played_controller_program.h"
#include "model/core/remote_device.h"
#include "model/core/space.h"
#include "model/stations/station.h"
#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "touch/station_model_library.h"
#include "property_models/remote_device_property_model.h"
#include "widgets/device_property_widget.h"
#include "widgets/properties_panel.h"
#include "widgets/remote_device_property_widget.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace PlayedControllerStationsInProgramTestFile {

// The 5-inch touch panel of the station models.
const QUuid Touch5(QStringLiteral("{62CDCAC9-4AB5-4735-9FCE-38C456163194}"));
constexpr std::uint32_t StationArray = 50;

class StationsWithController : public AppTest::PlayedControllerProgram
{
protected:
    StationsWithController() : PlayedControllerProgram(QStringLiteral("K1234")) {}

    void edit(const std::function<void()>& work)
    {
        Archive::EditContext transaction(Archive::getCurrentDatabase());
        work();
        transaction.commit();
        engine->onArchiveEdit();
    }

    // Two touch stations numbered 1 and 2 in a room of their own.
    void addTwoStations()
    {
        const auto* model = engine->stationModelLibrary().findModel(Touch5);
        ASSERT_NE(model, nullptr);
        edit([&] {
            const std::uint32_t room =
                TarnelOperations::createSpace(QPointF(100, 50), QPolygonF(QRectF(0, 0, 400, 300)), 0);
            for (std::uint32_t number : {1u, 2u}) {
                TarnelOperations::StationSpec spec;
                spec.model = *model;
                spec.userNumber = number;
                spec.location = SpaceLocation{room, QPointF(40.0 * number, 40)};
                const std::uint32_t station = TarnelOperations::createStation(spec);
                // Its panel's remote device, as creating a station makes it.
                devices.push_back(TarnelOperations::createStationRemoteDevice(spec, station));
                stations.push_back(station);
            }
        });
    }

    // The station selected with its panel's device, as a click on its card
    // selects them, and what the device's page of the properties panel says.
    QString statusOf(std::size_t index)
    {
        engine->services().selectionManager().select(StationArray, stations[index], SelectionManager::ClearAndSelect);
        engine->services().selectionManager().select(RemoteDevice::_getArrayId(), devices[index],
                                          SelectionManager::ClearAndSelect);
        QApplication::processEvents();
        PropertiesPanel& panel = *engine->gui().propertiesPanel();
        EXPECT_EQ(panel.currentIndex(), int(PropertiesPanel::DevicePage));
        EXPECT_TRUE(panel.devices()->remoteDevices()->isVisibleTo(&panel));
        return panel.devices()->remoteDevices()->status()->text();
    }

    std::vector<std::uint32_t> stations;
    std::vector<std::uint32_t> devices;
};

TEST_F(StationsWithController, TwoStationsAnUploadCarriedAreConnectedToTheController)
{
    addTwoStations();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(stations.size(), 2u);
    assignAtItsAddress();
    if (HasFatalFailure())
        return;
    for (std::size_t station = 0; station < stations.size(); ++station)
        EXPECT_EQ(statusOf(station), QStringLiteral("No Kivorra Touch 5 is assigned to the device."));

    const QString uploaded = upload(QStringLiteral("secret"));
    ASSERT_TRUE(uploaded.startsWith(QStringLiteral("Upload Succeeded"))) << uploaded.toStdString();
    ASSERT_TRUE(waitUntil([&] { return played.output.contains("touch stations attached: KVJ5 1, KVJ5 2"); },
                          AnswerTimeoutMs))
        << played.output.toStdString();
    ASSERT_TRUE(waitUntil([&] { return engine->services().nodeController().hasAttachedDevice(unit, 111, 2); }, AnswerTimeoutMs))
        << played.output.toStdString();
    for (std::size_t station = 0; station < stations.size(); ++station) {
        const int number = int(station) + 1;
        const QString text = statusOf(station);
        EXPECT_EQ(text, QStringLiteral("Kivorra Touch 5 %1 is connected to Kivorra Control (K1234).").arg(number))
            << text.toStdString();
        std::printf("station %d after the upload: %s\n", number, qPrintable(text));
        // Reached through its controller: online, where the project expects it.
        const RemoteDevicePropertyWidget& page = *engine->gui().propertiesPanel()->devices()->remoteDevices();
        EXPECT_EQ(page.field(RemoteDevicePropertyModel::Known)->text(), QStringLiteral("Yes"));
        EXPECT_EQ(page.field(RemoteDevicePropertyModel::AddressedCorrectly)->text(), QStringLiteral("Yes"));
    }
    engine->services().selectionManager().clearSelection(StationArray);
    engine->services().selectionManager().clearSelection(RemoteDevice::_getArrayId());
}

} // namespace PlayedControllerStationsInProgramTestFile
