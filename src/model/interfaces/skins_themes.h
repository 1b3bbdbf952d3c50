#pragma once

// Skins and themes of touch interfaces: skin properties, skins and skin sets, theme images and
// interface themes.

#include "model/interfaces/interface_skin.h"
#include "model/interfaces/interface_theme.h"
#include "model/interfaces/skin_properties.h"
#include "model/interfaces/image_data.h"
