/*
 * Declares a transform that looks up incoming scene ids in a table of numbers held by the object
 * itself.
 */
#pragma once

// Turns a scene into the number assigned to it.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <map>

class SceneNumberTransformDefinition;

class SceneNumberTransform : public InteractionTransform
{
public:
    using Definition = SceneNumberTransformDefinition;

    SceneNumberTransform(MakeKey key, std::shared_ptr<const SceneNumberTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    // Scene id to number, filled in the constructor and only read by transform.
    std::map<std::uint32_t, std::uint32_t> m_numbers;
};
