#pragma once

// Turns a number into the tag assigned to it (entry n of the lookup).

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <vector>

class TagLookupTransformDefinition;

class TagLookupTransform : public InteractionTransform
{
public:
    using Definition = TagLookupTransformDefinition;

    TagLookupTransform(MakeKey key, std::shared_ptr<const TagLookupTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    std::vector<std::uint32_t> m_lookup;
};
