#pragma once

// Touch-interface configurations, their pages, page switchers, controls and fonts.

#include "model/interfaces/interface_configuration.h"
#include "model/interfaces/interface_object_visitor.h"
#include "model/interfaces/interface_font.h"
#include "model/interfaces/interface_page.h"
#include "model/interfaces/interface_page_switcher.h"
