#pragma once

// The transforms a binding can put between its source and its sink, as the
// binding editor offers them: one entry per kind in a fixed order, with the
// value types it takes and gives, its name and description, and a factory of
// new definitions with the kind's defaults. Made once at start-up and never
// changed; it also registers InteractionValueType as a Qt metatype so that
// value types travel in model data. GUI thread only.

#include "model/interfaces/interaction_value_type.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class InteractionBinding;
class InteractionTransformDefinition;

class InteractionTransformLibrary
{
public:
    struct Entry
    {
        class FactoryInterface
        {
        public:
            virtual ~FactoryInterface() = default;
            virtual QString getName() const = 0;
            virtual QString getDescription() const = 0;
            // A new definition with the kind's defaults.
            virtual std::unique_ptr<InteractionTransformDefinition> create() const = 0;
        };

        template <class Definition>
        class ConcreteFactory : public FactoryInterface
        {
        public:
            QString getName() const override { return Definition::metaData.getName(); }
            QString getDescription() const override { return Definition::metaData.getDescription(); }
            std::unique_ptr<InteractionTransformDefinition> create() const override
            {
                return std::make_unique<Definition>();
            }
        };

        InteractionValueType inputType = InteractionValueType::Unknown;
        InteractionValueType outputType = InteractionValueType::Unknown;
        std::unique_ptr<FactoryInterface> factory;
    };

    InteractionTransformLibrary();
    ~InteractionTransformLibrary();
    InteractionTransformLibrary(const InteractionTransformLibrary&) = delete;
    InteractionTransformLibrary& operator=(const InteractionTransformLibrary&) = delete;

    std::size_t size() const { return m_entries.size(); }
    // The entry at a position below size().
    const Entry& entryAt(std::size_t position) const { return m_entries[position]; }

    // A new definition of the entry's kind; null for a position past the end.
    std::unique_ptr<InteractionTransformDefinition> createDefinition(std::size_t position) const;

    // Fits a newly chosen definition to the binding's endpoints (only the
    // kinds of its keys are read): a scene or tag mapping read from a DALI
    // Scene source gets one entry per DALI scene number (0 to 15), and a scene
    // numbering that drives a DALI Scene sink is limited to those numbers.
    // Any other definition is left as it is.
    static void prepareDefinition(const InteractionBinding& binding, InteractionTransformDefinition& definition);

private:
    std::vector<Entry> m_entries;
};
