#pragma once

// Finds a KiNET power supply's row in a table of supplies, for views that
// hold only the supply's id.

#include <QModelIndex>

#include <cstdint>

class KinetPowerSupplyMapperInterface
{
public:
    virtual ~KinetPowerSupplyMapperInterface() = default;

    // Column 0 of the supply's row; invalid when the table has no row for it.
    virtual QModelIndex indexOfPowerSupply(std::uint32_t supplyId) const = 0;
};
