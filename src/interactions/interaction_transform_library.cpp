/*
 * Builds the fixed table of transform kinds and adapts a fresh definition to the binding it will
 * serve. The constructor turns each definition class into an entry, and createDefinition uses an
 * entry's factory to make an object the caller owns. prepareDefinition is a separate static step
 * that needs no table: it looks at the binding's two keys and changes the definition in place, so
 * it belongs after creation and once the endpoints are known.
 */
#include "interactions/interaction_transform_library.h"

#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/scene_advance_transform_definition.h"
#include "model/interfaces/scene_equality_transform_definition.h"
#include "model/interfaces/scene_lookup_transform_definition.h"
#include "model/interfaces/scene_number_transform_definition.h"
#include "model/interfaces/scene_pair_transform_definition.h"
#include "model/interfaces/tag_advance_transform_definition.h"
#include "model/interfaces/tag_equality_transform_definition.h"
#include "model/interfaces/tag_fraction_transform_definition.h"
#include "model/interfaces/tag_lookup_transform_definition.h"
#include "model/interfaces/tag_pair_transform_definition.h"

#include <QMetaType>

namespace {

// DALI scene numbers run from 0 to 15.
constexpr std::int32_t DaliSceneCount = 16;

// The value types are copied into the entry, while name and description stay behind the factory
// and are fetched from metaData at each request.
template <class Definition>
InteractionTransformLibrary::Entry makeEntry()
{
    InteractionTransformLibrary::Entry entry;
    entry.inputType = Definition::metaData.inputType;
    entry.outputType = Definition::metaData.outputType;
    entry.factory = std::make_unique<InteractionTransformLibrary::Entry::ConcreteFactory<Definition>>();
    return entry;
}

// Comparing metadata addresses identifies the exact class, which is what makes the static_cast
// valid. A definition of another kind gives null, so callers can try one kind after another.
template <class Definition>
Definition* asKind(InteractionTransformDefinition& definition)
{
    return &definition.getMetaData() == &Definition::metaData ? static_cast<Definition*>(&definition) : nullptr;
}

} // namespace

InteractionTransformLibrary::InteractionTransformLibrary()
{
    qRegisterMetaType<InteractionValueType>("InteractionValueType");
    // Only saves reallocations while the entries are moved in; it sets no limit. The push order
    // below fixes each kind's position, which createDefinition and the list model's rows both use.
    m_entries.reserve(14);
    m_entries.push_back(makeEntry<FlipBoolTransformDefinition>());
    m_entries.push_back(makeEntry<FractionPairTransformDefinition>());
    m_entries.push_back(makeEntry<FractionRaiseLowerTransformDefinition>());
    m_entries.push_back(makeEntry<FractionThresholdTransformDefinition>());
    m_entries.push_back(makeEntry<SceneAdvanceTransformDefinition>());
    m_entries.push_back(makeEntry<SceneEqualityTransformDefinition>());
    m_entries.push_back(makeEntry<SceneLookupTransformDefinition>());
    m_entries.push_back(makeEntry<SceneNumberTransformDefinition>());
    m_entries.push_back(makeEntry<ScenePairTransformDefinition>());
    m_entries.push_back(makeEntry<TagAdvanceTransformDefinition>());
    m_entries.push_back(makeEntry<TagEqualityTransformDefinition>());
    m_entries.push_back(makeEntry<TagFractionTransformDefinition>());
    m_entries.push_back(makeEntry<TagLookupTransformDefinition>());
    m_entries.push_back(makeEntry<TagPairTransformDefinition>());
}

InteractionTransformLibrary::~InteractionTransformLibrary() = default;

std::unique_ptr<InteractionTransformDefinition>
InteractionTransformLibrary::createDefinition(std::size_t position) const
{
    // Unlike entryAt, this checks the range: with 14 entries, position 13 is the last that creates
    // something and 14 gives null.
    if (position >= m_entries.size())
        return nullptr;
    return m_entries[position].factory->create();
}

void InteractionTransformLibrary::prepareDefinition(const InteractionBinding& binding,
                                                    InteractionTransformDefinition& definition)
{
    // Source and sink are tested independently, because each concerns different kinds: lookups
    // depend on what comes in, numbering on what goes out.
    if (binding.getSource().propertyId == InteractionProperties::DaliScene) {
        if (auto* scenes = asKind<SceneLookupTransformDefinition>(definition))
            scenes->resizeLookup(DaliSceneCount);
        else if (auto* tags = asKind<TagLookupTransformDefinition>(definition))
            tags->resizeLookup(DaliSceneCount);
    }
    if (binding.getSink().propertyId == InteractionProperties::DaliScene) {
        // The range takes its first and last number, hence 16 - 1 = 15, whereas resizeLookup above
        // takes the count of 16.
        if (auto* numbers = asKind<SceneNumberTransformDefinition>(definition))
            numbers->setNumberRange(0, DaliSceneCount - 1);
    }
}
