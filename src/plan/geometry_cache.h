#pragma once

// The plan transforms of objects (spaces and what they hold), made on first
// use and dropped when an object's geometry changes.

#include <QTransform>

#include <cstdint>
#include <map>

class GeometryCache
{
public:
    // Null when the object has no cached transform.
    const QTransform* find(std::uint32_t objectId) const;
    void insert(std::uint32_t objectId, const QTransform& transform) { m_transforms[objectId] = transform; }
    void erase(std::uint32_t objectId) { m_transforms.erase(objectId); }
    void clear() { m_transforms.clear(); }
    bool isEmpty() const { return m_transforms.empty(); }

private:
    std::map<std::uint32_t, QTransform> m_transforms;
};
