/*
 * Defines an empty constructor and a defaulted destructor; nothing is loaded here.
 */
#include "models/station_model_library.h"

StationModelLibrary::StationModelLibrary()
{
}

StationModelLibrary::~StationModelLibrary() = default;
