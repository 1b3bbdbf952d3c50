#pragma once

// Moves or copies patch entries dragged within the patch view: the dragged
// block keeps its shape and lands where the pointer holds the channel it was
// grabbed by, never before channel 1 nor past the universe's end; records
// the block would overlap are unpatched by the same undo step.

#include "pellin_core/id_set.h"
#include "widgets/patch/patch_view_canvas.h"

#include <vector>

class PatchRecordContainer;
class PatchRecordsMimeData;

class PatchViewCanvas::PatchRecordDragHandler : public PatchViewCanvas::AbstractMouseHandler
{
public:
    enum Mode { None = 0, Copy = 1, Move = 2 };

    explicit PatchRecordDragHandler(PatchViewCanvas& view);
    ~PatchRecordDragHandler() override;

    void mousePress(QMouseEvent*) override {}
    void mouseMove(const QPoint& viewportPos, Qt::MouseButtons buttons) override;
    void mouseRelease(QMouseEvent*) override {}

    void begin(const PatchRecordsMimeData& data);
    void reset();
    // Channels a new size; all clear.
    void resize(std::size_t channels);
    std::vector<PatchModel::Patch> targetEntries() const;
    PatchRecordContainer shiftedRecords() const;
    void movePatch();
    void copyPatch();

    bool isDragged(std::uint32_t key) const { return Pellin::safeBitvectorTest(m_dragged, key); }
    // A block wider than the universe cannot land anywhere.
    bool fits() const;
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    const Pellin::Bitvector& targetChannels() const { return m_target; }
    std::uint32_t blockStart() const { return m_blockStart; }
    std::uint32_t span() const { return m_span; }
    int offset() const { return m_offset; }

private:
    PatchViewCanvas& m_view;
    Pellin::Bitvector m_dragged;
    std::uint32_t m_blockStart = 0;
    std::uint32_t m_span = 0;
    int m_grabOffset = 0;
    int m_offset = 0;
    Pellin::Bitvector m_target;
    Mode m_mode = Move;
};
