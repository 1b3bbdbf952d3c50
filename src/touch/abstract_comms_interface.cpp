/*
 * Defines the constructor and destructor shared by all controller links.
 */
#include "touch/abstract_comms_interface.h"

namespace Touch {

AbstractCommsInterface::AbstractCommsInterface(QObject* parent)
    : QObject(parent)
{
}

AbstractCommsInterface::~AbstractCommsInterface() = default;

} // namespace Touch
