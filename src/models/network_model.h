#pragma once

// The project's remote devices on the network page.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class RemoteDevice;
class VeskoAppEngine;

class NetworkModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NetworkModel(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~NetworkModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    // Every row shows its display text again.
    void refreshAllRows();
    void onRemoteDeviceArrayChanged(const Archive::ArrayChange<RemoteDevice>& changes);

private:
    VeskoAppEngine& m_engine;
};
