#pragma once

// Makes the live transform of a binding from the binding's transform
// definition. Definition classes are told apart by the address of their
// static class data (metaData), so a definition finds its maker without
// type names or casts on the hot path. One factory lives in the binding
// runtime; its makers never change after construction.

#include "interactions/interaction_transform.h"
#include "model/interfaces/interaction_transform_definition.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

class InteractionTransformFactory
{
public:
    using DefinitionPtr = std::shared_ptr<const InteractionTransformDefinition>;
    using Maker =
        std::function<std::shared_ptr<InteractionTransform>(const DefinitionPtr&, const std::shared_ptr<InteractionSink>&)>;

    // Holds a maker for every built-in kind of transform.
    InteractionTransformFactory();
    InteractionTransformFactory(const InteractionTransformFactory&) = delete;
    InteractionTransformFactory& operator=(const InteractionTransformFactory&) = delete;

    // Adds the maker of transform class T (made from a T::Definition and a
    // target sink) under its definition class's data; a second maker for
    // the same definition class is dropped.
    template <class T>
    void addTransform()
    {
        using Definition = typename T::Definition;
        m_makers.try_emplace(&Definition::metaData,
                             [](const DefinitionPtr& definition,
                                const std::shared_ptr<InteractionSink>& target) -> std::shared_ptr<InteractionTransform> {
                                 auto typed = std::dynamic_pointer_cast<const Definition>(definition);
                                 if (!typed)
                                     return {};
                                 return std::make_shared<T>(InteractionTransform::MakeKey(), std::move(typed), target);
                             });
    }

    // The transform for the definition, delivering to the target; empty for
    // no definition or a kind without a maker.
    std::shared_ptr<InteractionTransform> create(const DefinitionPtr& definition,
                                                 const std::shared_ptr<InteractionSink>& target) const;

    bool hasMaker(const InteractionTransformMetaData* metaData) const { return m_makers.count(metaData) != 0; }
    std::size_t getMakerCount() const { return m_makers.size(); }

private:
    std::map<const InteractionTransformMetaData*, Maker> m_makers;
};
