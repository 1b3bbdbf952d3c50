#include "interactions/interaction_transform_library.h"

InteractionTransformLibrary::InteractionTransformLibrary()
{
}

InteractionTransformLibrary::~InteractionTransformLibrary() = default;
