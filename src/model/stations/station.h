#pragma once

// Stations: control devices placed in the project. The only kind is the touch
// station, a wall touch panel or a mobile touch device that shows pages
// generated from page templates, in a theme with skins, and offers its
// settings behind an optional access code.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/space_location.h"
#include "model/core/user_identified.h"
#include "model/stations/station_model.h"

#include <QString>

#include <cstdint>
#include <memory>

// A station, object array 50.
class Station : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(451)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Station; }

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const SpaceLocation& getSpaceLocation() const { return m_location; }
    void setSpaceLocation(const SpaceLocation& location) { m_location = location; }
    const StationModel& getModel() const { return m_model; }
    void setModel(const StationModel& model) { m_model = model; }

    // The name of the station with that id in the current database; empty
    // when there is none. An empty user name gives the model's name and the
    // user number, and sets `outUsedDefault`; with `withNumber` the user
    // number and ": " come first.
    static QString getDisplayName(std::uint32_t stationId, bool withNumber, bool* outUsedDefault = nullptr);

private:
    SpaceLocation m_location;
    StationModel m_model;
};
