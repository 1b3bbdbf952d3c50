#pragma once

// Which column of a KiNET power-supply table answers a list role: the list
// proxy shows either the project's supplies or the discovered ones through
// the same roles (512 number, 513 type, 514 name, 515 address text), each
// table keeping its own column order.

#include <Qt>

class KinetRoleToColumnMapper
{
public:
    enum Role : int {
        NumberTextRole = Qt::UserRole + 256, // 512
        TypeTextRole,                        // 513
        NameTextRole,                        // 514
        AddressTextRole,                     // 515
    };

    virtual ~KinetRoleToColumnMapper() = default;
    // The source column for the role; -1 when the table has none.
    virtual int columnFor(int role) const = 0;
};

// The project's supplies: number, type, name, address.
class AddedPowerSupplyRoleToColumnMapper : public KinetRoleToColumnMapper
{
public:
    int columnFor(int role) const override
    {
        return role >= NumberTextRole && role <= AddressTextRole ? role - NumberTextRole : -1;
    }
};

// The discovery's table: type, name, address (no number).
class DiscoveredPowerSupplyRoleToColumnMapper : public KinetRoleToColumnMapper
{
public:
    int columnFor(int role) const override
    {
        return role >= TypeTextRole && role <= AddressTextRole ? role - TypeTextRole : -1;
    }
};
