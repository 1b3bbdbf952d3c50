#pragma once

// IO modules, their configurations and templates, instances and the type tracker.

#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/interfaces/io_module_paths.h"
#include "model/interfaces/io_m_type_tracker.h"
