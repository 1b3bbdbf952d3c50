#include "interactions/interaction_transform_factory.h"

InteractionTransformFactory::InteractionTransformFactory()
{
}

std::shared_ptr<InteractionTransform> InteractionTransformFactory::create(const DefinitionPtr& definition,
                                                                          const std::shared_ptr<InteractionSink>& target) const
{
    if (!definition)
        return {};
    const auto it = m_makers.find(&definition->getMetaData());
    if (it == m_makers.end())
        return {};
    return it->second(definition, target);
}
