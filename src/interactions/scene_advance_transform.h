#pragma once

// Selects the next (or a random other) scene of the target space each time
// the input turns on: all the space's scenes in the order of their numbers,
// those without the Off scenes, or the definition's own list, fixed when the
// binding is linked.

#include "interactions/interaction_transform.h"
#include "interactions/advance_selection.h"

#include <cstdint>
#include <memory>

class SceneAdvanceTransformDefinition;

class SceneAdvanceTransform : public InteractionTransform
{
public:
    using Definition = SceneAdvanceTransformDefinition;

    SceneAdvanceTransform(MakeKey key, std::shared_ptr<const SceneAdvanceTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

    AdvanceSelection& getSelection() { return m_selection; }

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    AdvanceSelection m_selection;
};
