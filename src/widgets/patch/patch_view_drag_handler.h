#pragma once

// Moves or copies patch entries dragged within the patch view: the dragged
// block keeps its shape and lands where the pointer holds the channel it was
// grabbed by, never before channel 1 nor past the universe's end; records
// the block would overlap are unpatched by the same undo step. A drag this
// view started holds its entries as they were where it started, for the
// whole drag: shown another universe on the way (held over it in the list),
// the view drops those very records there, a move taking them from the
// universe they left in the same undo step.

#include "appengine/usage_tracker/patch_record_container.h"
#include "pellin_core/id_set.h"
#include "widgets/patch/patch_view_canvas.h"

#include <vector>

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
    // A drag of these entries of the universe shown starts from this view /
    // has ended.
    void holdSource(const Pellin::Bitvector& keys);
    void releaseSource();
    // Channels a new size; all clear.
    void resize(std::size_t channels);
    std::vector<PatchModel::Patch> targetEntries() const;
    PatchRecordContainer shiftedRecords() const;
    void movePatch();
    // What a move of the dragged entries to where they are now held does, in
    // words; empty when they name no fixture or universe.
    QString movedText() const;
    void copyPatch();

    // An entry of the universe shown that the drag takes.
    bool isDragged(std::uint32_t key) const;
    // A block wider than the universe cannot land anywhere.
    bool fits() const;
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    const Pellin::Bitvector& targetChannels() const { return m_target; }
    std::uint32_t blockStart() const { return m_blockStart; }
    std::uint32_t span() const { return m_span; }
    int offset() const { return m_offset; }

private:
    // The dragged entries as the drag started: the held ones of a drag of
    // this view's, else those of the universe shown.
    std::vector<PatchModel::Patch> draggedEntries() const;
    bool showsSourceUniverse() const;

    PatchViewCanvas& m_view;
    std::vector<PatchModel::Patch> m_sourceEntries;
    PatchRecordContainer m_sourceRecords;
    std::int32_t m_sourceUniverse = -1;
    Pellin::Bitvector m_dragged;
    std::uint32_t m_blockStart = 0;
    std::uint32_t m_span = 0;
    int m_grabOffset = 0;
    int m_offset = 0;
    Pellin::Bitvector m_target;
    Mode m_mode = Move;
};
