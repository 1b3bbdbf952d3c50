#pragma once

// Inverts the target's On/Off state when the input changes the chosen way
// (turns on, turns off, or either); a target whose state is not On/Off is
// left alone.

#include "interactions/interaction_transform.h"

#include <cstdint>
#include <memory>
#include <optional>

class FlipBoolTransformDefinition;

class FlipBoolTransform : public InteractionTransform
{
public:
    using Definition = FlipBoolTransformDefinition;

    FlipBoolTransform(MakeKey key, std::shared_ptr<const FlipBoolTransformDefinition> definition, std::shared_ptr<InteractionSink> target);

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override;

private:
    std::optional<bool> m_trigger; // empty: any input
};
