/*
 * Edits a vector that owns its elements, with index 0 on top, and the raw pointer m_current into
 * it. Adding finds a position, replaces or inserts there, then cleans up below; the release and
 * remove walks act on one playback's elements. These walks erase through the virtual erasePlayEl
 * and go on at the index it returns. Several steps ask whether m_current has been passed; while it
 * is null, nothing counts as below it.
 */
#include "playback/play_param_base.h"

#include "playback/play_el.h"
#include "playback/playback_base.h"

namespace {

std::int16_t priorityOf(const PlayEl& el)
{
    return el.getPlayback()->getPriority();
}

bool isFinished(const PlayEl& el)
{
    return el.getState() == PlayElState::Finished;
}

} // namespace

PlayParamBase::PlayParamBase() = default;

// Defined here because destroying the unique_ptr elements needs the complete PlayEl, which the
// header only declares.
PlayParamBase::~PlayParamBase() = default;

std::size_t PlayParamBase::removeAt(std::size_t position)
{
    // Compared before the erase, which destroys the element and would leave m_current dangling.
    if (m_elements[position].get() == m_current)
        m_current = nullptr;
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(position));
    // The vector closes the gap, so this index now holds the next element, or equals the size
    // after the last one went.
    return position;
}

bool PlayParamBase::hasPlayback(const PlaybackBase* playback) const
{
    for (const auto& el : m_elements)
        if (el->getPlayback() == playback)
            return true;
    return false;
}

void PlayParamBase::addPlayEl(std::unique_ptr<PlayEl>& el, bool samePlaybackMode)
{
    PlaybackBase* const playback = el->getPlayback();
    const std::int16_t priority = playback->getPriority();
    const std::uint16_t keyLow = el->getKeyLow();
    const std::uint16_t keyHigh = el->getKeyHigh();
    const bool newTransparent = el->isTransparent();
    const std::size_t size = m_elements.size();

    // 1. The position.
    std::size_t position = size;
    if (samePlaybackMode) {
        for (std::size_t i = 0; i < size; ++i)
            if (m_elements[i]->getPlayback() == playback) {
                position = i;
                break;
            }
    }
    // The <= puts a newcomer above others of equal priority: with priorities 9, 5, 5, 2 a new 5
    // gets position 1.
    if (position == size) {
        for (std::size_t i = 0; i < size; ++i)
            if (priorityOf(*m_elements[i]) <= priority) {
                position = i;
                break;
            }
    }
    // Everything present outranks the new element, so nothing lies below it to replace or clean
    // up.
    if (position == size) {
        m_elements.push_back(std::move(el));
        return;
    }
    bool passedCurrent = false;
    for (std::size_t i = 0; i < position; ++i)
        if (m_elements[i].get() == m_current)
            passedCurrent = true;

    // 2. Does the new element supersede one of its playback's run?
    std::size_t replaced = size;
    // The first match wins. An unfinished element of the same key-low is replaced if it lies below
    // m_current, or if it is not marked Played and neither case involves a transparent new
    // element; a Played one at or above m_current stays.
    for (std::size_t i = position; i < size && m_elements[i]->getPlayback() == playback; ++i) {
        const PlayEl& e = *m_elements[i];
        if (e.getKeyLow() == keyLow
            && (passedCurrent || (!e.hasFlag(PlayEl::Played) && !newTransparent) || isFinished(e))) {
            replaced = i;
            break;
        }
        if (&e == m_current)
            passedCurrent = true;
    }

    std::size_t slot;
    if (replaced != size) {
        // 3. Replacement: the slot rises to keep key-low descending, then the
        // new element takes it and the old one goes back to the caller.
        onPlayElRemoved(replaced);
        slot = replaced;
        while (slot > position) {
            const PlayEl& above = *m_elements[slot - 1];
            if (above.getPlayback() == playback && above.getKeyHigh() == keyHigh && above.getKeyLow() > keyLow)
                break;
            std::swap(m_elements[slot - 1], m_elements[slot]);
            --slot;
        }
        const bool wasCurrent = m_elements[slot].get() == m_current;
        std::swap(m_elements[slot], el);
        // The old element leaves through el for the caller to destroy, so m_current has to pass to
        // its successor.
        if (wasCurrent)
            m_current = m_elements[slot].get();
    } else {
        // 4. Insertion after the run of greater key-lows of the same key-high.
        slot = position;
        // Stops at an equal key-low, so the newer element goes above the older: with one key-high
        // and key-lows 9, 7, 4, a new 7 lands right after the 9.
        while (slot < size) {
            const PlayEl& e = *m_elements[slot];
            if (e.getPlayback() != playback || e.getKeyHigh() != keyHigh || e.getKeyLow() <= keyLow)
                break;
            ++slot;
        }
        m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(slot), std::move(el));
        el.reset();
    }

    // 5. Clean-up below the new element.
    passedCurrent = false;
    for (std::size_t i = 0; i <= slot; ++i)
        if (m_elements[i].get() == m_current)
            passedCurrent = true;
    int transparentCount = 0;
    for (std::size_t i = slot + 1; i < m_elements.size();) {
        const PlayEl& e = *m_elements[i];
        // Noted before the erase, after which e refers to a destroyed element.
        const bool wasCurrent = &e == m_current;
        bool erase;
        if (e.getPlayback() != playback) {
            erase = isFinished(e) && !e.getPlayback()->isActive();
        } else if (e.getKeyLow() != keyLow) {
            erase = isFinished(e);
        } else if (e.isTransparent()) {
            // Three transparent elements of this key-low may stay below the new one; the fourth
            // and later ones are erased.
            erase = ++transparentCount >= 4;
        } else {
            erase = passedCurrent || (!e.hasFlag(PlayEl::Played) && !newTransparent) || isFinished(e);
        }
        if (erase)
            i = erasePlayEl(i);
        else
            ++i;
        if (wasCurrent)
            passedCurrent = true;
    }
}

void PlayParamBase::releaseMatching(PlaybackBase* playback, std::int32_t time, bool byKey, std::uint32_t keyLow,
                                    std::int32_t releaseTime)
{
    bool first = true;
    bool passedCurrent = false;
    for (std::size_t i = 0; i < m_elements.size();) {
        PlayEl& e = *m_elements[i];
        const bool wasCurrent = &e == m_current;
        // Only the low 16 bits of the argument are compared, so 0x20005 matches key-low 5.
        if (e.getPlayback() == playback && (!byKey || e.getKeyLow() == (keyLow & 0xFFFF))) {
            // Cleared before release runs, so that it does not take an element below m_current for
            // one that contributed.
            if (passedCurrent)
                e.clearFlag(PlayEl::Played);
            const bool keep = e.release(*this, time, releaseTime, first);
            first = false;
            if (keep)
                ++i;
            else
                i = erasePlayEl(i);
        } else {
            ++i;
        }
        if (wasCurrent)
            passedCurrent = true;
    }
}

void PlayParamBase::releasePlaybackKey(PlaybackBase* playback, std::int32_t time, std::uint32_t keyLow,
                                       std::int32_t releaseTime)
{
    releaseMatching(playback, time, true, keyLow, releaseTime);
}

void PlayParamBase::releasePlayback(PlaybackBase* playback, std::int32_t time, std::int32_t releaseTime)
{
    releaseMatching(playback, time, false, 0, releaseTime);
}

void PlayParamBase::reorderPlayback(PlaybackBase* playback)
{
    bool passedCurrent = false;
    std::size_t found = m_elements.size();
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i]->getPlayback() == playback) {
            found = i;
            break;
        }
        if (m_elements[i].get() == m_current)
            passedCurrent = true;
    }
    if (found == m_elements.size())
        return;
    // From below m_current the element added nothing to the last value, and the move may carry it
    // above, where its position no longer shows that.
    if (passedCurrent)
        m_elements[found]->clearFlag(PlayEl::Played);
    std::unique_ptr<PlayEl> el = std::move(m_elements[found]);
    // The emptied slot must go before the search, which dereferences the elements it visits. The
    // object itself does not move in memory, so m_current stays valid.
    m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(found));
    const std::int16_t priority = playback->getPriority();
    std::size_t target = m_elements.size();
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (priorityOf(*m_elements[i]) <= priority) {
            target = i;
            break;
        }
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(target), std::move(el));
}

void PlayParamBase::removePlayback(PlaybackBase* playback)
{
    for (std::size_t i = 0; i < m_elements.size();) {
        if (m_elements[i]->getPlayback() == playback)
            i = erasePlayEl(i);
        else
            ++i;
    }
}

void PlayParamBase::removePlaybackKey(PlaybackBase* playback, std::uint32_t key)
{
    for (std::size_t i = 0; i < m_elements.size();) {
        // The whole key has to match here, unlike the 16-bit comparison in releaseMatching.
        if (m_elements[i]->getPlayback() == playback && m_elements[i]->getKey() == key)
            i = erasePlayEl(i);
        else
            ++i;
    }
}
