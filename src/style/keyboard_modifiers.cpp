/*
 * Answers which modifiers are held by calling a replaceable function, or the application when none
 * is set.
 */
#include "style/keyboard_modifiers.h"

#include <QGuiApplication>

namespace {

// Read on the GUI thread only.
KeyboardModifiers::Source& sourceInPlace()
{
    static KeyboardModifiers::Source source;
    return source;
}

} // namespace

KeyboardModifiers::Scope::Scope(Source source) : m_previous(KeyboardModifiers::setSource(std::move(source))) {}

// Nested scopes have to end in the reverse order of their creation, as local variables do, or an
// outer source would be replaced wrongly.
KeyboardModifiers::Scope::~Scope()
{
    KeyboardModifiers::setSource(std::move(m_previous));
}

Qt::KeyboardModifiers KeyboardModifiers::current()
{
    const Source& source = sourceInPlace();
    return source ? source() : QGuiApplication::keyboardModifiers();
}

KeyboardModifiers::Source KeyboardModifiers::setSource(Source source)
{
    Source previous = std::move(sourceInPlace());
    // Assigned at once, as a moved-from std::function has no defined content.
    sourceInPlace() = std::move(source);
    return previous;
}
