#pragma once

// What the library's tree model and its rows read of the fixture library:
// the definitions to list, the manufacturers' names and where each model
// comes from. The library implements it, so the model it owns and rebuilds
// needs no library class to read it back.

#include <QString>

#include <cstdint>
#include <vector>

class FixtureModel;
class FixtureModelKey;

class FixtureLibrarySource
{
public:
    // The manufacturer of the generic DALI models.
    static constexpr std::uint32_t DaliManufacturerId = 1024;

    // The lowest-source definition of every entry that has one, in catalogue
    // order; the pointers stay valid until the next change of the catalogue.
    virtual std::vector<const FixtureModel*> getLowestDefinitions() const = 0;
    virtual QString getManufacturerName(std::uint16_t id) const = 0;
    virtual int getSourceLibraryExceptProject(const FixtureModelKey& key) const = 0;

protected:
    ~FixtureLibrarySource() = default;
};
