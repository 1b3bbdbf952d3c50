/*
 * Keeps two vectors of the same pairs, one sorted by object id and one by number, so that a lookup
 * from either side is a binary search. insert() and erase() change both together, and the other
 * methods count on that: a pair found in one vector has its twin in the other. next() and
 * previous() are step() with a direction, which crosses from the object order to the number order.
 */
#include "appengine/usage_tracker/user_number_index.h"

#include <algorithm>

namespace UsageRecords {

namespace {

constexpr std::uint32_t None = 0xFFFFFFFFu;

bool lessByObject(const UserNumberIndex::Entry& entry, std::uint32_t objectId)
{
    return entry.objectId < objectId;
}

bool lessByNumber(const UserNumberIndex::Entry& entry, std::uint32_t number)
{
    return entry.number < number;
}

} // namespace

void UserNumberIndex::insert(std::uint32_t objectId, std::uint32_t number)
{
    const auto object = std::lower_bound(m_byObject.begin(), m_byObject.end(), objectId, lessByObject);
    if (object != m_byObject.end() && object->objectId == objectId)
        return;
    // Both searches come before either insertion, so a refused pair leaves both vectors as they
    // were. With (7, 1) and (9, 2) held, (7, 3) is refused for its object and (8, 2) for its
    // number.
    const auto numbered = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), number, lessByNumber);
    if (numbered != m_byNumber.end() && numbered->number == number)
        return;
    m_byObject.insert(object, Entry{objectId, number});
    m_byNumber.insert(numbered, Entry{objectId, number});
}

std::uint32_t UserNumberIndex::erase(std::uint32_t objectId)
{
    const auto object = std::lower_bound(m_byObject.begin(), m_byObject.end(), objectId, lessByObject);
    if (object == m_byObject.end() || object->objectId != objectId)
        return None;
    // Copied first, because erasing invalidates the iterator and the number is still needed to
    // find the twin.
    const std::uint32_t number = object->number;
    m_byObject.erase(object);
    m_byNumber.erase(std::lower_bound(m_byNumber.begin(), m_byNumber.end(), number, lessByNumber));
    return number;
}

std::uint32_t UserNumberIndex::numberOf(std::uint32_t objectId) const
{
    const auto object = std::lower_bound(m_byObject.begin(), m_byObject.end(), objectId, lessByObject);
    return object != m_byObject.end() && object->objectId == objectId ? object->number : None;
}

std::uint32_t UserNumberIndex::objectOf(std::uint32_t number) const
{
    const auto numbered = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), number, lessByNumber);
    return numbered != m_byNumber.end() && numbered->number == number ? numbered->objectId : None;
}

// With numbers 1, 2 and 5 on objects 7, 3 and 9, a step forward from 9 wraps to 7 and a step back
// from 7 wraps to 9; a lone object steps to itself.
std::uint32_t UserNumberIndex::step(std::uint32_t objectId, bool forward) const
{
    if (m_byNumber.empty())
        return None;
    if (objectId == None)
        return forward ? m_byNumber.front().objectId : m_byNumber.back().objectId;
    const auto object = std::lower_bound(m_byObject.begin(), m_byObject.end(), objectId, lessByObject);
    if (object == m_byObject.end() || object->objectId != objectId)
        return None;
    auto it = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), object->number, lessByNumber);
    if (forward) {
        ++it;
        if (it == m_byNumber.end())
            it = m_byNumber.begin();
    } else {
        if (it == m_byNumber.begin())
            it = m_byNumber.end();
        --it;
    }
    return it->objectId;
}

std::uint32_t UserNumberIndex::next(std::uint32_t objectId) const
{
    return step(objectId, true);
}

std::uint32_t UserNumberIndex::previous(std::uint32_t objectId) const
{
    return step(objectId, false);
}

} // namespace UsageRecords
