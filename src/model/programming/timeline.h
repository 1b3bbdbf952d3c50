#pragma once

// A timeline, object array 14: elements placed in time on rows, a base look
// shown from the start, flags and markers that playback and scripts jump to,
// waypoint sections, an A-B loop region, the ordered list of its rows and the
// settings the playback engine takes over.
//
// Besides what it stores, a timeline keeps `sequence`, an index from each
// time to everything that happens then. It is rebuilt when a project opens
// (validate) and kept current by every edit, which also reports the build
// operations (keys of what the timeline builder must render again).

#include "archive/object_base.h"
#include "model/core/free_user_numbers.h"
#include "model/core/project_arrays.h"
#include "model/core/user_object_id.h"
#include "model/programming/ab_loop_region.h"
#include "model/programming/look.h"
#include "model/programming/timeline_build_keys.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/timeline_options.h"
#include "model/programming/timeline_properties.h"
#include "model/programming/timeline_repair.h"
#include "model/programming/timeline_row_memo.h"
#include "model/programming/waypoint_section.h"
#include "pellin_core/containers/sortvector.h"
#include "pellin_core/id_set.h"

#include <boost/container/small_vector.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

class Timeline : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(110)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Timeline; }

    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;
    static constexpr std::int32_t NoTime = TimelineNoTime;
    static constexpr std::int32_t MinLength = 100;
    static constexpr std::int32_t MaxLength = 86400000;
    static constexpr std::uint32_t MaxElements = 16384;
    static constexpr std::uint32_t ElementSlotStep = 256;
    static constexpr std::uint32_t MaxFlags = 100000;
    static constexpr std::uint32_t TextSlots = 100;
    static constexpr std::uint16_t NoTextId = 0xFFFF;
    static constexpr std::uint32_t MaxRows = 1024;
    static constexpr std::uint16_t NewSection = 0xFFFF;
    static constexpr std::uint16_t NoSection = 0xFFFF;
    static constexpr std::uint16_t NewWaypoint = 0xFFFF;
    static constexpr std::uint16_t SectionEndPoint = 0xFFFF;

    // The elements that start or end at one time: mostly one or two, held
    // inside the point, so that copying a timeline (every edit of it copies
    // it whole) costs one allocation per point, not three.
    using ElementList = boost::container::small_vector<std::uint32_t, 2>;
    // What happens at one time.
    struct TimePoint
    {
        ElementList starts;
        ElementList ends;
        std::uint32_t flagId = NoId;
        std::uint32_t markerCode = NoId;
        std::int32_t loopTarget = NoTime;

        bool isEmpty() const
        {
            return starts.empty() && ends.empty() && flagId == NoId && markerCode == NoId && loopTarget == NoTime;
        }
        bool operator==(const TimePoint&) const = default;
    };
    using Sequence = std::map<std::int32_t, TimePoint>;

    // A flag (id: flag id) or a marker (id: marker code) at a time.
    struct Mark
    {
        std::int32_t time;
        std::uint32_t id;
        bool operator==(const Mark&) const = default;
    };
    struct ByTime
    {
    };
    struct ById
    {
    };
    // Unique by time and unique by id.
    using MarkSet = boost::multi_index_container<
        Mark, boost::multi_index::indexed_by<
                  boost::multi_index::ordered_unique<boost::multi_index::tag<ByTime>,
                                                     boost::multi_index::member<Mark, std::int32_t, &Mark::time>>,
                  boost::multi_index::ordered_unique<boost::multi_index::tag<ById>,
                                                     boost::multi_index::member<Mark, std::uint32_t, &Mark::id>>>>;

    using Elements = Pellin::poly_list<TimelineFragment>;

    Timeline();

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Timeline>(*this); }

    // ---- elements ----

    std::uint32_t getElementCount() const { return elements.size(); }
    bool hasElement(std::uint32_t id) const { return elements.exists(id); }
    // Null for an empty slot or an id beyond the table.
    const TimelineFragment* findFragment(std::uint32_t id) const { return elements.find(id); }
    TimelineFragment* findFragment(std::uint32_t id) { return elements.find(id); }
    // These throw "element doesn't exist" for an id without an element.
    const TimelineFragment& getFragment(std::uint32_t id) const;
    TimelineFragment& getFragment(std::uint32_t id);
    const TimelineEl& getElement(std::uint32_t id) const { return getFragment(id).getTimelineEl(); }
    TimelineEl& getElement(std::uint32_t id) { return getFragment(id).getTimelineEl(); }
    // Start in the low half, end in the high half.
    std::uint64_t getElementTimeRange(std::uint32_t id) const;
    std::uint32_t getElementType(std::uint32_t id) const;
    std::uint32_t getElementFrameArrayId(std::uint32_t id) const;
    std::int32_t getFragmentFadeTime(std::uint32_t id) const;
    std::int32_t getFragmentReleaseTime(std::uint32_t id) const;
    // Fade in the low half, release in the high half; DALI elements give the
    // time of their DALI fade-time code and no release.
    std::uint64_t getElementFadeTime(std::uint32_t id) const;
    // An empty text for an element without a name.
    QString getElementName(std::uint32_t id) const;
    void setElementName(std::uint32_t id, const QString& name);

    // ---- settings ----

    // A multiple of 10 from 100 to 86400000.
    void setLength(std::int32_t ms);
    std::int32_t getLength() const { return properties.getLength(); }
    // The base look's fade time in milliseconds.
    std::uint32_t getFadeTime() const;
    // Above 86400000 counts as 0 (also for the caller); the DALI content takes the matching fade-time code.
    void setFadeTime(std::int32_t& ms, TimelineOperations& ops);
    void setOptionBit1(bool on) { setOptionBit(2, on); }
    void setOptionBit2(bool on) { setOptionBit(4, on); }
    void setOptionBit3(bool on) { setOptionBit(8, on); }
    // 0 unless the timeline runs from a timecode bus.
    std::uint32_t getFrameRate() const;
    // The latest time of `sequence`, 0 when there is none.
    std::int32_t getContentEnd() const;
    // The same, 1000 when `sequence` is empty.
    std::int32_t getContentEndOrDefault() const;

    // ---- the time-point index ----

    const Sequence& getSequence() const { return sequence; }
    const TimePoint* findTimePoint(std::int32_t time) const;
    void addElementTimes(std::uint32_t id, std::int32_t start, std::int32_t end);
    void removeElementTimes(std::uint32_t id, std::int32_t start, std::int32_t end, TimelineOperations& ops);
    void moveElementTime(bool isStart, std::uint32_t id, std::int32_t oldTime, std::int32_t newTime,
                         TimelineOperations& ops);
    void setFlagAt(std::int32_t time, std::uint32_t flagId, TimelineOperations& ops);
    void clearFlagAt(std::int32_t time, TimelineOperations& ops);
    void setMarkerAt(std::int32_t time, std::uint32_t code, TimelineOperations& ops);
    void clearMarkerAt(std::int32_t time, TimelineOperations& ops);
    void applyLoopTarget(TimelineOperations& ops);
    // Every id of every `starts` list, in ascending time and list order.
    void forEachElement(const std::function<void(std::uint32_t)>& callback) const;
    // Sized highest element id + 1.
    Pellin::Bitvector getElementIdSet() const;
    // The filter gets (element id, false) for the ids that start, then end at a
    // point, (flag id, true) and (marker code, true); a point matches as soon as
    // it returns false. First: the latest match before t (0: none); second: the
    // earliest at or after t (NoTime: none).
    std::pair<std::int32_t, std::int32_t>
    findNeighbourTimes(std::int32_t t, const std::function<bool(std::uint32_t, bool)>& filter) const;

    Pellin::Bitvector getFrameArrayIdSet(std::uint64_t size) const;
    bool rowHasElements(const FixOrGroupKey& row) const;
    // Time to (first element starting there, first element ending there) on the row.
    void getRowTimes(const FixOrGroupKey& row,
                     std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>>& result) const;
    void addSingleRowKeys(const FixOrGroupKey& row, TimelineOperations& ops) const;
    bool isElementFollowedOnAllRows(std::uint32_t id) const;
    // The keys that render the whole timeline again.
    void collectAllBuildOperations(TimelineOperations& ops) const;
    // The keys that cut every frame array of the timeline again for each
    // controller, without rendering it.
    void collectFrameArrayFilterOperations(TimelineOperations& ops) const;
    // Whether the element plays frames the builder renders into its frame array.
    static bool rendersIntoFrameArray(const TimelineEl& element);
    // Gives the frame array a new identity so that it is rendered anew.
    void refreshFrameArray(std::uint32_t id, std::int32_t frameArrayId, TimelineOperations& ops);

    // ---- element editing ----
    //
    // Elements on a shared row may touch but never overlap. Every operation
    // that takes an element id throws "element doesn't exist" for an id without
    // an element, before anything changes.

    // Places a copy of the element (a Text element gets its dynamic-text slot
    // written into the caller's element); the new id. Throws when the timeline
    // is full or no text slot is free.
    std::uint32_t addElement(TimelineEl& element, std::int32_t start, std::int32_t end, std::int32_t fade,
                             std::int32_t release, std::uint32_t requestedId, std::int32_t frameArrayId,
                             TimelineOperations& ops);
    void removeElement(std::uint32_t id, TimelineOperations& ops);
    void setElement(std::uint32_t id, TimelineEl& element, std::int32_t frameArrayId, TimelineOperations& ops);
    // The reference gets the old start back.
    bool setElementStartTime(std::uint32_t id, std::int32_t& start, TimelineOperations& ops);
    // 0 unchanged, 1 changed, 9 changed for Random and Chase elements; the reference gets the old end back.
    std::uint32_t setElementEndTime(std::uint32_t id, std::int32_t& end, TimelineOperations& ops);
    bool moveElement(std::uint32_t id, std::int32_t& start, TimelineOperations& ops);
    // What a group move did: the elements it moved (each with outcome 1), the
    // lowest start and the highest end of the elements that had their turn.
    struct MoveResult
    {
        std::map<std::uint32_t, std::uint32_t> moved;
        std::int32_t lowestStart = NoTime;
        std::int32_t highestEnd = 0;
    };
    // Moves each element of `starts` (id to new start) as far as the rules
    // let it, blockers that move too first. `starts` is given back as the
    // undo of the move, as a swap is: the moved elements' old starts, the
    // elements left where they were dropped.
    MoveResult moveElements(std::map<std::uint32_t, std::int32_t>& starts, TimelineOperations& ops);
    // The element that would stop the move, or -1. Changes nothing.
    std::uint32_t findBlockingElement(std::uint32_t id, std::int32_t newStart);
    bool fitStartTime(const TimelineFragment& fragment, std::int32_t& start, std::uint32_t* blocker) const;
    // Where the element's end may go (an element after it on a shared row
    // stops it); false when it stays. Changes nothing.
    bool fitEndTime(const TimelineFragment& fragment, std::int32_t& end, std::uint32_t* blocker) const;
    bool setElementFadeTime(std::uint32_t id, std::int32_t& ms, TimelineOperations& ops);
    bool setElementReleaseTime(std::uint32_t id, std::int32_t& ms, TimelineOperations& ops);
    void addLinkedRow(std::uint32_t id, const FixOrGroupKey& row, TimelineOperations& ops);
    void removeLinkedRow(std::uint32_t id, const FixOrGroupKey& row, TimelineOperations& ops);
    void setElementValue4(std::uint32_t id, std::int32_t value);
    // Controller rows: value4 from the controller's id.
    void remapElementValue4(const std::map<std::uint16_t, std::uint32_t>& map);

    // ---- validation on open ----

    // Rebuilds `sequence` (which must be empty, as after loading) and repairs
    // what a stored timeline cannot hold; true when anything was changed.
    bool validate(Archive::DatabaseId databaseId, TimelineOperations& ops, TimelineElementRepairs& repairs);

    // ---- flags ----

    // The flag id, or -1 when a flag is at that time or the time lies beyond the length.
    std::uint32_t addFlag(std::int32_t time, std::uint32_t flagId, TimelineOperations& ops,
                          std::uint32_t userNumber = 0);
    bool removeFlag(std::uint32_t flagId, TimelineOperations& ops);
    bool moveFlag(std::uint32_t flagId, std::int32_t time, TimelineOperations& ops);
    std::uint32_t getFlagAt(std::int32_t time) const;
    std::int32_t getFlagTime(std::uint32_t flagId) const;
    QString getFlagName(std::uint32_t flagId) const;
    void setFlagName(std::uint32_t flagId, const QString& name);
    std::map<std::uint32_t, QString> getFlagNames() const;
    std::uint32_t getFlagUserNumber(std::uint32_t flagId) const;
    bool setFlagUserNumber(std::uint32_t flagId, std::uint32_t number);
    bool isFlagUserNumberUsed(std::uint32_t number) const { return !flagNumbers.isFree(number); }
    std::uint32_t findFlagByUserNumber(std::uint32_t number) const;
    const MarkSet& getFlags() const { return flags; }

    // ---- markers and waypoint sections ----

    // Marker codes: section id << 16 | point (0 the start, 65535 the end, else a waypoint).
    static std::uint32_t markerCode(std::uint16_t section, std::uint16_t point)
    {
        return (std::uint32_t(section) << 16) | point;
    }
    std::uint16_t addWaypointSection(std::int32_t start, std::int32_t end, std::uint16_t sectionId,
                                     TimelineOperations& ops);
    bool removeWaypointSection(std::uint16_t sectionId, std::map<std::uint32_t, std::int32_t>& removedMarkers,
                               TimelineOperations& ops);
    void restoreWaypointSection(std::uint16_t sectionId, const WaypointSection& section,
                                const std::map<std::uint32_t, std::int32_t>& markerMap, TimelineOperations& ops);
    std::uint32_t addWaypoint(std::uint8_t byteValue, std::int16_t value, std::int32_t time, std::uint16_t sectionId,
                              std::uint16_t point, TimelineOperations& ops);
    bool removeWaypoint(std::uint32_t code, TimelineOperations& ops);
    bool moveMarker(std::uint32_t code, std::int32_t time, TimelineOperations& ops);
    std::uint32_t getMarkerAt(std::int32_t time) const;
    std::int32_t getMarkerTime(std::uint32_t code) const;
    std::uint16_t getSectionAt(std::int32_t time) const;
    bool rangeTouchesSection(std::int32_t from, std::int32_t to) const;
    bool getMarkerMoveRange(std::uint32_t code, std::int32_t& lowest, std::int32_t& highest) const;
    void getFreeRangeAround(std::int32_t time, std::int32_t& lowest, std::int32_t& highest) const;
    bool isWaypointValueUsed(std::uint8_t byteValue, std::int16_t value) const;
    // Takes over the markers and sections of another timeline.
    void replaceMarkers(const Timeline& other, TimelineOperations& ops);
    bool getWaypointSection(std::uint16_t sectionId, WaypointSection& section) const;
    std::uint8_t getWaypointByte(std::uint32_t code) const;
    void setWaypointByte(std::uint32_t code, std::uint8_t value);
    std::int16_t getWaypointValue(std::uint32_t code) const;
    void setWaypointValue(std::uint32_t code, std::int16_t value);
    const MarkSet& getMarkers() const { return markers; }
    const std::map<std::uint16_t, WaypointSection>& getWaypointSections() const { return waypointSections; }

    // ---- loop region ----

    void setLoopRegion(std::int32_t a, std::int32_t b, TimelineOperations& ops);
    const AbLoopRegion& getLoopRegion() const { return loopRegion; }

    // ---- rows ----

    // Appends the last row + 1 (0 for none); -1 when that would be 1024 or more.
    std::int32_t appendRow();
    void insertRowBeforeLast(std::uint32_t row);
    void removeRow(std::uint32_t row);
    bool isLastRow(std::uint32_t row) const { return !rows.empty() && rows.back() == row; }
    std::int32_t getLastRow() const { return rows.empty() ? -1 : static_cast<std::int32_t>(rows.back()); }
    const std::vector<std::uint32_t>& getRows() const { return rows; }

    // ---- dynamic-text slots ----

    // The lowest free slot, taken for the owner; 65535 when none is free.
    std::uint16_t allocateTextId(std::uint32_t owner);
    void releaseTextId(std::uint16_t textId);
    std::uint32_t getTextElementOwner(std::uint16_t textId) const;
    bool isTextIdFree(std::uint16_t textId) const { return textId < TextSlots && freeTextIds.test(textId); }

    // ---- stored fields ----

    UserObjectId userObjectId;
    std::uint32_t playbackValue = 0xFFFFFFFFu;
    TimelineProperties properties;
    TimelineOptions options;
    bool timelineFlag = false;
    Look baseLook;

private:
    void checkStoredRows() const;
    static std::uint16_t elementTextId(const TimelineEl& element);
    static void setElementTextId(TimelineEl& element, std::uint16_t textId);
    // Whether the base look holds anything to play (with or without its DALI content).
    bool baseLookHasContent(bool withDali) const;
    // Flags or markers stored off the 10 ms grid move onto it; true when any moved or was dropped.
    bool alignMarks(MarkSet& marks, bool areFlags);
    void setOptionBit(std::uint32_t bit, bool on);
    TimePoint& pointAt(std::int32_t time);
    void erasePointIfEmpty(Sequence::iterator it);
    // The point at `time`, made when there is none, found from `from` (a
    // point of the index) outward.
    Sequence::iterator pointNear(Sequence::iterator from, std::int32_t time);
    // The first point at or after `time`, looked for a few points either way
    // of `from` before the whole index is searched; `from` is a point of the
    // index, or end() when the caller knows none near.
    Sequence::iterator lowerBoundNear(Sequence::iterator from, std::int32_t time);
    Sequence::const_iterator lowerBoundNear(Sequence::const_iterator from, std::int32_t time) const;
    // The point at `time` or end(), looked for as lowerBoundNear does.
    Sequence::iterator findPointNear(Sequence::iterator from, std::int32_t time);
    Sequence::const_iterator findPointNear(Sequence::const_iterator from, std::int32_t time) const;
    // Adds the key of the content end when it moved, and of the new end for edits at time 0.
    void applyContentEndRule(std::int32_t contentEndBefore, bool startAtZero, TimelineOperations& ops) const;
    // The same keys (at most two) written to `keys`; their count.
    int contentEndKeys(std::int32_t contentEndBefore, bool startAtZero, std::uint32_t* keys) const;
    // The most build keys moving one edge of an element gives.
    static constexpr int MaxEdgeKeys = 4;
    // Moves one edge in `sequence` and writes its build keys (at most
    // MaxEdgeKeys, unsorted) to `keys`; their count. A group move gathers
    // them over every element and hands them to its set once, in order.
    // `finger` (a point of the index or end()) is where the old time's point
    // is looked for from; it gets the edge's new point.
    int moveElementTime(bool isStart, std::uint32_t id, std::int32_t oldTime, std::int32_t newTime, std::uint32_t* keys,
                        Sequence::iterator& finger);
    // The edge rules above for the element `id`; with `rows`, whether two
    // elements share a row is answered from there, which holds while no
    // element's rows change. With `finger` (a point of the index or end()),
    // the point of the edge is looked for from there; fitEndTime leaves it
    // at the point of the element's end when it looked that up.
    bool fitStartTime(const TimelineFragment& fragment, std::uint32_t id, std::int32_t& start, std::uint32_t* blocker,
                      TimelineRowMemo* rows, const Sequence::iterator* finger) const;
    bool fitEndTime(const TimelineFragment& fragment, std::uint32_t id, std::int32_t& end, std::uint32_t* blocker,
                    TimelineRowMemo* rows, Sequence::iterator* finger);
    // Where a move of the element to `start` may take it: false when it
    // stays, else `start` gets the start it may take. The blocker as in
    // findBlockingElement; `rows` and `finger` as for the edge rules.
    bool fitMove(const TimelineFragment& fragment, std::uint32_t id, std::int32_t& start, std::uint32_t* blocker,
                 TimelineRowMemo* rows, Sequence::iterator* finger);
    struct MoveRun;
    // One turn of a group move: the last of the chain of blockers (the first
    // request left when the chain is empty) placed where it may go.
    void moveChainsLast(MoveRun& run, MoveResult& result);
    // Follows the chain's last request's blockers that are to move first;
    // whether the last then fits, and where (`start`).
    bool findPlaceForChainsLast(MoveRun& run, std::int32_t& start);
    // Moves the element to a start fitMove gave, appending the build keys
    // (unsorted, maybe repeated) to `keys`; the old start. `finger` as for
    // moveElementTime: it ends at the element's new end.
    std::int32_t placeElement(TimelineFragment& fragment, std::uint32_t id, std::int32_t start,
                              std::vector<std::uint32_t>& keys, Sequence::iterator& finger);
    // An element's end applied past the length stretches the timeline to it
    // (to MaxLength at most); the fits only say where the end may go.
    void holdEnd(std::int32_t end);

    Elements elements{ElementSlotStep, MaxElements, ElementSlotStep};
    std::map<std::uint32_t, QString> elementNames;
    MarkSet flags;
    FreeUserNumbers flagNumbers{MaxFlags};
    std::map<std::uint32_t, UserObjectId> flagIdentities;
    MarkSet markers;
    std::map<std::uint16_t, WaypointSection> waypointSections;
    AbLoopRegion loopRegion;
    std::vector<std::uint32_t> rows;
    Sequence sequence;
    std::map<std::uint16_t, std::uint32_t> textElements;
    std::bitset<TextSlots> freeTextIds;
};

// A time of day in milliseconds from a kind (0 to 6) and an offset in minutes.
std::int32_t nominalTimeOfDay(std::uint8_t kind, std::int32_t offsetMinutes);
