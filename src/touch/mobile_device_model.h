#pragma once

// The phones and tablets of a device library as a list for the station
// simulation: the name shown, the screen under role 257 and the maker code
// under role 258. The model keeps its library alive.

#include <QAbstractListModel>

#include <memory>

namespace Mobile {

class DeviceLibrary;

class DeviceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role : int {
        NameRole = Qt::UserRole,
        ScreenPropertiesRole,
        ManufacturerRole,
    };

    // The library must not be empty.
    explicit DeviceModel(std::shared_ptr<const DeviceLibrary> library, QObject* parent = nullptr);
    ~DeviceModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const DeviceLibrary> m_library;
};

} // namespace Mobile
