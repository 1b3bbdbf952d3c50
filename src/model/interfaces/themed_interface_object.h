#pragma once

// An object that takes its default look from a theme. Applying a theme sets
// a field to the new theme's value only while the field still holds the old
// theme's value, so the user's own changes survive a change of theme.

#include "model/interfaces/interface_object_visitor.h"

class InterfaceTheme;

class ThemedInterfaceObject
{
public:
    virtual ~ThemedInterfaceObject() = default;
    virtual void accept(InterfaceObjectVisitor& visitor) const = 0;
    virtual void applyTheme(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme);
};
