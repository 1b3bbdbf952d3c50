#pragma once

// On while the delivered tag is the definition's tag, off otherwise.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>

class TagEqualityTransformDefinition;

class TagEqualityTransform : public InteractionTransform
{
public:
    using Definition = TagEqualityTransformDefinition;

    TagEqualityTransform(MakeKey key, std::shared_ptr<const TagEqualityTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    std::uint32_t m_id;
};
