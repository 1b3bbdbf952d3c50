#pragma once

// The project's stations for the browser.

#include "pellin_widgets/models/archive_object_model.h"

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Station;

namespace VeskoItemModels {

class Stations : public ArchiveObjectModel
{
    Q_OBJECT

public:
    explicit Stations(QObject* parent = nullptr);
    ~Stations() override;


    // The open project's objects (at activation).
    void reload();
    // Follow the open project's edits.
    void onStationArrayChanged(const Archive::ArrayChange<Station>& changes);

private:
};

} // namespace VeskoItemModels
