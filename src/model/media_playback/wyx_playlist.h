#pragma once

// Playlists of the media-playback project: play actions in an opening, a
// main and a closing section; a looping main section ends in an automatic
// jump back to its start.

#include "archive/object_base.h"
#include "model/core/user_object_id.h"
#include "model/media_playback/play_action.h"
#include "model/media_playback/playlist_visitor.h"
#include "model/media_playback/wyx_project.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

namespace Wyx {

// A playlist, array 5 of the media database.
class Playlist : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(355)
    static constexpr Archive::ArrayId _getArrayId() { return MediaArrays::Playlist; }

    enum Section : std::int32_t {
        All = -1,
        Main = 0,
        Opening = 1,
        Closing = 2,
    };

    enum Flag : std::uint32_t {
        OpeningSection = 1,
        ClosingSection = 2,
        Loop = 4,
        Option = 8,
    };

    static constexpr std::uint32_t NoPosition = 0xFFFFFFFFu;

    Playlist() = default;
    // Every action is copied into an action of the copy's own.
    Playlist(const Playlist& other);
    Playlist& operator=(const Playlist& other);

    // Before archive 300 the identity is a number then a name, untagged; the
    // reference group from 191 and the colour from 196. A load checks that the
    // section ends lie in the order and that the order names filled slots,
    // each once.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Stores a copy under the lowest free id; the result is the position
    // within the section (absolute for All). A main action lands before the
    // loop jump.
    std::uint32_t insertAction(const PlayAction& action, Section section, std::uint32_t position);
    // False for an id not in the order. Removing the loop jump ends the looping.
    bool removeAction(std::uint32_t id);
    // Moves the action to the position of the section (clamped to the
    // section's last position); a move into another section moves the section
    // ends with it. False for an id not in the order, for the loop jump and
    // for an unknown section.
    bool moveAction(std::uint32_t id, Section section, std::uint32_t position);
    // Puts a copy into the slot; false for an id beyond the slots.
    bool replaceAction(std::uint32_t id, const PlayAction& action);
    void setLooping(bool on);
    void visitSection(Section section, PlaylistVisitor& visitor);

    bool hasAction(std::uint32_t id) const;
    // Null for an emptied slot; throws std::out_of_range "actionId out of range"
    // for an id beyond the slots.
    const PlayAction* action(std::uint32_t id) const;
    PlayAction* action(std::uint32_t id);
    std::uint32_t indexOfAction(std::uint32_t id) const;
    std::uint32_t sectionSize(Section section) const;
    std::vector<std::uint32_t> sectionActionIds(Section section) const;
    bool hasSection(Section section) const;
    bool enableSection(Section section);
    bool disableSection(Section section);
    void setOption(bool on);
    bool isLooping() const { return (flags & Loop) != 0; }

    const std::vector<std::uint32_t>& getOrder() const { return m_order; }
    std::uint32_t getOpeningEnd() const { return m_openingEnd; }
    std::uint32_t getMainEnd() const { return m_mainEnd; }
    std::size_t slotCount() const { return m_actions.size(); }

    UserObjectId userObjectId;
    std::int8_t smallSetting = 0;
    std::uint32_t linkedId = 0xFFFFFFFFu;
    std::uint8_t byteSetting = 0;
    std::uint32_t flags = 0;
    std::int32_t numberA = 2000;
    std::uint32_t refId = 0xFFFFFFFFu;
    QUuid refUuid;
    QString refText;
    std::uint32_t colour = 0xFF000000u;

private:
    // The loop jump stands at the end of the main section while looping.
    bool hasLoopJump() const;
    std::uint32_t loopJumpCount() const { return hasLoopJump() ? 1u : 0u; }
    void retargetLoopJump();
    void eraseAt(std::uint32_t position);
    void insertAt(std::uint32_t position, Section section, std::uint32_t id);
    std::uint32_t storeAction(const PlayAction& action);

    std::vector<std::shared_ptr<PlayAction>> m_actions;
    std::vector<std::uint32_t> m_order;
    std::uint32_t m_openingEnd = 0;
    std::uint32_t m_mainEnd = 0;
};

} // namespace Wyx
