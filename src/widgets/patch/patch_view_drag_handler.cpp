/*
 * Turns a drag of patch entries into one offset for the whole block and, on the drop, into one
 * command. begin measures the block, mouseMove sets the offset and marks the target channels, and
 * movePatch or copyPatch builds the shifted records from that offset and collects what they
 * replace from those channels. Where the entries come from depends on holdSource: held copies are
 * used while a source universe is set, otherwise the entries are looked up in the model by the
 * dragged keys. Both kinds of drop go through pushPatch, which may run the command later.
 */
#include "widgets/patch/patch_view_drag_handler.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/typed_access.h"
#include "commands/patch_fixtures_command.h"
#include "commands/unpatch_question.h"
#include "model/output/universe.h"
#include "models/universe_model.h"
#include "style/patch_records_mime_data.h"
#include "widgets/patch/patch_view_selection_handler.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

PatchViewCanvas::PatchRecordDragHandler::PatchRecordDragHandler(PatchViewCanvas& view)
    : m_view(view)
{
}

PatchViewCanvas::PatchRecordDragHandler::~PatchRecordDragHandler() = default;

void PatchViewCanvas::PatchRecordDragHandler::resize(std::size_t channels)
{
    m_target.clear();
    m_target.resize(channels);
}

void PatchViewCanvas::PatchRecordDragHandler::holdSource(const Pellin::Bitvector& keys)
{
    const PatchModel& model = m_view.services().model;
    m_sourceEntries.clear();
    // Copies, not keys, are held: once the view shows another universe, the model's entries are no
    // longer those the drag started with.
    for (const PatchModel::Patch& entry : model.entries())
        if (entry.index >= 0 && Pellin::safeBitvectorTest(keys, std::uint32_t(entry.index)))
            m_sourceEntries.push_back(entry);
    m_sourceRecords = model.patchTableOfEntries(keys);
    // Set to a real id, this switches draggedEntries to the held copies and gives isDragged the
    // universe its keys belong to.
    m_sourceUniverse = model.universeId();
}

void PatchViewCanvas::PatchRecordDragHandler::releaseSource()
{
    m_sourceEntries.clear();
    m_sourceRecords = PatchRecordContainer();
    m_sourceUniverse = -1;
}

bool PatchViewCanvas::PatchRecordDragHandler::showsSourceUniverse() const
{
    // With nothing held there is no other universe to tell apart, so the keys are taken to mean
    // the one shown.
    return m_sourceUniverse < 0 || m_view.services().model.universeId() == m_sourceUniverse;
}

bool PatchViewCanvas::PatchRecordDragHandler::isDragged(std::uint32_t key) const
{
    // The keys name entries of the universe the drag started on: on
    // another, the same numbers are other fixtures'.
    return showsSourceUniverse() && Pellin::safeBitvectorTest(m_dragged, key);
}

std::vector<PatchModel::Patch> PatchViewCanvas::PatchRecordDragHandler::draggedEntries() const
{
    // The held entries are returned whole, without a look at m_dragged.
    if (m_sourceUniverse >= 0)
        return m_sourceEntries;
    std::vector<PatchModel::Patch> entries;
    for (const PatchModel::Patch& entry : m_view.services().model.entries())
        if (isDragged(std::uint32_t(entry.index)))
            entries.push_back(entry);
    return entries;
}

void PatchViewCanvas::PatchRecordDragHandler::begin(const PatchRecordsMimeData& data)
{
    // Must be set before draggedEntries is called below, which picks the entries by these keys
    // when none are held.
    m_dragged = data.patchRecordIds();
    m_grabOffset = data.grabOffset();
    m_offset = 0;
    std::uint32_t low = 0xFFFFFFFFu;
    std::uint32_t high = 0;
    for (const PatchModel::Patch& entry : draggedEntries()) {
        low = std::min<std::uint32_t>(low, entry.startAddress);
        // One past the entry's last channel. Entries of 4 channels at 10 and at 20 give low 10,
        // high 24 and a span of 14, the gap between them included.
        high = std::max<std::uint32_t>(high, entry.startAddress + entry.channelCount);
    }
    // low keeps its starting value only when there are no entries; the span of 0 then makes fits()
    // false, so neither a move nor a copy goes through.
    m_blockStart = low == 0xFFFFFFFFu ? 0 : low;
    m_span = low == 0xFFFFFFFFu ? 0 : high - low;
    m_target.reset();
}

bool PatchViewCanvas::PatchRecordDragHandler::fits() const
{
    return m_span >= 1 && m_span <= m_view.services().model.channelCount();
}

void PatchViewCanvas::PatchRecordDragHandler::mouseMove(const QPoint& viewportPos, Qt::MouseButtons)
{
    // Off the grid the offset and the target stay as they last were.
    const int channel = m_view.channelAt(viewportPos);
    // A block wider than the universe has nowhere to land: N - span would wrap.
    if (channel < 0 || !fits())
        return;
    // The highest start that keeps the block inside. With 512 channels and a span of 14 it is 498:
    // held at channel 505 with a grab offset of 3, the block would start at 502 and is put at 498.
    // With a block start of 10 the offset is then 488.
    const std::uint32_t last = m_view.services().model.channelCount() - m_span;
    const std::uint32_t start = std::min<std::uint32_t>(last, std::uint32_t(std::max(channel - m_grabOffset, 0)));
    m_offset = int(start) - int(m_blockStart);
    m_target.reset();
    // Only the entries' own channels are marked, not the gaps between them, so a fixture that sits
    // in a gap is not replaced.
    for (const PatchModel::Patch& entry : draggedEntries()) {
        const std::int64_t first = std::int64_t(entry.startAddress) + m_offset;
        for (std::int64_t c = first; c < first + std::int64_t(entry.channelCount); ++c)
            if (c >= 0 && std::size_t(c) < m_target.size())
                m_target.set(std::size_t(c));
    }
}

std::vector<PatchModel::Patch> PatchViewCanvas::PatchRecordDragHandler::targetEntries() const
{
    std::vector<PatchModel::Patch> entries;
    for (const PatchModel::Patch& entry : draggedEntries()) {
        PatchModel::Patch moved = entry;
        // The offset may be negative, so the sum is made in int; mouseMove keeps the block's start
        // between 0 and the last start that fits.
        moved.startAddress = std::uint16_t(int(entry.startAddress) + m_offset);
        entries.push_back(std::move(moved));
    }
    return entries;
}

PatchRecordContainer PatchViewCanvas::PatchRecordDragHandler::shiftedRecords() const
{
    PatchRecordContainer records;
    const PatchModel& model = m_view.services().model;
    for (const PatchModel::Patch& entry : draggedEntries()) {
        // Written for the universe now shown, not the one the drag started on: this is what
        // carries a patch across universes.
        PatchHelpers::addFixtureChannels(records, entry.fixtureId, entry.patchPoint, model.universeId(),
                                         std::uint16_t(int(entry.startAddress) + m_offset));
    }
    return records;
}

namespace {

// `done` says what the patch did once it is in the project; empty: nothing is said.
void pushPatch(PatchViewCanvas& view, const PatchRecordContainer& patched, const PatchRecordContainer& replaced,
               const QString& done = {})
{
    // The records and the words are captured by value, because the question may be answered after
    // the drag has ended and reset() has cleared the offset and the target they were built from.
    view.patchAfterAsking(replaced, patched, [&view, patched, replaced, done] {
        const PatchViewCanvas::Services& services = view.services();
        const CommandServices& commandServices = services.commands;
        PatchViewCanvas::SelectionHandler* selection = &view.selectionHandler();
        auto command = std::make_unique<PatchFixturesCommand>(
            patched, replaced, commandServices, view.services().patchCache, commandServices.messages(),
            [selection](const PatchRecordContainer& records) { selection->selectRecords(records); });
        // The words are said only when the push succeeds, so a refused command or a declined
        // question does not claim a move.
        if (services.undo.push(command) && !done.isEmpty())
            view.sayDone(done);
    });
}

} // namespace

void PatchViewCanvas::PatchRecordDragHandler::movePatch()
{
    if (!fits() || m_view.services().model.universeId() < 0)
        return;
    const PatchModel& model = m_view.services().model;
    // The records the drag took where it started, on whatever universe
    // that was: moved, they leave it in the same step.
    PatchRecordContainer replaced = m_sourceUniverse >= 0 ? m_sourceRecords : model.patchTableOfEntries(m_dragged);
    // A record both dragged and overlapped goes in once: append refuses a second copy.
    for (const PatchRecordContainer::Entry& record : model.patchTableOfChannels(m_target))
        replaced.append(record);
    // movedText reads the current offset, so it is made now and handed over as finished text.
    pushPatch(m_view, shiftedRecords(), replaced, movedText());
}

QString PatchViewCanvas::PatchRecordDragHandler::movedText() const
{
    std::vector<std::uint32_t> fixtures;
    std::uint32_t first = 0xFFFFFFFFu;
    for (const PatchModel::Patch& entry : draggedEntries()) {
        // A fixture with several entries in the block is named once.
        if (entry.fixtureId >= 0
            && std::find(fixtures.begin(), fixtures.end(), std::uint32_t(entry.fixtureId)) == fixtures.end())
            fixtures.push_back(std::uint32_t(entry.fixtureId));
        // The lowest shifted start, counted from 0; the text below adds 1.
        first = std::min<std::uint32_t>(first, std::uint32_t(int(entry.startAddress) + m_offset));
    }
    const auto universe = Archive::findObject<Universe>(Archive::ObjectId(m_view.services().model.universeId()));
    if (fixtures.empty() || !universe || first == 0xFFFFFFFFu)
        return {};
    return QCoreApplication::translate("PatchView", "%1 moved to channel %2 of %3.")
        .arg(Commands::namedFixturesText(fixtures), QLocale().toString(first + 1),
             UniverseModel::universeName(*universe));
}

void PatchViewCanvas::PatchRecordDragHandler::copyPatch()
{
    if (!fits() || m_view.services().model.universeId() < 0)
        return;
    // Unlike a move, only the overlapped records are replaced; the dragged ones are not added, so
    // they stay patched unless the target covers them.
    pushPatch(m_view, shiftedRecords(), m_view.services().model.patchTableOfChannels(m_target));
}

void PatchViewCanvas::PatchRecordDragHandler::reset()
{
    // The held source is left alone here; releaseSource drops it.
    m_dragged.clear();
    m_blockStart = 0;
    m_span = 0;
    m_grabOffset = 0;
    m_offset = 0;
    m_target.reset();
    m_mode = Move;
}
