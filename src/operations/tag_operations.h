#pragma once

// Tags and tag sets: deleting, enabling, reordering, adding and toggling them
// while every reference stays consistent: the objects that carry a tag, the
// touch stations whose welcome pages or skin maps name a set or a tag, the
// scheduled events that activate a tag, the interaction property library,
// the calendar's shown tag sets, the DALI integration settings and the usage
// tracker. Everything runs inside the caller's open edit transaction on the
// current project (database 0); an archive error passes to the caller, which
// rolls the whole transaction back. Missing objects are skipped; references
// are followed one step, so a stored cycle cannot loop.

#include "pellin_core/id_set.h"

#include <cstdint>
#include <memory>
#include <utility>

class Tag;

namespace TarnelOperations {

class OperationMessages;

// A type-of-day set holds one tag per kind of day at most; other sets 20.
std::uint32_t maxTagsInTagSet(std::uint8_t tagSetType);
// The number of tags the set lists; 0 for a missing set.
std::uint32_t tagCount(std::uint32_t tagSetId);
// Whether the set exists and has room for `count` more tags.
bool canAddTags(std::uint32_t tagSetId, std::uint32_t count);
// The capacity checks of the tag-set and tag arrays; they show the capacity
// message themselves when the answer is no.
bool canAddTagSets(OperationMessages& messages, std::uint64_t count);
bool canAddTagObjects(OperationMessages& messages, std::uint64_t count);

// Adds the tag to the tag array with the first free user number of the set,
// appends it to the set's list and registers it with the usage tracker. The
// tag's id, or -1 with nothing changed when the set is missing or full or
// the tag array has no room.
std::uint32_t addTagToTagSet(std::shared_ptr<Tag> tag, std::uint32_t tagSetId);

// Deletes the tag: every object that carries it loses it, its scheduled
// events are deleted, the stations' skin maps forget it, its set no longer
// lists it, its user number goes back to the set's pool.
void deleteTag(std::uint32_t tagId);
// Deletes every scheduled event that activates the tag.
void deleteEventsOfTag(std::uint32_t tagId);
// Deletes the set with all its tags and every reference to it.
void deleteTagSet(std::uint32_t tagSetId);

// Sets the flag; disabling also takes the set's tags out of the stations'
// skin maps (the entries of other sets' tags stay).
void setTagSetEnabled(std::uint32_t tagSetId, bool enabled);

// Moves the tag at `from` before the tag that stood at `to` (`to` equal to
// the count moves it to the end). Its new position and the one after it;
// {-1, -1} and no change for a missing set or a position out of range.
std::pair<int, int> reorderTag(std::uint32_t tagSetId, int from, int to);

// For each object of the array (ids of the set, ascending) that can carry
// tags: removes the tag where it is carried, adds it where it is not, and
// keeps the usage tracker in step.
void toggleTag(std::uint32_t arrayId, const Pellin::Bitvector& objects, std::uint32_t tagId);

} // namespace TarnelOperations
