/*
 * Presents a device library as a flat, read-only list in which the row is the library's device
 * index. It announces no changes, as the library offers no way to alter its devices.
 */
#include "touch/mobile_device_model.h"

#include "pellin_core/diagnostics.h"
#include "touch/mobile_device_library.h"

namespace Mobile {

DeviceModel::DeviceModel(std::shared_ptr<const DeviceLibrary> library, QObject* parent)
    : QAbstractListModel(parent)
    , m_library(std::move(library))
{
    // rowCount and data use the library without testing it, so a non-null pointer is a
    // precondition of the whole class.
    if (!m_library)
        ::assertionFailed("Assert: 'library' is FALSE", __LINE__, "models/mobile_device_model");
}

DeviceModel::~DeviceModel() = default;

int DeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_library->count();
}

QVariant DeviceModel::data(const QModelIndex& index, int role) const
{
    // Rejects an out-of-range row here, which the library would otherwise answer with an empty
    // device.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Device device = m_library->device(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return device.name;
    case ScreenPropertiesRole:
        return QVariant::fromValue(device.screen);
    case ManufacturerRole:
        return QVariant::fromValue(device.manufacturer);
    default:
        return {};
    }
}

} // namespace Mobile
