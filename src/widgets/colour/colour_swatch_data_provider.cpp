/*
 * Defines the provider interface's virtual destructor out of line, once.
 */
#include "widgets/colour/colour_swatch_data_provider.h"

ColourSwatchDataProvider::~ColourSwatchDataProvider() = default;
