#pragma once

// The base of the patch view's two painters: a preview of where fixtures
// would land, as a set of the universe's channels, drawn while active.

#include "pellin_core/id_set.h"
#include "widgets/patch/patch_view_canvas.h"

#include <cstdint>
#include <vector>

class PatchViewCanvas::AbstractPainter : public PatchViewCanvas::AbstractMouseHandler
{
public:
    explicit AbstractPainter(PatchViewCanvas& view)
        : m_view(view)
    {
    }
    ~AbstractPainter() override = default;

    void mouseMove(const QPoint& viewportPos, Qt::MouseButtons) override { movePreview(viewportPos); }

    // The preview entries to draw.
    virtual std::vector<PatchModel::Patch> records() const = 0;
    virtual bool fitsUniverse() const = 0;
    virtual bool isAllowed() const = 0;
    // The channels the preview would take, all of them together.
    virtual std::uint32_t channelsNeeded() const = 0;
    virtual void movePreview(const QPoint& viewportPos) = 0;

    bool isActive() const { return m_active; }
    const Pellin::Bitvector& previewChannels() const { return m_preview; }
    // All clear, one bit per channel.
    void resize(std::size_t channels)
    {
        m_preview.clear();
        m_preview.resize(channels);
    }
    void clearPreview()
    {
        m_active = false;
        m_preview.reset();
    }

protected:
    // The preview holds exactly [first, end).
    void showPreview(std::size_t first, std::size_t end)
    {
        m_preview.reset();
        for (std::size_t channel = first; channel < end && channel < m_preview.size(); ++channel)
            m_preview.set(channel);
        m_active = true;
    }

    PatchViewCanvas& m_view;
    bool m_active = false;
    Pellin::Bitvector m_preview;
};
