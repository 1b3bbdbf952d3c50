#pragma once

// Turns On/Off into one of two scenes; an unset scene delivers nothing.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <array>

class ScenePairTransformDefinition;

class ScenePairTransform : public InteractionTransform
{
public:
    using Definition = ScenePairTransformDefinition;

    ScenePairTransform(MakeKey key, std::shared_ptr<const ScenePairTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    std::array<std::uint32_t, 2> m_ids{}; // off, on
};
