#pragma once

// The controller addresses the project connects to directly, one row each,
// answering only role 257 (the address text).

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <set>

class DirectConnectAddressesModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int AddressRole = 257;

    explicit DirectConnectAddressesModel(QObject* parent = nullptr);
    ~DirectConnectAddressesModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces every row in one model reset, in the set's order.
    void setAddresses(const std::set<QString>& addresses);
    // No rows (a project closing).
    void clear();
    const QStringList& addresses() const { return m_addresses; }

private:
    QStringList m_addresses;
};
