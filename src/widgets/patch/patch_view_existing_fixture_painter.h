#pragma once

// Previews fixtures of the project that are dragged onto the patch view (from
// the plan, the browser or another universe), back to back from the cell
// under the pointer; a drop patches them there in one undo step.

#include "widgets/patch/patch_view_abstract_painter.h"

#include <cstdint>
#include <functional>
#include <vector>

class PatchRecordContainer;

class PatchViewCanvas::ExistingFixturePainter : public PatchViewCanvas::AbstractPainter
{
public:
    enum State { Idle = 0, Ready = 1 };

    explicit ExistingFixturePainter(PatchViewCanvas& view);
    ~ExistingFixturePainter() override;

    void mousePress(QMouseEvent*) override {}
    void mouseRelease(QMouseEvent*) override {}
    std::vector<PatchModel::Patch> records() const override;
    bool fitsUniverse() const override;
    bool isAllowed() const override { return m_allowed; }
    std::uint32_t channelsNeeded() const override { return m_total; }
    void movePreview(const QPoint& viewportPos) override;

    // From the fixture painter's policy, which says whether they may be
    // patched to the universe; the keyboard's fixtures (`own`) are asked of
    // their fixture types directly.
    void setFixtures(const std::vector<std::uint32_t>& fixtures, bool own = false);
    // After a universe change: allowed and state again.
    void reevaluate();
    PatchRecordContainer buildRecords() const;
    // `patched` runs once the patch is pushed (after the question, when one
    // is asked; not at all when the user cancels it).
    void patchFixtures(std::function<void()> patched = {});
    // The keyboard's patch: the fixtures back to back from the channel, as
    // a drop there patches them; false when they may not be patched here or
    // do not fit from that channel (a typed address is kept, never moved to
    // fit).
    bool patchAt(std::uint32_t channel, std::function<void()> patched = {});
    void setIdle() { m_state = Idle; }

    State state() const { return m_state; }
    const std::vector<std::uint32_t>& fixtures() const { return m_fixtures; }
    std::uint32_t totalFootprint() const { return m_total; }
    // How many of the fixtures, in their order, fit the universe back to back.
    std::size_t fittingCount() const;

private:
    // Each fixture's patch-map entries in order: patch point and channels.
    template <class Visit>
    void walk(Visit&& visit) const;

    std::vector<std::uint32_t> m_fixtures;
    std::uint32_t m_total = 0;
    bool m_allowed = false;
    bool m_own = false;
    std::uint32_t m_start = 0;
    State m_state = Idle;
};
