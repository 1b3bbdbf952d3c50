#include "interactions/cached_value_interaction_source.h"

// The engine's sources cache tag and scene ids and flags.
template class CachedValueInteractionSource<unsigned int>;
template class CachedValueInteractionSource<bool>;
