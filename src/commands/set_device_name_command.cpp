#include "commands/set_device_name_command.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/undo_data_toggle.h"
#include "model/core/remote_device.h"
#include "model/core/user_object_id.h"
#include "model/stations/station.h"

#include <QCoreApplication>

namespace {

template <class Visit>
void forEachDeviceToName(const Pellin::Bitvector& ids, Visit&& visit)
{
    for (auto id = ids.find_first(); id != Pellin::Bitvector::npos; id = ids.find_next(id))
        visit(static_cast<std::uint32_t>(id));
}

// The objects of the set that exist and pass the test; the others drop out
// one by one.
template <class T, class Keep>
Pellin::Bitvector devicesStillToName(const Pellin::Bitvector& ids, Keep&& keep)
{
    Pellin::Bitvector kept(ids.size());
    forEachDeviceToName(ids, [&](std::uint32_t id) {
        const auto object = Archive::findCommittedObject<T>(id);
        if (object && keep(*object))
            kept.set(id);
    });
    return kept;
}

} // namespace

SetDeviceNameCommand::SetDeviceNameCommand(const Pellin::Bitvector& devices, const Pellin::Bitvector& stations,
                                           const QString& name, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetDeviceNameCommand", "Set device name"), parent)
    , m_name(name)
{
    // Names are compared as they would be stored.
    const QString stored = Tarnel::sanitisedUserString(name);
    m_devices = devicesStillToName<RemoteDevice>(devices, [&](const RemoteDevice& device) {
        return device.getStationId() < 0 && device.getName() != stored;
    });
    m_stations =
        devicesStillToName<Station>(stations, [&](const Station& station) { return station.getUserName() != stored; });
}

bool SetDeviceNameCommand::isValid() const
{
    return m_devices.any() || m_stations.any();
}

void SetDeviceNameCommand::doRedo()
{
    if (state() != New) {
        Commands::toggleUndoData(m_undoData);
        return;
    }
    forEachDeviceToName(m_devices, [&](std::uint32_t id) {
        if (const auto device = Archive::editObject<RemoteDevice>(id))
            device->setName(m_name);
    });
    forEachDeviceToName(m_stations, [&](std::uint32_t id) {
        if (const auto station = Archive::editObject<Station>(id))
            station->setUserName(m_name);
    });
    m_undoData = Archive::getEditUndoData();
}

void SetDeviceNameCommand::doUndo()
{
    Commands::toggleUndoData(m_undoData);
}
