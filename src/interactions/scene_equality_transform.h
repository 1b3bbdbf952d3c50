/*
 * Declares a transform that holds a single scene id and tests each incoming value against it.
 */
#pragma once

// On while the delivered scene is the definition's scene, off otherwise.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>

class SceneEqualityTransformDefinition;

class SceneEqualityTransform : public InteractionTransform
{
public:
    using Definition = SceneEqualityTransformDefinition;

    SceneEqualityTransform(MakeKey key, std::shared_ptr<const SceneEqualityTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    // Copied from the definition in the constructor and not written again by this class's code.
    std::uint32_t m_id;
};
