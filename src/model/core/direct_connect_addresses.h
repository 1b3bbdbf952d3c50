#pragma once

// The controller addresses entered for direct connection: a project
// singleton, object 13 of object array 0.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"

#include <QString>

#include <set>

// Controller host addresses with an optional port, in text order, without
// duplicates.
// The commands that call these validate the texts.
class DirectConnectAddresses : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(212)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingletonId = 13;

    // Archive version 30 and older stored the addresses as uint32 values.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    void addAddress(const QString& address) { m_addresses.insert(address); }
    void removeAddress(const QString& address) { m_addresses.erase(address); }
    bool hasAddress(const QString& address) const { return m_addresses.count(address) != 0; }
    const std::set<QString>& getAddresses() const { return m_addresses; }

private:
    std::set<QString> m_addresses;
};
