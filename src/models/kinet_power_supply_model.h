#pragma once

// The project's KiNET power supplies as a table: number, type, name and IP
// address, one row per supply with the universes patched to its ports. The
// rows are filled when a project is activated and emptied when it is
// deactivated; rows stay unique by supply id, in the order they were added.

#include "archive/object_base.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <set>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive
class KinetPowerSupply;

class KinetPowerSupplyModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NumberColumn = 0, TypeColumn, NameColumn, IpAddressColumn, ColumnCount };

    struct Row
    {
        std::uint32_t id = 0xFFFFFFFFu;
        QString name;
        Archive::ConstObjectPtr<KinetPowerSupply> supply;
        std::set<std::uint32_t> universes;
    };

    explicit KinetPowerSupplyModel(QObject* parent = nullptr);
    ~KinetPowerSupplyModel() override;

    // One row per supply of the current database in array order, in one model
    // reset, each with the universes patched to its ports. Adds to the rows
    // the model holds (deactivation empties them).
    void activateProject();
    // Empties the rows in one model reset.
    void deactivateProject();
    // Recomputes the universes patched to the supply's ports.
    void refreshUniverses(std::uint32_t supplyId);
    // One commit of the supply array: removed supplies' rows go, added
    // supplies are appended, modified ones take their new version (each
    // row announced), and every changed supply's universes are recomputed.
    void followChanges(const Archive::ArrayChangeSignal& signal);

    const std::vector<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Row> m_rows;
};
