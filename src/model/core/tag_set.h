#pragma once

// Tag sets: named groups of tags of which at most one is active at a time.
// The kind of a set decides how the tag engine picks its active tag; each kind
// is a class of its own with its own defaults and, for some, one extra field.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/core/user_identified.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

// What happens to lighting levels when the active tag of a set changes.
enum class SceneRecallType : std::uint8_t {
    ResetLevels = 0,
    KeepLevels = 1,
    // Only the emergency kind starts with this one.
    Emergency = 2,
};

class TagSet : public Archive::ObjectBase, public UserIdentified
{
public:
    ARCHIVE_TYPE_CODE(444)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::ProjectCondition; }

    enum Type : std::uint8_t {
        Occupancy = 0,
        DayNight = 1,
        TwentyFourHourRhythm = 2,
        TypeOfDay = 3,
        OpeningTimes = 4,
        Emergency = 5,
        Season = 6,
        Daylight = 7, // a name only; no set is of this kind
        RotaryDial = 8,
        HardwareInput = 9,
        CorvaneOutput = 10,
        Custom = 254,
        PlainBase = 255,
    };

    static constexpr std::uint32_t NoTag = 0xFFFFFFFFu;

    TagSet() = default;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    // A plain set copies as a plain set, so a copy never loses its kind.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    virtual Type getType() const { return PlainBase; }
    // Whether the calendar may schedule the set's tags.
    virtual bool isCalendarEditable() const { return editableByCalendar; }
    // Whether the first tag of the list is the set's default tag.
    virtual bool hasDefaultTag() const { return true; }
    // Whether lists of the set's tags show its default tag.
    virtual bool showsDefaultTag() const { return true; }
    virtual bool isDialDriven() const { return false; }

    // Stored as the low 32 bits of the seconds.
    std::chrono::seconds getTimeout() const { return std::chrono::seconds(timeout); }
    void setTimeout(std::chrono::seconds seconds) { timeout = static_cast<std::uint32_t>(seconds.count()); }
    // Stored in hundredths of a second: setting drops the last digit of the milliseconds.
    std::chrono::milliseconds getFadeTime() const;
    void setFadeTime(std::chrono::milliseconds time);
    SceneRecallType getRecallType() const { return static_cast<SceneRecallType>(recallType); }
    void setRecallType(SceneRecallType type) { recallType = static_cast<std::uint8_t>(type); }
    bool canControlPanelEdit() const { return editableByControlPanel; }
    void setEditableByControlPanel(bool on) { editableByControlPanel = on; }
    // The stored flag, whatever the kind answers in isCalendarEditable.
    bool canCalendarEdit() const { return editableByCalendar; }
    void setEditableByCalendar(bool on) { editableByCalendar = on; }
    bool isDefaultTagVisibleOnSchedule() const { return defaultTagVisibleOnSchedule; }
    void setDefaultTagVisibleOnSchedule(bool on) { defaultTagVisibleOnSchedule = on; }
    std::uint32_t getColour() const { return colour; }
    void setColour(std::uint32_t value) { colour = value; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on) { enabled = on; }
    // The stored hundredths of a second.
    std::uint32_t getFadeTimeHundredths() const { return fadeTime; }

    // The tag list.
    const std::vector<std::uint32_t>& getTagIds() const { return tagIds; }
    std::size_t getTagCount() const { return tagIds.size(); }
    // NoTag when the position is past the end.
    std::uint32_t getTagId(std::uint32_t position) const;
    // The first tag when the kind has a default tag; NoTag otherwise or when empty.
    std::uint32_t getDefaultTagId() const;
    // Inserts before the tag at `position`; -1, or a position at or past the end, appends.
    void insertTag(std::uint32_t tagId, int position = -1);
    // The position the tag had, -1 when it is not listed.
    int removeTag(std::uint32_t tagId);
    // Moves the tag at `from` before the tag that was at `to` (`to` equal to the
    // count moves it to the end). Returns its new position and the one after;
    // {-1, -1} and no change when a position is out of range.
    std::pair<int, int> moveTag(int from, int to);

protected:
    // The fade of the kinds that fade over five minutes, in hundredths of a second.
    static constexpr std::uint32_t FiveMinuteFade = 30000;
    // The default tag's visibility on the schedule is stored from this version on.
    static constexpr std::uint16_t FirstDefaultTagVisibleVersion = 735;

    // The kinds' constructors set their own defaults.
    TagSet(std::uint32_t timeout, std::uint32_t fadeTime, SceneRecallType recallType, bool controlPanel,
           bool calendar, bool defaultTagVisible);

    bool enabled = true;
    std::uint32_t timeout = 0;       // seconds
    std::uint32_t fadeTime = 0;      // hundredths of a second
    std::uint8_t recallType = 0;     // SceneRecallType
    std::uint32_t colour = 0;
    bool editableByControlPanel = true;
    bool editableByCalendar = true;
    bool defaultTagVisibleOnSchedule = false;
    std::vector<std::uint32_t> tagIds;
};
