/*
 * Gives stations their hardware type and matches them with numbered remote devices. fixupStations
 * first claims the valid station numbers in a pool, then notes which device serves which station,
 * and finally walks the stations to set the type and either create a device or renumber the
 * existing one. The claiming must be complete before the first allocation, otherwise a renumbered
 * station could receive a number that a later station still uses.
 */
#include "upgrade/station_upgrade.h"

#include "upgrade/upgrade_log.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/free_user_numbers.h"
#include "model/core/rd_key.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"

#include <map>
#include <memory>

namespace LegacyUpgrade {

namespace {

// Numbers 1 to 200: the touch-panel numbers a controller addresses.
constexpr std::uint32_t StationNumberPoolSize = 201;
// The pool size counts number 0 as well, so the highest number is one below it.
constexpr std::uint32_t HighestStationNumber = StationNumberPoolSize - 1;

} // namespace

std::uint8_t stationHardwareType(const QUuid& modelKey)
{
    // The keys are function statics, so their text is parsed only on the first call.
    static const QUuid fiveInch = QUuid::fromString(QStringLiteral("62CDCAC9-4AB5-4735-9FCE-38C456163194"));
    static const QUuid eightInch = QUuid::fromString(QStringLiteral("800A3FA3-8032-4A85-BB1B-BEC259606A2F"));
    static const QUuid touchApp = QUuid::fromString(QStringLiteral("F841592A-8796-40E8-9B11-23E4B75294DA"));
    if (modelKey == fiveInch)
        return 111;
    if (modelKey == eightInch)
        return 112;
    if (modelKey == touchApp)
        return 113;
    return 255;
}

void fixupStations(ArchiveVersion version, Archive::DatabaseId databaseId)
{
    if (version > LastStationWithoutHardwareTypeVersion)
        return;

    FreeUserNumbers pool(StationNumberPoolSize);
    for (auto it = Archive::ObjectIterator<Station>::begin(databaseId); it.next();) {
        // Numbers beyond 200 do not fit the pool and are replaced later, so they are not claimed.
        if (it->getUserNumber() <= HighestStationNumber)
            pool.claim(it->getUserNumber(), false);
    }

    // The device serving each station; the highest device id wins.
    std::map<std::int32_t, Archive::ObjectId> deviceOfStation;
    // The map is filled only for versions whose device numbers are taken from the stations; -1
    // marks a device without a station.
    if (version <= LastDeviceNumberedPanelVersion) {
        for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(databaseId); it.next();) {
            if (it->getStationId() != -1)
                deviceOfStation[it->getStationId()] = it.getObjectId();
        }
    }

    for (auto it = Archive::ObjectIterator<Station>::begin(databaseId); it.next();) {
        const Archive::ObjectId stationId = it.getObjectId();
        const auto station = Archive::editObject<Station>(stationId, databaseId);
        if (!station)
            continue;
        // The model is changed as a copy and set back; its key stays as it is and alone determines
        // the type.
        StationModel model = station->getModel();
        model.hardwareType = stationHardwareType(model.key);
        station->setModel(model);

        // The station's number, renumbered into the pool's range when beyond it.
        auto stationNumber = [&] {
            // This runs only when a device needs the number, so a station beyond the range that
            // gets no device keeps its old number. A station numbered 250 takes a number from the
            // pool, which is stored on the station and returned for the device.
            std::uint32_t number = it->getUserNumber();
            if (number > HighestStationNumber) {
                number = pool.allocate();
                station->setUserNumber(number);
                if (number == 0)
                    qCWarning(upgradeLog) << "station" << stationId << "gets number 0: all 200 numbers are taken";
            }
            return number;
        };

        const bool touchClass = model.modelClass == StationModelClass::TouchPanel
                                || model.modelClass == StationModelClass::MobileTouchDevice;
        // A touch station of such a version takes this branch even if the map names a device for
        // it.
        if (version <= LastStationWithoutDeviceVersion && touchClass) {
            const std::uint8_t hardwareType = station->getModel().hardwareType;
            auto device =
                std::make_shared<RemoteDevice>(RDKey(hardwareType, static_cast<std::uint8_t>(stationNumber())));
            // The device holds the link to its station, so it must be set before the pointer is
            // moved into the archive.
            device->setStationId(static_cast<std::uint32_t>(stationId));
            Archive::ObjectId deviceId = Archive::INVALID_OBJECT;
            Archive::addObject(RemoteDevice::_getArrayId(), deviceId, Archive::PointerBase(std::move(device)),
                               databaseId);
        } else if (version <= LastDeviceNumberedPanelVersion) {
            const auto found = deviceOfStation.find(stationId);
            if (found == deviceOfStation.end())
                continue;
            const auto device = Archive::editObject<RemoteDevice>(found->second, databaseId);
            if (!device) {
                qCWarning(upgradeLog) << "device" << found->second << "of station" << stationId << "skipped";
                continue;
            }
            // The number is at most 200 after the range check, so it fits the 8-bit device number.
            device->setNumber(static_cast<std::uint8_t>(stationNumber()));
        }
    }
}

} // namespace LegacyUpgrade
