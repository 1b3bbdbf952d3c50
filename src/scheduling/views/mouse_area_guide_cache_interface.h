#pragma once

// What a schedule view, its mouse handler and its guide geometry need of a
// guide cache: small integer ids handed out lowest first, ownership of the
// guides, and the extent of the area they live in.

#include "pellin_core/id_set.h"

#include <QSize>

#include <cstddef>
#include <memory>

class MouseAreaGuide;

class MouseAreaGuideCacheInterface
{
public:
    virtual ~MouseAreaGuideCacheInterface() = default;

    virtual std::size_t capacity() const = 0;
    virtual void setCapacity(std::size_t capacity) = 0;
    // The new id, the pointer left empty; -1 when refused (no free id, a
    // position beyond the extent, no guide).
    virtual int addGuide(std::unique_ptr<MouseAreaGuide>& guide) = 0;
    virtual std::unique_ptr<MouseAreaGuide> takeGuide(int id) = 0;
    virtual MouseAreaGuide* guide(int id) const = 0;
    virtual Pellin::Bitvector guideIds() const = 0;
    virtual std::size_t count() const = 0;
    // The area's extent: the width for vertical guides, the height for
    // horizontal ones; -1 x -1 before the first.
    virtual const QSize& size() const = 0;
    virtual void setSize(const QSize& size) = 0;
};
