#pragma once

// Transform definitions: the stored, editable description of how a binding
// turns its source's value into a value for its sink. One class per kind of
// transform, each with its own type code and static class data (the value
// types it accepts and produces and its texts).
//
// A definition attached to a binding is shared and never changes: an edit
// clones it, changes the clone and attaches the clone.

#include "archive/object_base.h"
#include "model/interfaces/interaction_properties.h"
#include "pellin_core/id_set.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

// The class data of one transform definition class.
struct InteractionTransformMetaData
{
    InteractionValueType inputType;
    InteractionValueType outputType;
    QString (*getName)();
    QString (*getDescription)();
    QString (*getEditPrompt)();
};

// The root of the transform definitions; a family of its own, so a stored
// code only ever creates one of these classes.
class InteractionTransformDefinition
{
public:
    using ArchiveRoot = InteractionTransformDefinition;

    virtual void load(Archive::InStream& in) = 0;
    virtual void save(Archive::OutStream& out) const = 0;
    virtual std::uint32_t getInstanceTag() const = 0;
    virtual ~InteractionTransformDefinition() = default;
    // A new definition of the same class with equal parameters.
    virtual std::shared_ptr<InteractionTransformDefinition> clone() const = 0;

    const InteractionTransformMetaData& getMetaData() const { return *m_metaData; }
    InteractionValueType getInputType() const { return m_metaData->inputType; }
    InteractionValueType getOutputType() const { return m_metaData->outputType; }
    QString getName() const { return m_metaData->getName(); }
    QString getDescription() const { return m_metaData->getDescription(); }
    QString getEditPrompt() const { return m_metaData->getEditPrompt(); }

protected:
    explicit InteractionTransformDefinition(const InteractionTransformMetaData& metaData) : m_metaData(&metaData) {}
    InteractionTransformDefinition(const InteractionTransformDefinition&) = default;
    InteractionTransformDefinition& operator=(const InteractionTransformDefinition&) = default;

private:
    const InteractionTransformMetaData* m_metaData;
};

// The members every transform definition class declares.
#define INTERACTION_TRANSFORM_DEFINITION(Class, code)                                                       \
public:                                                                                                     \
    ARCHIVE_TYPE_CODE(code)                                                                                 \
    static const InteractionTransformMetaData metaData;                                                     \
    static QString getName();                                                                               \
    static QString getDescription();                                                                        \
    static QString getEditPrompt();                                                                         \
    Class() : InteractionTransformDefinition(metaData) {}                                                   \
    void load(Archive::InStream& in) override;                                                              \
    void save(Archive::OutStream& out) const override;                                                      \
    std::shared_ptr<InteractionTransformDefinition> clone() const override                                  \
    {                                                                                                       \
        return std::make_shared<Class>(*this);                                                              \
    }                                                                                                       \
    /* Equal parameters. */                                                                              \
    bool operator==(const Class& other) const;

// An id that names no scene or tag.
inline constexpr std::uint32_t NoInteractionTarget = 0xFFFFFFFFu;

// Inverts the sink's on/off state on the chosen input change.
class FlipBoolTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FlipBoolTransformDefinition, 691)

    enum Trigger : std::uint8_t {
        OnInputOn = 0,
        OnInputOff = 1,
        OnAnyInput = 2,
    };

    Trigger getTrigger() const { return static_cast<Trigger>(m_trigger); }
    void setTrigger(Trigger trigger) { m_trigger = trigger; }

private:
    std::uint8_t m_trigger = OnInputOn;
};

// A level for off and one for on.
class FractionPairTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FractionPairTransformDefinition, 524)

    // A level that leaves the sink's level as it is.
    static constexpr double NoChange = std::numeric_limits<double>::max();

    double getOffLevel() const { return m_offLevel; }
    double getOnLevel() const { return m_onLevel; }
    void setOffLevel(double level) { m_offLevel = level; }
    void setOnLevel(double level) { m_onLevel = level; }

private:
    double m_offLevel = 0.0;
    double m_onLevel = 1.0;
};

// Steps the sink's level by a signed amount on each on-input.
class FractionRaiseLowerTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FractionRaiseLowerTransformDefinition, 530)

    double getStep() const { return m_step; }
    void setStep(double step) { m_step = step; }

private:
    double m_step = 0.0;
};

// On when the level is at or above the threshold, or below it.
class FractionThresholdTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(FractionThresholdTransformDefinition, 525)

    double getThreshold() const { return m_threshold; }
    bool getOnWhenAbove() const { return m_onWhenAbove; }
    void setThreshold(double threshold) { m_threshold = threshold; }
    void setOnWhenAbove(bool onWhenAbove) { m_onWhenAbove = onWhenAbove; }

    // The output for a level: whether (level >= threshold) equals onWhenAbove.
    bool isOnAt(double level) const { return (level >= m_threshold) == m_onWhenAbove; }

private:
    double m_threshold = 0.5;
    bool m_onWhenAbove = true;
};

// Activates the next scene of a list in the sink's space on each on-input.
class SceneAdvanceTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneAdvanceTransformDefinition, 552)

    enum Content : std::uint8_t {
        AllScenes = 0,
        AllScenesExceptOff = 1,
        CustomScenes = 2,
    };
    enum Mode : std::uint8_t {
        Sequential = 0,
        Random = 1,
    };

    const std::vector<std::uint32_t>& getScenes() const { return m_scenes; }
    void setScenes(std::vector<std::uint32_t> scenes) { m_scenes = std::move(scenes); }
    Content getAdvanceContent() const { return static_cast<Content>(m_content); }
    Mode getAdvanceMode() const { return static_cast<Mode>(m_mode); }
    void setAdvanceContent(std::uint8_t content) { m_content = content; }
    void setAdvanceMode(std::uint8_t mode) { m_mode = mode; }

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // Drops the deleted scenes from the list; the rest keep their order.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::vector<std::uint32_t> m_scenes;
    std::uint8_t m_content = AllScenes;
    std::uint8_t m_mode = Sequential;
};

// On when the input scene is the chosen one.
class SceneEqualityTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneEqualityTransformDefinition, 526)

    std::uint32_t getScene() const { return m_scene; }
    void setScene(std::uint32_t scene) { m_scene = scene; }

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // A deleted scene becomes none.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::uint32_t m_scene = NoInteractionTarget;
};

// Number n (from 0) selects entry n of a list of scenes; none marks a number
// without a scene.
class SceneLookupTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneLookupTransformDefinition, 570)

    const std::vector<std::uint32_t>& getScenes() const { return m_scenes; }
    void setScenes(std::vector<std::uint32_t> scenes) { m_scenes = std::move(scenes); }
    // The scene for a number; none past the end.
    std::uint32_t getLookupEntry(std::uint32_t number) const;
    // Grows with none or shrinks.
    void resizeLookup(std::uint32_t count);
    // Ignored past the end.
    void setLookupEntry(std::uint32_t number, std::uint32_t scene);

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // Removes the deleted scenes; later entries answer to numbers one lower each.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::vector<std::uint32_t> m_scenes;
};

// Gives scenes numbers within an inclusive range.
class SceneNumberTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(SceneNumberTransformDefinition, 572)

    using SceneNumbers = std::map<std::uint32_t, std::int32_t>;

    std::int32_t getMinNumber() const { return m_minNumber; }
    std::int32_t getMaxNumber() const { return m_maxNumber; }
    const SceneNumbers& getSceneNumbers() const { return m_sceneNumbers; }

    // The number of a scene, if it has one.
    bool sceneNumberOf(std::uint32_t scene, std::int32_t& number) const;
    // Ignored when the number is outside the range.
    void setSceneNumber(std::uint32_t scene, std::int32_t number);
    void clearSceneNumber(std::uint32_t scene);
    bool isNumberInRange(std::int32_t number) const { return number >= m_minNumber && number <= m_maxNumber; }
    // Ignored when max < min or the range is unchanged; otherwise stores the
    // range and erases the scenes whose number falls outside it.
    void setNumberRange(std::int32_t minNumber, std::int32_t maxNumber);

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // Erases the deleted scenes.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::int32_t m_minNumber = std::numeric_limits<std::int32_t>::min();
    std::int32_t m_maxNumber = std::numeric_limits<std::int32_t>::max();
    SceneNumbers m_sceneNumbers;
};

// A scene for off and one for on; none sends nothing.
class ScenePairTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(ScenePairTransformDefinition, 527)

    std::uint32_t getOffScene() const { return m_offScene; }
    std::uint32_t getOnScene() const { return m_onScene; }
    void setOffScene(std::uint32_t scene) { m_offScene = scene; }
    void setOnScene(std::uint32_t scene) { m_onScene = scene; }

    bool referencesAny(const Pellin::Bitvector& deletedScenes) const;
    // A deleted scene becomes none.
    void removeReferences(const Pellin::Bitvector& deletedScenes);

private:
    std::uint32_t m_offScene = NoInteractionTarget;
    std::uint32_t m_onScene = NoInteractionTarget;
};

// Activates the next tag of a list in the sink's tag set on each on-input.
class TagAdvanceTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagAdvanceTransformDefinition, 551)

    // Any value but AllTags means the custom list.
    enum Content : std::uint8_t {
        AllTags = 0,
        CustomTags = 1,
    };
    enum Mode : std::uint8_t {
        Sequential = 0,
        Random = 1,
    };

    const std::vector<std::uint32_t>& getTags() const { return m_tags; }
    void setTags(std::vector<std::uint32_t> tags) { m_tags = std::move(tags); }
    Content getAdvanceContent() const { return static_cast<Content>(m_content); }
    Mode getAdvanceMode() const { return static_cast<Mode>(m_mode); }
    void setAdvanceContent(std::uint8_t content) { m_content = content; }
    void setAdvanceMode(std::uint8_t mode) { m_mode = mode; }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // Drops the deleted tags from the list; the rest keep their order.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::vector<std::uint32_t> m_tags;
    std::uint8_t m_content = AllTags;
    std::uint8_t m_mode = Sequential;
};

// On when the input tag is the chosen one.
class TagEqualityTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagEqualityTransformDefinition, 528)

    std::uint32_t getTag() const { return m_tag; }
    void setTag(std::uint32_t tag) { m_tag = tag; }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // A deleted tag becomes none.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::uint32_t m_tag = NoInteractionTarget;
};

// A level for each tag.
class TagFractionTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagFractionTransformDefinition, 585)

    using TagLevels = std::map<std::uint32_t, double>;

    const TagLevels& getTagLevels() const { return m_tagLevels; }
    // The level of a tag, if it has one.
    bool tagLevelOf(std::uint32_t tag, double& level) const;
    void setTagLevel(std::uint32_t tag, double level) { m_tagLevels[tag] = level; }
    void clearTagLevel(std::uint32_t tag) { m_tagLevels.erase(tag); }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // Erases the deleted tags.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    TagLevels m_tagLevels;
};

// Number n (from 0) selects entry n of a list of tags.
class TagLookupTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagLookupTransformDefinition, 622)

    const std::vector<std::uint32_t>& getTags() const { return m_tags; }
    void setTags(std::vector<std::uint32_t> tags) { m_tags = std::move(tags); }
    std::uint32_t getLookupEntry(std::uint32_t number) const;
    void resizeLookup(std::uint32_t count);
    void setLookupEntry(std::uint32_t number, std::uint32_t tag);

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // Removes the deleted tags; later entries answer to numbers one lower each.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::vector<std::uint32_t> m_tags;
};

// A tag for off and one for on; none sends nothing.
class TagPairTransformDefinition : public InteractionTransformDefinition
{
    INTERACTION_TRANSFORM_DEFINITION(TagPairTransformDefinition, 529)

    std::uint32_t getOffTag() const { return m_offTag; }
    std::uint32_t getOnTag() const { return m_onTag; }
    void setOffTag(std::uint32_t tag) { m_offTag = tag; }
    void setOnTag(std::uint32_t tag) { m_onTag = tag; }

    bool referencesAny(const Pellin::Bitvector& deletedTags) const;
    // A deleted tag becomes none.
    void removeReferences(const Pellin::Bitvector& deletedTags);

private:
    std::uint32_t m_offTag = NoInteractionTarget;
    std::uint32_t m_onTag = NoInteractionTarget;
};

#undef INTERACTION_TRANSFORM_DEFINITION
