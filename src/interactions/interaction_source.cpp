/*
 * Holds the virtual destructor through which sources are deleted polymorphically.
 */
#include "interactions/interaction_source.h"

InteractionSource::~InteractionSource() = default;
