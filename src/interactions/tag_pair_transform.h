#pragma once

// Turns On/Off into one of two tags; an unset tag delivers nothing.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <array>

class TagPairTransformDefinition;

class TagPairTransform : public InteractionTransform
{
public:
    using Definition = TagPairTransformDefinition;

    TagPairTransform(MakeKey key, std::shared_ptr<const TagPairTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    std::array<std::uint32_t, 2> m_ids{}; // off, on
};
