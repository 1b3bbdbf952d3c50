#pragma once

// The names IO-module handlers carry in messages: a template's name by its
// kind and type number, filled with the module's name into a text of two
// arguments ("Handler for action %1 of IO module %2").

#include "archive/object_base.h"
#include "model/interfaces/io_module.h"

#include <QString>

#include <cstdint>

namespace IoM {

// The template's name; empty when the module is gone or has no such template.
QString templateName(const Archive::ConstObjectPtr<IoModule>& module, std::uint32_t kind, std::uint16_t typeNumber);
QString tcaHandlerName(const QString& text, const Archive::ConstObjectPtr<IoModule>& module, std::uint32_t kind,
                       std::uint16_t typeNumber);

} // namespace IoM
