#pragma once

// Property values by name, as IO modules, instances and bindings hold them, and the map section they are
// stored as.

#include <QString>
#include <QVariant>

#include <map>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

// Property values by property name, as modules, instances and bindings hold them.
using IoMPropertyValues = std::map<QString, QVariant>;

namespace IoModuleStreams {

// Map section: tag 8, uint32 count, per entry in name order the name and the value.
void writePropertyValues(Archive::OutStream& out, const IoMPropertyValues& values);
void readPropertyValues(Archive::InStream& in, IoMPropertyValues& values);

} // namespace IoModuleStreams
