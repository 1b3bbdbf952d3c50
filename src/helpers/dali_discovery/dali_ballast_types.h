#pragma once

// What the type-assignment page's models ask of the discovery engine that
// owns them: the types of the selected ballasts, giving a type to them, and
// the type name of each short address. The engine tells the models of its
// changes itself.

#include <QString>
#include <Qt>

class FixtureModelKey;

class DaliBallastTypes
{
public:
    // Whether the selected ballasts have the type: all, some or none.
    virtual Qt::CheckState typeCheckState(const FixtureModelKey& key) const = 0;
    virtual void assignTypeToSelection(const FixtureModelKey& key) = 0;
    virtual QString ballastTypeName(int address) const = 0;

protected:
    ~DaliBallastTypes() = default;
};
