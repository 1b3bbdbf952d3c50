/*
 * Declares a transform that looks up incoming tag ids in its own table of levels.
 */
#pragma once

// Turns a tag into the level assigned to it.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <map>

class TagFractionTransformDefinition;

class TagFractionTransform : public InteractionTransform
{
public:
    using Definition = TagFractionTransformDefinition;

    TagFractionTransform(MakeKey key, std::shared_ptr<const TagFractionTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    // Tag id to level, copied from the definition at construction; transform only reads it.
    std::map<std::uint32_t, double> m_levels;
};
