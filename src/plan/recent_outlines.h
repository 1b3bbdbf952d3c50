#pragma once

// The few fixture outlines made last on this thread, by what they were made
// from: fixtures laid out one after another (a plan loading, a drag's
// previews) take the kept outline, and the copies share its path's data.
// More than one, because a fixture is outlined first in its model's shape and
// then in the one its instance chooses, and a plan mixes models.

#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cstddef>

template <class Key, std::size_t Count = 4>
class RecentOutlines
{
public:
    struct Outline
    {
        Key key{};
        bool made = false;
        QRectF rect;
        QPainterPath path;
    };

    // The outline kept for a key that matches, now the most recent; null
    // when none does. A predicate, so that a hit makes no key.
    template <class Matches>
    const Outline* find(const Matches& matches)
    {
        const auto found = std::find_if(m_outlines.begin(), m_outlines.end(),
                                        [&](const Outline& outline) { return outline.made && matches(outline.key); });
        if (found == m_outlines.end())
            return nullptr;
        std::rotate(m_outlines.begin(), found, found + 1);
        return &m_outlines.front();
    }

    // Kept as the most recent, in place of the least recent.
    void keep(const Key& key, const QRectF& rect, const QPainterPath& path)
    {
        std::rotate(m_outlines.begin(), m_outlines.end() - 1, m_outlines.end());
        m_outlines.front() = Outline{key, true, rect, path};
    }

private:
    std::array<Outline, Count> m_outlines;
};
