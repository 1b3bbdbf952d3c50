/*
 * Presents the selected remote devices and stations as one editable name. A change of selection or
 * a commit leads to refresh(), which merges the names into m_name and their default marks into
 * m_defaultName; value() and flags() then answer from those two without reading the database.
 * setName() leaves them alone and only pushes a command, so a new name shows once a later
 * refresh() has read it.
 */
#include "property_models/device_name_property_model.h"

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "archive/typed_access.h"
#include "commands/set_device_name_command.h"
#include "model/core/remote_device.h"
#include "model/stations/station.h"
#include "pellin_core/id_change_set.h"
#include "text_utils/text_utils.h"

#include <memory>

namespace {

constexpr std::uint32_t NamedDeviceArray = VeskoSelectionManager::RemoteDevices;
constexpr std::uint32_t NamedStationArray = VeskoSelectionManager::Stations;

bool touchesDevices(const IdChangeSet& changes)
{
    return changes.containsArray(NamedDeviceArray) || changes.containsArray(NamedStationArray);
}

} // namespace

DeviceNamePropertyModel::DeviceNamePropertyModel(LateService<VeskoSelectionManager> selection, UndoFramework& undo,
                                                 QObject* parent)
    : VeskoPropertyModel(parent)
    , m_selection(std::move(selection))
    , m_undo(undo)
{
}

DeviceNamePropertyModel::~DeviceNamePropertyModel() = default;

QVariant DeviceNamePropertyModel::value(unsigned propertyId) const
{
    // An empty common name is reported like no name or differing names: as an invalid QVariant.
    if (propertyId != Name || !m_name.hasValue() || m_name.value().isEmpty())
        return {};
    return m_name.value();
}

AbstractPropertyModel::Flags DeviceNamePropertyModel::flags(unsigned propertyId) const
{
    Flags flags(Enabled | Visible);
    // Default marks that differ leave m_defaultName without a value, so one user-given name among
    // generated ones is enough to drop the placeholder.
    if (propertyId == Name && m_defaultName.hasValue() && m_defaultName.value())
        flags |= Placeholder;
    return flags;
}

std::vector<unsigned> DeviceNamePropertyModel::propertyIds() const
{
    return {Name};
}

bool DeviceNamePropertyModel::setValue(unsigned propertyId, const QVariant& value)
{
    return propertyId == Name && setName(value.toString());
}

bool DeviceNamePropertyModel::setName(const QString& text)
{
    // An empty text gives default names back only where one name is shown.
    if (text.isEmpty() && !m_name.hasValue())
        return false;
    const VeskoSelectionManager& selection = m_selection();
    auto command =
        std::make_unique<SetDeviceNameCommand>(selection.selection(NamedDeviceArray), selection.selection(NamedStationArray), text);
    return m_undo.push(command);
}

void DeviceNamePropertyModel::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Both sets matter: deselecting the last device lists it in `deselected` only, and refresh()
    // must then run over the empty selection to clear the held name.
    if (touchesDevices(deselected) || touchesDevices(selected))
        refresh();
}

void DeviceNamePropertyModel::refreshSelection()
{
    const VeskoSelectionManager& selection = m_selection();
    // With nothing selected there is no name to read again; the selection change that emptied it
    // has already cleared the held values.
    if (selection.selection(NamedDeviceArray).any() || selection.selection(NamedStationArray).any())
        refresh();
}

void DeviceNamePropertyModel::refresh()
{
    ++m_refreshes;
    CommonValue<QString> name;
    CommonValue<bool> defaulted;
    const VeskoSelectionManager& selection = m_selection();
    const Pellin::Bitvector& devices = selection.selection(NamedDeviceArray);
    for (auto id = devices.find_first(); id != Pellin::Bitvector::npos; id = devices.find_next(id)) {
        const auto device = Archive::findObject<RemoteDevice>(Archive::ObjectId(id));
        // A device standing for another object is named through that object.
        if (!device || device->getStationId() >= 0)
            continue;
        bool isDefault = false;
        name.merge(TextUtils::remoteDeviceName(std::uint32_t(id), 0, false, false, &isDefault));
        defaulted.merge(isDefault);
    }
    const Pellin::Bitvector& stations = selection.selection(NamedStationArray);
    for (auto id = stations.find_first(); id != Pellin::Bitvector::npos; id = stations.find_next(id)) {
        bool isDefault = false;
        name.merge(Station::getDisplayName(std::uint32_t(id), false, &isDefault));
        defaulted.merge(isDefault);
    }
    // Both values are stored before the test; calling storeChanged() inside the `||` would leave
    // the default mark stale whenever the name had changed too.
    const bool nameChanged = storeChanged(m_name, name);
    const bool defaultChanged = storeChanged(m_defaultName, defaulted);
    if (nameChanged || defaultChanged)
        notifyValueChanged(Name);
}
