/*
 * Base for objects that carry a configuration header by value and hand themselves to a visitor.
 */
#pragma once

// An object drawn from a configuration header.

#include "model/interfaces/interface_configuration_header.h"

class InterfaceObjectVisitor;

class RenderableInterfaceObject
{
public:
    virtual ~RenderableInterfaceObject() = default;
    virtual void accept(InterfaceObjectVisitor& visitor) const = 0;

    const InterfaceConfigurationHeader& getHeader() const { return m_header; }

protected:
    // Derived classes fill this in; other code can only read it.
    InterfaceConfigurationHeader m_header;
};
