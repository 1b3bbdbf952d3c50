#pragma once

// The project's KiNET power supplies (object array 21) as a table: number,
// type, name and IP address. Role 258 gives each column's sort key (an
// unnamed supply sorts by its type text), role 259 the controllers that
// output the universes on the supply's ports (a 40-bit set; none when no
// port has a universe), role 260 why this computer cannot reach the supply
// at its address (empty when it can, or cannot tell). Only the IP address is editable; this model takes
// no edit (its address setter answers false), the application's model turns
// one into an undo command. A value that is not a 32-bit address or a
// dotted quad is refused before anything is asked.

#include "models/kinet_power_supply_mapper_interface.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/models/archive_object_model.h"

#include <QMetaType>

#include <cstdint>
#include <map>
#include <optional>

namespace Archive {
class ArrayChangeSignal;
} // namespace Archive

Q_DECLARE_METATYPE(Pellin::Bitvector)

class KinetPowerSupplyModel : public ArchiveObjectModel, public KinetPowerSupplyMapperInterface
{
    Q_OBJECT

public:
    enum Column { NumberColumn = 0, TypeColumn, NameColumn, IpAddressColumn, ColumnCount };
    enum Role { SortKeyRole = 258, ControllersRole = 259, ReachWarningRole = 260 };
    static constexpr std::size_t ControllerCount = 40;

    explicit KinetPowerSupplyModel(QObject* parent = nullptr);
    ~KinetPowerSupplyModel() override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    QModelIndex indexOfPowerSupply(std::uint32_t supplyId) const override;

    // The edits of a cell; false: not made. Only the address may change.
    virtual bool setAddress(const QModelIndex& index, std::uint32_t address);
    virtual bool setName(const QModelIndex& index, const QString& name);
    virtual bool setType(const QModelIndex& index, const QString& type);
    virtual bool setNumber(const QModelIndex& index, std::uint32_t number);

    // The open project's supplies in ascending id, each with its controllers
    // (at activation). `clear` (the base's) empties the table.
    void reload();
    // Follow the open project's edits.
    void onKinetPowerSupplyArrayChanged(const Archive::ArrayChangeSignal& signal);
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& signal);

    // Why a supply at the address cannot be reached from this computer, in
    // words; empty when it can or when that is not known (here: never known).
    virtual QString reachWarning(std::uint32_t address) const;

    // The controllers outputting the supply's universes; none without any.
    const Pellin::Bitvector* controllersOf(std::uint32_t supplyId) const;

    // A 32-bit address from an unsigned value or a dotted quad; none for
    // anything else.
    static std::optional<std::uint32_t> addressFrom(const QVariant& value);

private:
    void updateControllerSet(std::uint32_t supplyId);

    std::map<std::uint32_t, Pellin::Bitvector> m_controllers;
};
