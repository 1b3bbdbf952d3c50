#pragma once

// A manufacturer row of a fixture library tree; its children are fixtures.

#include "fixture_library/abstract_fixture_library_tree_item.h"

#include <cstdint>

class FixtureLibrarySource;

class ManufacturerTreeModelItem : public AbstractFixtureLibraryTreeItem
{
public:
    // Shows the library's name of the manufacturer.
    ManufacturerTreeModelItem(const FixtureLibrarySource& library, std::uint16_t manufacturerId, TreeModelItem* parent);

    int kind() const override { return 0; }
    QVariant data(int column, int role) const override;
    std::uint16_t getManufacturerId() const { return m_manufacturerId; }

private:
    std::uint16_t m_manufacturerId;
};
