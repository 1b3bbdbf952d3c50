#pragma once

// The project's stations for the browser.

#include <QAbstractListModel>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Station;
class VeskoAppEngine;

namespace VeskoItemModels {

class Stations : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit Stations(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~Stations() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);

private:
    VeskoAppEngine& m_engine;
};

} // namespace VeskoItemModels
