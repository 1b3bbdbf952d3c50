#pragma once

// The Brisad processors of the project's partner configuration.

#include <QAbstractListModel>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class BrisadCommsManager;

class BrisadProcessorIntegrationModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit BrisadProcessorIntegrationModel(BrisadCommsManager& comms, QObject* parent = nullptr);
    ~BrisadProcessorIntegrationModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Follow the open project's edits.
    void onConfigDataChanged(const Archive::ObjectChangeSignal& signal);

private:
    BrisadCommsManager& m_comms;
};
