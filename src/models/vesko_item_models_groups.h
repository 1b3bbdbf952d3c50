#pragma once

// The project's groups for the browser.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Group;

namespace VeskoItemModels {

class Groups : public ArchiveObjectModel
{
    Q_OBJECT

public:
    explicit Groups(QObject* parent = nullptr);
    ~Groups() override;


    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onGroupArrayChanged(const Archive::ArrayChange<Group>& changes);

private:
};

} // namespace VeskoItemModels
