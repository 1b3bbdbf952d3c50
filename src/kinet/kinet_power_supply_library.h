#pragma once

// The KiNET power-supply types, one per non-empty line of a resource file (the
// type name first, then its fields, separated by tabs). A file that cannot be
// opened leaves the library without types.

#include <QString>
#include <QStringList>

class KinetPowerSupplyLibrary
{
public:
    explicit KinetPowerSupplyLibrary(const QString& file);
    ~KinetPowerSupplyLibrary();

    // The type names in file order.
    const QStringList& types() const { return m_types; }

private:
    QStringList m_types;
};
