#pragma once

// Scenes: what users see and trigger, placed in a space and applying for
// their tags. A scene plays a static scene or a timeline; static scenes also
// appear in the preset library under a QUuid made from the scene's id.

#include "model/core/project_arrays.h"
#include "model/core/space_location.h"
#include "model/core/taggable_object.h"
#include "model/core/user_identified.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class Scene : public TaggableObject, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(446)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Scene; }

    enum Type : std::uint8_t {
        Static = 0,
        Dynamic = 1,
        Timeline = 2,
        // Handled by the model operations as Static, without a name of its own.
        StaticVariant = 3,
        // The same value seen from the spaces: the scene that switches its
        // space (and the spaces that depend on it) off, shown as "Off".
        Off = StaticVariant,
        NoType = 255,
    };

    static constexpr std::uint32_t NoContent = 0xFFFFFFFFu;
    static constexpr std::uint32_t NoScene = 0xFFFFFFFFu;

    // Tags come first from archive version 612 on, last before it.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    std::uint8_t getType() const { return type; }
    void setType(std::uint8_t value) { type = value; }
    bool hasKnownType() const { return type < 3; }
    // The translated name of a type; empty for any other value.
    static QString getTypeName(std::uint8_t type);

    const SpaceLocation& getLocation() const { return location; }
    void setLocation(const SpaceLocation& value) { location = value; }
    // A static scene for Static and type 3, a timeline for Dynamic and Timeline.
    std::uint32_t getContentId() const { return contentId; }
    void setContentId(std::uint32_t id) { contentId = id; }
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }

    // {00000030-0000-8000-8000-0000XXXXXXXX} with the id in the last four bytes.
    static QUuid presetUuid(std::uint32_t sceneId);
    // The id of such a QUuid (only its first four bytes are tested); NoScene otherwise.
    static std::uint32_t idFromPresetUuid(const QUuid& uuid);

private:
    std::uint8_t type = NoType;
    SpaceLocation location;
    std::uint32_t contentId = NoContent;
    bool visible = true;
};
