/*
 * Turns pointer movement over the patch grid into a channel range from m_start up to, not
 * including, m_end that holds whole fixtures of one type, and patches it on release. setModelKey
 * fixes the footprint and reevaluate the permission; together they decide whether the state may be
 * Following. movePreview then places the range, a left press freezes its start and lets the end
 * move, and mouseRelease hands the range to createFixtures before it clears the preview, since
 * both depend on the same members.
 */
#include "widgets/patch/patch_view_new_fixture_painter.h"

#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_state_machine.h"
#include "commands/create_and_patch_fixtures_command.h"
#include "fixture_library/fixture_library.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_point_data.h"
#include "plan/fixture_painter.h"
#include "widgets/patch/patch_view_selection_handler.h"

#include <QMouseEvent>

#include <algorithm>

PatchViewCanvas::NewFixturePainter::NewFixturePainter(PatchViewCanvas& view)
    : AbstractPainter(view)
{
}

PatchViewCanvas::NewFixturePainter::~NewFixturePainter() = default;

bool PatchViewCanvas::NewFixturePainter::fitsUniverse() const
{
    return m_footprint >= 1 && m_footprint <= m_view.services().model.channelCount();
}

void PatchViewCanvas::NewFixturePainter::setModelKey(const FixtureModelKey& key)
{
    m_key = key;
    if (!key.isValid()) {
        m_footprint = 0;
        m_state = Idle;
        clearPreview();
        return;
    }
    const FixtureModel* definition = m_view.services().library().findDefinition(key);
    // An unknown type gives a footprint of 0, which fitsUniverse refuses, so reevaluate leaves the
    // painter idle.
    m_footprint = definition ? definition->getChannelCount(AllPatchPoints, true) : 0;
    reevaluate();
}

// Reads the policy anew but keeps the footprint. A stretch in progress falls back to Following, or
// to Idle with the preview gone.
void PatchViewCanvas::NewFixturePainter::reevaluate()
{
    m_allowed = m_view.services().painter.canPatchTo(m_view.services().model.universeKind());
    m_state = m_key.isValid() && m_allowed && fitsUniverse() ? Following : Idle;
    if (m_state == Idle)
        clearPreview();
}

// Relies on the permission last read by reevaluate. It also ends Cancelled, so the preview can
// follow the pointer again.
void PatchViewCanvas::NewFixturePainter::settle()
{
    m_state = m_allowed && fitsUniverse() ? Following : Idle;
}

void PatchViewCanvas::NewFixturePainter::cancel()
{
    m_state = Cancelled;
    clearPreview();
}

void PatchViewCanvas::NewFixturePainter::movePreview(const QPoint& viewportPos)
{
    const std::uint32_t count = m_view.services().model.channelCount();
    if ((m_state != Following && m_state != Stretching) || m_footprint == 0 || m_footprint > count)
        return;
    // The guard above keeps this unsigned subtraction from wrapping. With 512 channels and a
    // footprint of 10, last is 502, so a pointer on channel 508 previews 502 to 511.
    const std::uint32_t last = count - m_footprint;
    if (m_state == Following) {
        const int channel = m_view.channelAt(viewportPos);
        if (channel < 0) {
            clearPreview();
            return;
        }
        m_start = std::min(last, std::uint32_t(channel));
        m_end = m_start + m_footprint;
        showPreview(m_start, m_end);
        return;
    }
    const QPoint content = viewportPos + m_view.scrollContext().scrollOffset;
    if (content.x() < 0 || content.y() < 0)
        return;
    const int channel = m_view.channelAt(viewportPos, true);
    if (channel < 0)
        return;
    const std::uint32_t m = std::min(last, std::uint32_t(channel));
    // With start 20, footprint 10 and the pointer on 47, 27 + 10 = 37 is cut to 30, so m_end is 50
    // and the fixture under the pointer is whole. Before the start, one fixture remains.
    std::uint32_t span = m < m_start ? m_footprint : (m - m_start) + m_footprint;
    span -= span % m_footprint;
    m_end = m_start + span;
    showPreview(m_start, m_end);
}

void PatchViewCanvas::NewFixturePainter::mousePress(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        m_view.services().modes.postEvent(new DeactivateFixturePainterEvent());
        // Leaving the mode drops the policy; the view must not paint meanwhile.
        m_view.services().painter.endPolicy();
    } else if (event->button() == Qt::LeftButton && m_active && m_state == Following) {
        m_state = Stretching;
    }
}

void PatchViewCanvas::NewFixturePainter::mouseRelease(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_active) {
        if (m_state == Following || m_state == Stretching)
            createFixtures();
        clearPreview();
    }
    settle();
}

std::vector<PatchModel::Patch> PatchViewCanvas::NewFixturePainter::records() const
{
    std::vector<PatchModel::Patch> entries;
    if (!m_active || m_footprint == 0)
        return entries;
    // A range from 20 to 50 with footprint 10 gives entries at 20, 30 and 40.
    for (std::uint32_t first = m_start; first + m_footprint <= m_end; first += m_footprint) {
        PatchModel::Patch entry = PatchModel::Patch::empty(m_footprint);
        entry.startAddress = std::uint16_t(first);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void PatchViewCanvas::NewFixturePainter::createFixtures()
{
    if (!m_active || m_footprint == 0 || m_end <= m_start)
        return;
    const PatchModel& model = m_view.services().model;
    if (model.universeId() < 0)
        return;
    PatchViewCanvas& view = m_view;
    const PatchRecordContainer replaced = model.patchTableOfChannels(m_preview);
    const FixtureModelKey key = m_key;
    const std::uint32_t count = (m_end - m_start) / m_footprint;
    const std::uint32_t universe = std::uint32_t(model.universeId());
    // Addresses count from 1 in the command.
    const std::uint32_t address = m_start + 1;
    // Range and key are captured as copies, because the release clears the preview afterwards and
    // the key can change. The view is held by reference and has to outlive the callback.
    view.patchAfterAsking(replaced, PatchRecordContainer(), [&view, replaced, key, count, universe, address] {
        const PatchViewCanvas::Services& services = view.services();
        const CommandServices& commandServices = services.commands;
        SelectionHandler* selection = &view.selectionHandler();
        auto command = std::make_unique<CreateAndPatchFixturesCommand>(
            key, count, universe, address, replaced, commandServices, view.services().patchCache,
            commandServices.messages(),
            [selection](const PatchRecordContainer& records) { selection->selectRecords(records); });
        services.undo.push(command);
    });
}
