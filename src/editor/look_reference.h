#pragma once

// Read access to a look that keeps the look's owner (a scene, a timeline, a
// test's copy) alive for as long as the reference exists.

#include <memory>

class Look;

class LookReference
{
public:
    LookReference() = default;
    LookReference(std::shared_ptr<const void> owner, const Look* look) : m_owner(std::move(owner)), m_look(look) {}

    // Null for an empty reference.
    const Look* get() const { return m_look; }
    explicit operator bool() const { return m_look != nullptr; }

private:
    std::shared_ptr<const void> m_owner;
    const Look* m_look = nullptr;
};
