/*
 * Previews and patches fixtures that already exist as one unbroken run of channels, in the order
 * they were given. setFixtures sums their footprint and reevaluate decides whether they may land;
 * movePreview then sets the start channel that records and buildRecords both count from. All of
 * these go through walk, so the drawn preview and the patched records agree channel for channel.
 * patchAt takes the same route for a given channel, without the pointer.
 */
#include "widgets/patch/patch_view_existing_fixture_painter.h"

#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/patch_helpers.h"
#include "appengine/usage_tracker/patch_record_container.h"
#include "archive/typed_access.h"
#include "commands/patch_fixtures_command.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_point_data.h"
#include "plan/fixture_painter.h"
#include "plan/fixture_painter_policy.h"
#include "widgets/patch/patch_view_selection_handler.h"

#include <algorithm>
#include <utility>
#include <vector>

PatchViewCanvas::ExistingFixturePainter::ExistingFixturePainter(PatchViewCanvas& view)
    : AbstractPainter(view)
{
}

PatchViewCanvas::ExistingFixturePainter::~ExistingFixturePainter() = default;

// Calls visit once for each patch point of each fixture, with the fixture's points one after
// another. Fixtures or models that cannot be found are skipped, so they take no channels in the
// total, the preview or the records alike.
template <class Visit>
void PatchViewCanvas::ExistingFixturePainter::walk(Visit&& visit) const
{
    for (const std::uint32_t id : m_fixtures) {
        const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(id), 0);
        if (!fixture)
            continue;
        const auto model = Archive::findObject<FixtureModel>(fixture->getModelId(), 0);
        if (!model)
            continue;
        for (const auto& [patchPoint, channels] : model->getPatchMap())
            visit(id, patchPoint, channels);
    }
}

bool PatchViewCanvas::ExistingFixturePainter::fitsUniverse() const
{
    return m_total >= 1 && m_total <= m_view.services().model.channelCount();
}

void PatchViewCanvas::ExistingFixturePainter::setFixtures(const std::vector<std::uint32_t>& fixtures, bool own)
{
    m_fixtures = fixtures;
    m_own = own;
    m_total = 0;
    if (m_fixtures.empty()) {
        clearPreview();
    } else {
        // Summed wide, so that many large fixtures cannot wrap round to a small footprint.
        std::uint64_t total = 0;
        walk([&total](std::uint32_t, std::uint64_t, std::uint32_t channels) { total += channels; });
        // Capped, not cut off: a sum beyond 32 bits stays huge and so fails fitsUniverse.
        m_total = std::uint32_t(std::min<std::uint64_t>(total, 0xFFFFFFFFu));
    }
    // Last, because it reads the fixtures, the own flag and the total set above.
    reevaluate();
}

std::size_t PatchViewCanvas::ExistingFixturePainter::fittingCount() const
{
    // Each fixture's channels over all its patch points, in the drop's order.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> footprints;
    walk([&footprints](std::uint32_t id, std::uint64_t, std::uint32_t channels) {
        // Comparing with the last id is enough because walk gives a fixture's patch points in a
        // row.
        if (footprints.empty() || footprints.back().first != id)
            footprints.emplace_back(id, 0);
        footprints.back().second += channels;
    });
    const std::uint64_t room = m_view.services().model.channelCount();
    std::uint64_t used = 0;
    std::size_t fitting = 0;
    for (const auto& [id, channels] : footprints) {
        // Stops at the first fixture that does not fit, even if a smaller one follows, so the
        // count is a prefix of the list: with 512 channels and three fixtures of 200, the answer
        // is 2.
        if (used + channels > room)
            break;
        used += channels;
        ++fitting;
    }
    return fitting;
}

void PatchViewCanvas::ExistingFixturePainter::reevaluate()
{
    const std::uint16_t kind = m_view.services().model.universeKind();
    // Own fixtures are judged by their ids, others by what the shared fixture painter holds. The
    // result is stored, so it holds for the universe kind at the time of this call.
    m_allowed =
        m_own ? FixturePainterPolicy::canPatchFixtures(m_fixtures, kind) : m_view.services().painter.canPatchTo(kind);
    m_state = !m_fixtures.empty() && m_allowed && fitsUniverse() ? Ready : Idle;
}

void PatchViewCanvas::ExistingFixturePainter::movePreview(const QPoint& viewportPos)
{
    // The size is tested again beside the stored state, since the subtraction below is unsigned
    // and would wrap if the total exceeded the channel count.
    if (m_state != Ready || !fitsUniverse())
        return;
    const int channel = m_view.channelAt(viewportPos);
    if (channel < 0) {
        clearPreview();
        return;
    }
    // Near the end the block slides back to fit: 20 channels in 512 start at 492 at the latest,
    // even with the pointer on channel 500.
    m_start = std::min(m_view.services().model.channelCount() - m_total, std::uint32_t(channel));
    showPreview(m_start, m_start + m_total);
}

std::vector<PatchModel::Patch> PatchViewCanvas::ExistingFixturePainter::records() const
{
    std::vector<PatchModel::Patch> entries;
    if (!m_active)
        return entries;
    std::uint32_t channel = m_start;
    walk([&](std::uint32_t, std::uint64_t, std::uint32_t channels) {
        // One placeholder for each patch point, carrying only its place and size, laid end to end
        // from the start channel.
        PatchModel::Patch entry = PatchModel::Patch::empty(channels);
        entry.startAddress = std::uint16_t(channel);
        entries.push_back(std::move(entry));
        channel += channels;
    });
    return entries;
}

PatchRecordContainer PatchViewCanvas::ExistingFixturePainter::buildRecords() const
{
    PatchRecordContainer records;
    const std::int32_t universe = m_view.services().model.universeId();
    std::uint32_t channel = m_start;
    walk([&](std::uint32_t id, std::uint64_t patchPoint, std::uint32_t channels) {
        // The same walk and the same start as in records(), now with the fixture and patch point
        // that the command needs.
        PatchHelpers::addFixtureChannels(records, std::int32_t(id), patchPoint, universe, std::uint16_t(channel));
        channel += channels;
    });
    return records;
}

void PatchViewCanvas::ExistingFixturePainter::patchFixtures(std::function<void()> done)
{
    if (!m_active || m_view.services().model.universeId() < 0)
        return;
    PatchViewCanvas& view = m_view;
    // Both sets are taken before asking and captured by value: patchAt clears the preview as soon
    // as this call returns, while the answer may come later.
    const PatchRecordContainer patched = buildRecords();
    const PatchRecordContainer replaced = view.services().model.patchTableOfChannels(m_preview);
    view.patchAfterAsking(replaced, patched, [&view, patched, replaced, done = std::move(done)] {
        const PatchViewCanvas::Services& services = view.services();
        const CommandServices& commandServices = services.commands;
        SelectionHandler* selection = &view.selectionHandler();
        auto command = std::make_unique<PatchFixturesCommand>(
            patched, replaced, commandServices, view.services().patchCache, commandServices.messages(),
            [selection](const PatchRecordContainer& records) { selection->selectRecords(records); });
        // done runs only after a successful push, not when the question is declined.
        if (services.undo.push(command) && done)
            done();
    });
}

bool PatchViewCanvas::ExistingFixturePainter::patchAt(std::uint32_t channel, std::function<void()> patched)
{
    // Unlike movePreview, a block that would run past the end is refused, not slid back: 20
    // channels at channel 500 of 512 return false. The sum is made in 64 bits so that it cannot
    // wrap.
    if (m_state != Ready || !fitsUniverse()
        || std::uint64_t(channel) + m_total > m_view.services().model.channelCount())
        return false;
    m_start = channel;
    // patchFixtures needs an active preview and reads the channels to replace from it.
    showPreview(m_start, m_start + m_total);
    patchFixtures(std::move(patched));
    clearPreview();
    // Says that the patch was handed on; whether it was carried out is told by the callback.
    return true;
}
