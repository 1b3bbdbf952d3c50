#pragma once

// The station models of a StationModelLibrary as a one-column list for the
// station simulation views: the name shown, the key under role 257.

#include <QAbstractListModel>

class StationModelLibrary;

class StationLibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit StationLibraryModel(const StationModelLibrary& library, QObject* parent = nullptr);
    ~StationLibraryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const StationModelLibrary& m_library;
};
