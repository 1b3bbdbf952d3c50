#pragma once

// Playback groups: numbered, named objects that played content names as the
// group it belongs to.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <QString>

#include <cstdint>

class PlaybackGroup : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(620)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::PlaybackGroups; }
    static constexpr std::uint32_t NoGroup = 0xFFFFFFFFu;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // The group's name, or "Group <number>" when it has none, prefixed with
    // "<number>: " on request; empty when the id names no group of the current
    // database as this thread sees it. `madeFromNumber`, when given, tells
    // whether the text was made from the number (untouched when empty).
    static QString getDisplayName(std::uint32_t groupId, bool withNumber, bool* madeFromNumber = nullptr);
    // The same for this group.
    QString getDisplayName(bool withNumber, bool* madeFromNumber = nullptr) const;
};
