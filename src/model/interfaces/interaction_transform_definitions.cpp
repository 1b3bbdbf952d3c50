/*
 * Implements the transform definitions: their class data, their stream form, their equality and,
 * for those that hold scene or tag ids, the handling of deleted ids. Each save writes its fields
 * in exactly the order in which load reads them, so the two must change together. Ids and id maps
 * pass through shared helpers. When scenes or tags are deleted, referencesAny reports whether a
 * definition is affected and removeReferences adapts it: sequences and maps drop the entry, while
 * lookups, pairs and single targets keep the place and mark it with NoInteractionTarget.
 */
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"

#include "archive/stream.h"

#include <algorithm>

namespace {

using T = InteractionValueType;

// A list of ids as a vector section: tag 6, uint32 count, the ids.
void writeIds(Archive::OutStream& out, const std::vector<std::uint32_t>& ids)
{
    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(ids.size());
    for (std::uint32_t id : ids)
        out << id;
    out.endTag(Archive::TagVector);
}

// Replaces the whole list instead of appending to it. The ids are collected in a local vector and
// moved over after the end tag, so an exception on the way leaves the caller's list as it was.
void readIds(Archive::InStream& in, std::vector<std::uint32_t>& ids)
{
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(sizeof(quint32));
    std::vector<std::uint32_t> read;
    read.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        in >> id;
        read.push_back(id);
    }
    in.endTag(Archive::TagVector);
    ids = std::move(read);
}

// A map section: tag 8, uint32 count, per entry the key and the value.
template <class Value>
void writeIdMap(Archive::OutStream& out, const std::map<std::uint32_t, Value>& map)
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(map.size());
    for (const auto& [id, value] : map)
        out << id << value;
    out.endTag(Archive::TagMap);
}

// Like readIds, fills a local map first and replaces the caller's map only after the section has
// been read to its end.
template <class Value>
void readIdMap(Archive::InStream& in, std::map<std::uint32_t, Value>& map)
{
    in.beginTag(Archive::TagMap);
    // The size of an entry is summed from its parts because the stream holds key and value back to
    // back. With a double as the value that is 4 + 8 = 12 bytes, whereas a struct of the two would
    // usually be padded to 16.
    const quint32 count = in.readCount(sizeof(quint32) + sizeof(Value));
    std::map<std::uint32_t, Value> read;
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        Value value{};
        in >> id >> value;
        // If a key occurs twice in the stream, the later value wins.
        read[id] = value;
    }
    in.endTag(Archive::TagMap);
    map = std::move(read);
}

// Callers pass ids unchecked, including NoInteractionTarget from unassigned places, so the test
// used here has to cope with an index far beyond the end of the bit vector.
bool isDeleted(const Pellin::Bitvector& deleted, std::uint32_t id)
{
    return Pellin::safeBitvectorTest(deleted, id);
}

bool anyDeleted(const std::vector<std::uint32_t>& ids, const Pellin::Bitvector& deleted)
{
    return std::any_of(ids.begin(), ids.end(), [&](std::uint32_t id) { return isDeleted(deleted, id); });
}

// Later ids move up: {4, 7, 9} with 7 deleted becomes {4, 9}. This suits the advance lists, where
// only the sequence counts; a lookup must use unassignDeleted.
void eraseDeleted(std::vector<std::uint32_t>& ids, const Pellin::Bitvector& deleted)
{
    std::erase_if(ids, [&](std::uint32_t id) { return isDeleted(deleted, id); });
}

// The place itself remains, so a pair or a single target stays a complete definition with nothing
// assigned there.
void clearIfDeleted(std::uint32_t& id, const Pellin::Bitvector& deleted)
{
    if (isDeleted(deleted, id))
        id = NoInteractionTarget;
}

// A lookup's position is its number (a DALI scene number, a number from a
// controller): a deleted entry becomes unassigned so that the later entries
// keep their numbers.
void unassignDeleted(std::vector<std::uint32_t>& ids, const Pellin::Bitvector& deleted)
{
    // With 7 deleted, {4, 7, 9} becomes {4, NoInteractionTarget, 9}, and 9 is still found under
    // number 2.
    for (std::uint32_t& id : ids)
        clearIfDeleted(id, deleted);
}

// Only the keys are ids; the values are numbers or levels and are not tested.
template <class Value>
bool anyDeleted(const std::map<std::uint32_t, Value>& map, const Pellin::Bitvector& deleted)
{
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return isDeleted(deleted, entry.first); });
}

template <class Value>
void eraseDeleted(std::map<std::uint32_t, Value>& map, const Pellin::Bitvector& deleted)
{
    std::erase_if(map, [&](const auto& entry) { return isDeleted(deleted, entry.first); });
}

// A number past the end gives the same answer as an unassigned entry, so a caller cannot tell the
// two apart from the result.
std::uint32_t entryAt(const std::vector<std::uint32_t>& ids, std::uint32_t number)
{
    return number < ids.size() ? ids[number] : NoInteractionTarget;
}

// Does not grow the list: a number past the end is ignored, so the lookup must be resized before
// its new entries are set.
void setEntryAt(std::vector<std::uint32_t>& ids, std::uint32_t number, std::uint32_t id)
{
    if (number < ids.size())
        ids[number] = id;
}

} // namespace

// ---- class data ----

#define TRANSFORM_TEXTS(Class, name, description, prompt)                                                   \
    QString Class::getName() { return Interactions::tr(name); }                                             \
    QString Class::getDescription() { return Interactions::tr(description); }                               \
    QString Class::getEditPrompt() { return Interactions::tr(prompt); }                                     \
    constinit const InteractionTransformMetaData Class::metaData

// The macro ends with the head of the metaData definition, and the braces after each use supply
// its initialiser: input type, output type, then the three text functions. Function pointers are
// stored instead of texts, which allows constant initialisation. constinit enforces this, so a
// definition constructed during start-up already finds its class data in place. The unqualified
// names resolve to the class's own functions because the initialiser of a static member is in
// class scope.
TRANSFORM_TEXTS(FlipBoolTransformDefinition, "Flip", "Flip the output", "Edit the Flip properties"){
    T::OnOff, T::OnOff, &getName, &getDescription, &getEditPrompt};
// The short names are not unique. "Toggle" stands for three classes, "Advance" and "Mapping" for
// two each, and only the output type separates them, so a name cannot serve as a key.
TRANSFORM_TEXTS(FractionPairTransformDefinition, "Toggle", "Toggle between two values", "Edit the Toggle properties"){
    T::OnOff, T::Level, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(FractionRaiseLowerTransformDefinition, "Raise/Lower", "Raise or lower the current level",
                "Edit the Raise/Lower properties"){T::OnOff, T::Level, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(FractionThresholdTransformDefinition, "Threshold", "Test if the level has crossed a threshold",
                "Edit the Threshold properties"){T::Level, T::OnOff, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(SceneAdvanceTransformDefinition, "Advance", "Advance to the next scene",
                "Edit the Advance properties"){T::OnOff, T::Scene, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(SceneEqualityTransformDefinition, "Scene match", "Test if the scene is a match",
                "Edit the Scene match properties"){T::Scene, T::OnOff, &getName, &getDescription, &getEditPrompt};
// The lookup goes from number to scene by position; the Number transform below goes the other way,
// from scene to number, through a map.
TRANSFORM_TEXTS(SceneLookupTransformDefinition, "Mapping", "Associate numbers with project scenes",
                "Edit scene mapping"){T::Number, T::Scene, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(SceneNumberTransformDefinition, "Number", "Assign a number to a scene",
                "Edit the Number properties"){T::Scene, T::Number, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(ScenePairTransformDefinition, "Toggle", "Toggle between two scenes", "Edit the Toggle properties"){
    T::OnOff, T::Scene, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(TagAdvanceTransformDefinition, "Advance", "Advance to the next tag", "Edit the Advance properties"){
    T::OnOff, T::Tag, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(TagEqualityTransformDefinition, "Matches", "Test if the tag is a match",
                "Edit the Matches properties"){T::Tag, T::OnOff, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(TagFractionTransformDefinition, "Level", "Get a level for a tag", "Edit the Level properties"){
    T::Tag, T::Level, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(TagLookupTransformDefinition, "Mapping", "Associate numbers with project tags", "Edit tag mapping"){
    T::Number, T::Tag, &getName, &getDescription, &getEditPrompt};
TRANSFORM_TEXTS(TagPairTransformDefinition, "Toggle", "Toggle between two tags", "Edit the Toggle properties"){
    T::OnOff, T::Tag, &getName, &getDescription, &getEditPrompt};

#undef TRANSFORM_TEXTS

// ---- FlipBoolTransformDefinition ----

void FlipBoolTransformDefinition::load(Archive::InStream& in)
{
    in >> m_trigger;
}

void FlipBoolTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_trigger;
}

bool FlipBoolTransformDefinition::operator==(const FlipBoolTransformDefinition& other) const
{
    return m_trigger == other.m_trigger;
}

// ---- FractionPairTransformDefinition ----

void FractionPairTransformDefinition::load(Archive::InStream& in)
{
    in >> m_offLevel >> m_onLevel;
}

// Off comes before on, as in load. No field names are written here, so changing the order on one
// side only would exchange the two values on reading.
void FractionPairTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_offLevel << m_onLevel;
}

// Levels are compared exactly, without a tolerance, so values that differ only by rounding count
// as different.
bool FractionPairTransformDefinition::operator==(const FractionPairTransformDefinition& other) const
{
    return m_offLevel == other.m_offLevel && m_onLevel == other.m_onLevel;
}

// ---- FractionRaiseLowerTransformDefinition ----

void FractionRaiseLowerTransformDefinition::load(Archive::InStream& in)
{
    in >> m_step;
}

void FractionRaiseLowerTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_step;
}

bool FractionRaiseLowerTransformDefinition::operator==(const FractionRaiseLowerTransformDefinition& other) const
{
    return m_step == other.m_step;
}

// ---- FractionThresholdTransformDefinition ----

void FractionThresholdTransformDefinition::load(Archive::InStream& in)
{
    in >> m_threshold >> m_onWhenAbove;
}

// The threshold goes first and the direction flag second, matching load.
void FractionThresholdTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_threshold << m_onWhenAbove;
}

bool FractionThresholdTransformDefinition::operator==(const FractionThresholdTransformDefinition& other) const
{
    return m_threshold == other.m_threshold && m_onWhenAbove == other.m_onWhenAbove;
}

// ---- SceneAdvanceTransformDefinition ----

void SceneAdvanceTransformDefinition::load(Archive::InStream& in)
{
    readIds(in, m_scenes);
    in >> m_content >> m_mode;
}

// The id list forms a section of its own ahead of the two plain fields, and load takes them in the
// same order.
void SceneAdvanceTransformDefinition::save(Archive::OutStream& out) const
{
    writeIds(out, m_scenes);
    out << m_content << m_mode;
}

// The order of the scenes counts: {1, 2} and {2, 1} advance differently and are not equal.
bool SceneAdvanceTransformDefinition::operator==(const SceneAdvanceTransformDefinition& other) const
{
    return m_scenes == other.m_scenes && m_content == other.m_content && m_mode == other.m_mode;
}

// Changes nothing, so a definition shared with a binding can be tested as it is, and a clone is
// needed only when this returns true.
bool SceneAdvanceTransformDefinition::referencesAny(const Pellin::Bitvector& deletedScenes) const
{
    return anyDeleted(m_scenes, deletedScenes);
}

// The remaining scenes close up and keep their sequence. The list may end up empty.
void SceneAdvanceTransformDefinition::removeReferences(const Pellin::Bitvector& deletedScenes)
{
    eraseDeleted(m_scenes, deletedScenes);
}

// ---- SceneEqualityTransformDefinition ----

void SceneEqualityTransformDefinition::load(Archive::InStream& in)
{
    in >> m_scene;
}

void SceneEqualityTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_scene;
}

bool SceneEqualityTransformDefinition::operator==(const SceneEqualityTransformDefinition& other) const
{
    return m_scene == other.m_scene;
}

// An unassigned scene also goes through the test, as NoInteractionTarget.
bool SceneEqualityTransformDefinition::referencesAny(const Pellin::Bitvector& deletedScenes) const
{
    return isDeleted(deletedScenes, m_scene);
}

// The definition survives without a scene; its scene is then NoInteractionTarget.
void SceneEqualityTransformDefinition::removeReferences(const Pellin::Bitvector& deletedScenes)
{
    clearIfDeleted(m_scene, deletedScenes);
}

// ---- SceneLookupTransformDefinition ----

void SceneLookupTransformDefinition::load(Archive::InStream& in)
{
    readIds(in, m_scenes);
}

void SceneLookupTransformDefinition::save(Archive::OutStream& out) const
{
    writeIds(out, m_scenes);
}

// Length and unassigned entries count too, so {5} differs from {5, NoInteractionTarget}.
bool SceneLookupTransformDefinition::operator==(const SceneLookupTransformDefinition& other) const
{
    return m_scenes == other.m_scenes;
}

// Numbers count from 0, being positions in the list.
std::uint32_t SceneLookupTransformDefinition::getLookupEntry(std::uint32_t number) const
{
    return entryAt(m_scenes, number);
}

// New entries must be filled explicitly, since a plain resize would put in 0, which is not the
// unassigned mark. Shrinking discards entries for good: {5, 6, 7} cut to 2 and grown back to 3
// gives {5, 6, NoInteractionTarget}.
void SceneLookupTransformDefinition::resizeLookup(std::uint32_t count)
{
    m_scenes.resize(count, NoInteractionTarget);
}

void SceneLookupTransformDefinition::setLookupEntry(std::uint32_t number, std::uint32_t scene)
{
    setEntryAt(m_scenes, number, scene);
}

bool SceneLookupTransformDefinition::referencesAny(const Pellin::Bitvector& deletedScenes) const
{
    return anyDeleted(m_scenes, deletedScenes);
}

// The number of entries stays the same, so no resize is needed afterwards.
void SceneLookupTransformDefinition::removeReferences(const Pellin::Bitvector& deletedScenes)
{
    unassignDeleted(m_scenes, deletedScenes);
}

// ---- SceneNumberTransformDefinition ----

void SceneNumberTransformDefinition::load(Archive::InStream& in)
{
    in >> m_minNumber >> m_maxNumber;
    readIdMap(in, m_sceneNumbers);
}

// The two limits come before the map, matching load.
void SceneNumberTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_minNumber << m_maxNumber;
    writeIdMap(out, m_sceneNumbers);
}

// The range is part of the parameters, so two definitions with equal scene numbers but different
// limits are not equal.
bool SceneNumberTransformDefinition::operator==(const SceneNumberTransformDefinition& other) const
{
    return m_minNumber == other.m_minNumber && m_maxNumber == other.m_maxNumber
           && m_sceneNumbers == other.m_sceneNumbers;
}

// When the scene has no number, the result is false and number keeps what the caller had in it, so
// the return value must be checked first.
bool SceneNumberTransformDefinition::sceneNumberOf(std::uint32_t scene, std::int32_t& number) const
{
    const auto it = m_sceneNumbers.find(scene);
    if (it == m_sceneNumbers.end())
        return false;
    number = it->second;
    return true;
}

// A number that isNumberInRange rejects is dropped without notice, and a number the scene already
// had stays. To assign numbers from a new range, call setNumberRange first. Several scenes may
// share one number, as nothing here checks for that.
void SceneNumberTransformDefinition::setSceneNumber(std::uint32_t scene, std::int32_t number)
{
    if (isNumberInRange(number))
        m_sceneNumbers[scene] = number;
}

// Clearing a scene that has no number does nothing.
void SceneNumberTransformDefinition::clearSceneNumber(std::uint32_t scene)
{
    m_sceneNumbers.erase(scene);
}

void SceneNumberTransformDefinition::setNumberRange(std::int32_t minNumber, std::int32_t maxNumber)
{
    // A reversed range is ignored and the old one kept; a range of a single number, with both
    // limits equal, is accepted.
    if (maxNumber < minNumber || (minNumber == m_minNumber && maxNumber == m_maxNumber))
        return;
    // The new limits must be stored before the purge, because isNumberInRange receives only the
    // number and judges it by the object's own limits.
    m_minNumber = minNumber;
    m_maxNumber = maxNumber;
    // Numbers outside the new range are removed, not moved to the nearest limit. When 0 to 15 is
    // narrowed to 0 to 9, a scene with number 12 loses its entry, and widening the range again
    // does not bring it back.
    std::erase_if(m_sceneNumbers, [this](const auto& entry) { return !isNumberInRange(entry.second); });
}

bool SceneNumberTransformDefinition::referencesAny(const Pellin::Bitvector& deletedScenes) const
{
    return anyDeleted(m_sceneNumbers, deletedScenes);
}

// The whole entry goes, but the other scenes keep their numbers, since these are stored per scene
// and do not depend on position.
void SceneNumberTransformDefinition::removeReferences(const Pellin::Bitvector& deletedScenes)
{
    eraseDeleted(m_sceneNumbers, deletedScenes);
}

// ---- ScenePairTransformDefinition ----

void ScenePairTransformDefinition::load(Archive::InStream& in)
{
    in >> m_offScene >> m_onScene;
}

void ScenePairTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_offScene << m_onScene;
}

bool ScenePairTransformDefinition::operator==(const ScenePairTransformDefinition& other) const
{
    return m_offScene == other.m_offScene && m_onScene == other.m_onScene;
}

// One deleted side is enough.
bool ScenePairTransformDefinition::referencesAny(const Pellin::Bitvector& deletedScenes) const
{
    return isDeleted(deletedScenes, m_offScene) || isDeleted(deletedScenes, m_onScene);
}

// The sides are treated separately: if only the off scene is deleted, the on scene stays assigned.
// If both name the same deleted scene, both are cleared.
void ScenePairTransformDefinition::removeReferences(const Pellin::Bitvector& deletedScenes)
{
    clearIfDeleted(m_offScene, deletedScenes);
    clearIfDeleted(m_onScene, deletedScenes);
}

// ---- TagAdvanceTransformDefinition ----

void TagAdvanceTransformDefinition::load(Archive::InStream& in)
{
    readIds(in, m_tags);
    in >> m_content >> m_mode;
}

// The same layout as for the scene advance: list section, content, mode.
void TagAdvanceTransformDefinition::save(Archive::OutStream& out) const
{
    writeIds(out, m_tags);
    out << m_content << m_mode;
}

bool TagAdvanceTransformDefinition::operator==(const TagAdvanceTransformDefinition& other) const
{
    return m_tags == other.m_tags && m_content == other.m_content && m_mode == other.m_mode;
}

bool TagAdvanceTransformDefinition::referencesAny(const Pellin::Bitvector& deletedTags) const
{
    return anyDeleted(m_tags, deletedTags);
}

// Erases instead of unassigning, so the advance sequence is left without gaps.
void TagAdvanceTransformDefinition::removeReferences(const Pellin::Bitvector& deletedTags)
{
    eraseDeleted(m_tags, deletedTags);
}

// ---- TagEqualityTransformDefinition ----

void TagEqualityTransformDefinition::load(Archive::InStream& in)
{
    in >> m_tag;
}

void TagEqualityTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_tag;
}

bool TagEqualityTransformDefinition::operator==(const TagEqualityTransformDefinition& other) const
{
    return m_tag == other.m_tag;
}

bool TagEqualityTransformDefinition::referencesAny(const Pellin::Bitvector& deletedTags) const
{
    return isDeleted(deletedTags, m_tag);
}

// Only the reference is cleared; the definition remains and can be given another tag.
void TagEqualityTransformDefinition::removeReferences(const Pellin::Bitvector& deletedTags)
{
    clearIfDeleted(m_tag, deletedTags);
}

// ---- TagFractionTransformDefinition ----

void TagFractionTransformDefinition::load(Archive::InStream& in)
{
    readIdMap(in, m_tagLevels);
}

void TagFractionTransformDefinition::save(Archive::OutStream& out) const
{
    writeIdMap(out, m_tagLevels);
}

// Equal needs the same tags with exactly the same levels; a tag without a level differs from a tag
// with level 0.
bool TagFractionTransformDefinition::operator==(const TagFractionTransformDefinition& other) const
{
    return m_tagLevels == other.m_tagLevels;
}

// The return value separates a tag without an entry from one whose level is 0. On false, level is
// left untouched.
bool TagFractionTransformDefinition::tagLevelOf(std::uint32_t tag, double& level) const
{
    const auto it = m_tagLevels.find(tag);
    if (it == m_tagLevels.end())
        return false;
    level = it->second;
    return true;
}

bool TagFractionTransformDefinition::referencesAny(const Pellin::Bitvector& deletedTags) const
{
    return anyDeleted(m_tagLevels, deletedTags);
}

// Deleted tags lose their level entry, so tagLevelOf returns false for them afterwards.
void TagFractionTransformDefinition::removeReferences(const Pellin::Bitvector& deletedTags)
{
    eraseDeleted(m_tagLevels, deletedTags);
}

// ---- TagLookupTransformDefinition ----

void TagLookupTransformDefinition::load(Archive::InStream& in)
{
    readIds(in, m_tags);
}

void TagLookupTransformDefinition::save(Archive::OutStream& out) const
{
    writeIds(out, m_tags);
}

bool TagLookupTransformDefinition::operator==(const TagLookupTransformDefinition& other) const
{
    return m_tags == other.m_tags;
}

// Gives NoInteractionTarget both for an unassigned number and for one past the end.
std::uint32_t TagLookupTransformDefinition::getLookupEntry(std::uint32_t number) const
{
    return entryAt(m_tags, number);
}

// Entries below count keep their tags, and added ones start unassigned.
void TagLookupTransformDefinition::resizeLookup(std::uint32_t count)
{
    m_tags.resize(count, NoInteractionTarget);
}

// Ignored for a number past the end; passing NoInteractionTarget as the tag unassigns the entry.
void TagLookupTransformDefinition::setLookupEntry(std::uint32_t number, std::uint32_t tag)
{
    setEntryAt(m_tags, number, tag);
}

bool TagLookupTransformDefinition::referencesAny(const Pellin::Bitvector& deletedTags) const
{
    return anyDeleted(m_tags, deletedTags);
}

// Positions are the numbers being mapped, so deleted tags are blanked in place and the later tags
// keep their numbers.
void TagLookupTransformDefinition::removeReferences(const Pellin::Bitvector& deletedTags)
{
    unassignDeleted(m_tags, deletedTags);
}

// ---- TagPairTransformDefinition ----

void TagPairTransformDefinition::load(Archive::InStream& in)
{
    in >> m_offTag >> m_onTag;
}

// The off tag goes first, as load expects.
void TagPairTransformDefinition::save(Archive::OutStream& out) const
{
    out << m_offTag << m_onTag;
}

bool TagPairTransformDefinition::operator==(const TagPairTransformDefinition& other) const
{
    return m_offTag == other.m_offTag && m_onTag == other.m_onTag;
}

bool TagPairTransformDefinition::referencesAny(const Pellin::Bitvector& deletedTags) const
{
    return isDeleted(deletedTags, m_offTag) || isDeleted(deletedTags, m_onTag);
}

// Each side is cleared on its own, so a pair can be left with one tag assigned.
void TagPairTransformDefinition::removeReferences(const Pellin::Bitvector& deletedTags)
{
    clearIfDeleted(m_offTag, deletedTags);
    clearIfDeleted(m_onTag, deletedTags);
}
