/*
 * Builds a lookup table from definition classes to makers in the constructor, then serves create
 * from it. A call goes from the definition's metadata address to the stored maker, which casts the
 * definition to its own class and constructs the transform around the target. Since create only
 * reads the table, the constructor must have added a kind before it can be made.
 */
#include "interactions/interaction_transform_factory.h"

#include "interactions/flip_bool_transform.h"
#include "interactions/fraction_pair_transform.h"
#include "interactions/fraction_raise_lower_transform.h"
#include "interactions/fraction_threshold_transform.h"
#include "interactions/scene_advance_transform.h"
#include "interactions/scene_equality_transform.h"
#include "interactions/scene_lookup_transform.h"
#include "interactions/scene_number_transform.h"
#include "interactions/scene_pair_transform.h"
#include "interactions/tag_advance_transform.h"
#include "interactions/tag_equality_transform.h"
#include "interactions/tag_fraction_transform.h"
#include "interactions/tag_lookup_transform.h"
#include "interactions/tag_pair_transform.h"
#include "model/interfaces/flip_bool_transform_definition.h"
#include "model/interfaces/fraction_pair_transform_definition.h"
#include "model/interfaces/fraction_raise_lower_transform_definition.h"
#include "model/interfaces/fraction_threshold_transform_definition.h"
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

InteractionTransformFactory::InteractionTransformFactory()
{
    // The order of these calls has no effect, as the map is keyed by address. A definition class
    // left out here gets an empty pointer from create, even if the transform library still offers
    // it to the editor.
    addTransform<FlipBoolTransform>();
    addTransform<FractionPairTransform>();
    addTransform<FractionRaiseLowerTransform>();
    addTransform<FractionThresholdTransform>();
    addTransform<SceneAdvanceTransform>();
    addTransform<SceneEqualityTransform>();
    addTransform<SceneLookupTransform>();
    addTransform<SceneNumberTransform>();
    addTransform<ScenePairTransform>();
    addTransform<TagAdvanceTransform>();
    addTransform<TagEqualityTransform>();
    addTransform<TagFractionTransform>();
    addTransform<TagLookupTransform>();
    addTransform<TagPairTransform>();
}

std::shared_ptr<InteractionTransform> InteractionTransformFactory::create(const DefinitionPtr& definition,
                                                                          const std::shared_ptr<InteractionSink>& target) const
{
    if (!definition)
        return {};
    // The key is the object's address, not its content, so getMetaData has to return a reference
    // to the class's static metaData; an equal copy would find no maker.
    const auto it = m_makers.find(&definition->getMetaData());
    if (it == m_makers.end())
        return {};
    // The maker returns empty if its dynamic cast fails, so a found maker alone does not guarantee
    // a transform.
    return it->second(definition, target);
}
