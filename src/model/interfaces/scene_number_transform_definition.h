#pragma once

// One kind of transform definition: how a binding turns its source's value
// into a value for its sink (see interaction_transform_definition.h).

#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <limits>
#include <map>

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
