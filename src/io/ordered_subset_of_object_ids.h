#pragma once

// A list of candidate object ids and the ordered subset of them a user picks
// and reorders (the custom scene sequence of a scene-advance transform, for
// instance), telling its views what changed.

#include <QObject>

#include <cstdint>
#include <vector>

class OrderedSubsetOfObjectIds : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Copies both lists (the subset as given), then emits reset().
    void setIds(const std::vector<std::uint32_t>& candidates, const std::vector<std::uint32_t>& subset);
    void clear();
    // true appends a candidate not yet in the subset; false removes the id.
    // subsetChanged() only when the subset changed.
    void setInSubset(std::uint32_t id, bool inSubset);
    bool contains(std::uint32_t id) const;
    // The id's position in the subset, -1 when absent.
    int indexOf(std::uint32_t id) const;
    // Moves an id of the subset to the position, counted before it is taken
    // out (a position past the end moves it to the end), then emits
    // subsetOrderChanged(); an id not in the subset changes nothing.
    void move(std::uint32_t id, int position);

    const std::vector<std::uint32_t>& candidates() const { return m_candidates; }
    const std::vector<std::uint32_t>& subset() const { return m_subset; }

signals:
    void reset();
    void subsetChanged();
    void subsetOrderChanged();

private:
    std::vector<std::uint32_t> m_candidates;
    std::vector<std::uint32_t> m_subset;
};
