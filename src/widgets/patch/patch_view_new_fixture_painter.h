#pragma once

// Previews new fixtures of the fixture painter's model on the patch view:
// the preview follows the pointer, a press starts stretching it over whole
// fixtures from the pressed cell (never past the universe's last channel),
// and the release or a fixture-type drop creates and patches them in one
// undo step. A right click leaves the fixture painter mode.

#include "model/core/fixture_model_key.h"
#include "widgets/patch/patch_view_abstract_painter.h"

class PatchViewCanvas::NewFixturePainter : public PatchViewCanvas::AbstractPainter
{
public:
    enum State { Idle = 0, Following = 1, Stretching = 2, Cancelled = 3 };

    explicit NewFixturePainter(PatchViewCanvas& view);
    ~NewFixturePainter() override;

    void mousePress(QMouseEvent* event) override;
    void mouseRelease(QMouseEvent* event) override;
    std::vector<PatchModel::Patch> records() const override;
    bool fitsUniverse() const override;
    bool isAllowed() const override { return m_allowed; }
    // One fixture of the type: the preview grows only when stretched.
    std::uint32_t channelsNeeded() const override { return m_footprint; }
    void movePreview(const QPoint& viewportPos) override;

    void setModelKey(const FixtureModelKey& key);
    // After a patch change: allowed and state again.
    void reevaluate();
    void cancel();
    // After a release or a drop: following when allowed and fitting.
    void settle();
    void createFixtures();

    State state() const { return m_state; }
    std::uint32_t footprint() const { return m_footprint; }
    std::uint32_t start() const { return m_start; }
    std::uint32_t end() const { return m_end; }

private:
    FixtureModelKey m_key;
    std::uint32_t m_footprint = 0;
    bool m_allowed = false;
    std::uint32_t m_start = 0;
    std::uint32_t m_end = 0;
    State m_state = Idle;
};
