/*
 * Declares one pure virtual operation per visitable class, so new behaviour over interface objects
 * goes into a new visitor and leaves those classes unchanged.
 */
#pragma once

// Walks the touch-interface classes: every accept calls the operation of the
// object's own class.

class InterfaceConfiguration;
class InterfacePage;
class InterfacePageSwitcher;
class InterfaceButton;
class InterfaceSlider;
class InterfaceColourPicker;
class InterfaceKeypad;
class InterfaceLabel;
class InterfaceClock;

class InterfaceObjectVisitor
{
public:
    virtual ~InterfaceObjectVisitor() = default;
    // The one operation with a second argument: its caller has to supply a context as well as the
    // object.
    virtual void visitConfiguration(const InterfaceConfiguration& configuration, int context) = 0;
    virtual void visitPage(const InterfacePage& page) = 0;
    virtual void visitButton(const InterfaceButton& button) = 0;
    virtual void visitSlider(const InterfaceSlider& slider) = 0;
    virtual void visitColourPicker(const InterfaceColourPicker& picker) = 0;
    virtual void visitKeypad(const InterfaceKeypad& keypad) = 0;
    virtual void visitLabel(const InterfaceLabel& label) = 0;
    virtual void visitClock(const InterfaceClock& clock) = 0;
    virtual void visitPageSwitcher(const InterfacePageSwitcher& switcher) = 0;
};
