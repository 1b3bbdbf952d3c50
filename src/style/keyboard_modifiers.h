#pragma once

// The keyboard modifiers held now, read through one place. The offscreen
// platform reports none, so tests put a source of their own in place to
// hold Control while placing or Alt while dropping.

#include <QtCore/qnamespace.h>

#include <functional>

class KeyboardModifiers
{
public:
    using Source = std::function<Qt::KeyboardModifiers()>;

    // Puts the source in place for its lifetime, then restores the one it found.
    class Scope
    {
    public:
        explicit Scope(Source source);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Source m_previous;
    };

    // The source in place, else QGuiApplication::keyboardModifiers (the
    // state as of the input event being handled, kept current during drags).
    static Qt::KeyboardModifiers current();
    // Returns the source it replaces; an empty one restores the application's.
    static Source setSource(Source source);
};
