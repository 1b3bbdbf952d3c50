#pragma once

// The project's fixtures, one row each, for the browser.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;

namespace VeskoItemModels {

class Fixtures : public ArchiveObjectModel
{
    Q_OBJECT

public:
    // Whether the fixture is placed on the plan.
    static constexpr int InstanceRole = 260;

    explicit Fixtures(QObject* parent = nullptr);
    ~Fixtures() override;


    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    // Every row's placed-instance role changes.
    void refreshInstanceRole();
    void onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes);

private:
};

} // namespace VeskoItemModels
