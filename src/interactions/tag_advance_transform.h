#pragma once

// Selects the next (or a random other) tag of the target tag set each time
// the input turns on: all the set's tags in its own order, or the
// definition's own list, fixed when the binding is linked.

#include "interactions/interaction_transform.h"
#include "interactions/advance_selection.h"

#include <cstdint>
#include <memory>

class TagAdvanceTransformDefinition;

class TagAdvanceTransform : public InteractionTransform
{
public:
    using Definition = TagAdvanceTransformDefinition;

    TagAdvanceTransform(MakeKey key, std::shared_ptr<const TagAdvanceTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

    AdvanceSelection& getSelection() { return m_selection; }

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    AdvanceSelection m_selection;
};
