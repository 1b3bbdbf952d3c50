/*
 * The constructor does the whole set-up in a fixed order: two committed edits fill the project,
 * the shared patch cache is rebuilt from it, and the model and view are then made on that cache.
 * Later universe edits reach the cache through the relay, which flushes after each signal. A
 * benchmark can confirm the set-up with showsTheLargeUniverse() before it calls paint(). The cache
 * outlives the grid, so the destructor empties it.
 */
#pragma once

// The patch grid benchmarks' set-up: a project with a universe of 1,536
// channels holding 256 patched fixtures of 4 channels and `otherFixtures`
// more on `otherUniverses` DMX universes, the services, and a grid of 800 by
// 600 showing the large universe, its patch cache following the universes'
// edits as the engine hands them on.

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/transponders.h"
#include "bench_patch_project.h"
#include "bench_project_database.h"
#include "bench_services.h"
#include "models/patch_model.h"
#include "plan/fixture_painter.h"
#include "plan/geometry/item_under_mouse.h"
#include "widgets/patch/patch_view.h"

#include <QCoreApplication>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <vector>

struct BenchPatchGrid
{
    static constexpr std::uint32_t ShownFixtures = 256;

    BenchPatchGrid(std::uint32_t otherUniverses, std::uint32_t otherFixtures)
    {
        {
            // The tracker is activated in an edit of its own, committed before the builders below
            // report their model and universes to it.
            Archive::EditContext edit(database.id());
            UsageTracker::activateProject();
            edit.commit();
        }
        {
            Archive::EditContext edit(database.id());
            shown = addUniverse(Universe::Address(OutputProtocol::JdzSdi, 0));
            std::vector<std::uint32_t> others;
            for (std::uint32_t port = 0; port < otherUniverses; ++port)
                others.push_back(addUniverse(Universe::Address(OutputProtocol::Dmx, port)));
            const std::uint32_t model = addModel(4);
            patchFixtures(model, ShownFixtures, {shown});
            elsewhere = patchFixtures(model, otherFixtures, others);
            edit.commit();
        }
        // Runs after the commit and before the relay exists, so the set-up's own edits enter the
        // cache by this rebuild and not by signals.
        PatchCache::instance().rebuild();
        relay = std::make_unique<Archive::ArrayTransponder>(Universe::_getArrayId(), database.id());
        relay->callback = [](const Archive::ArrayChangeSignal& signal) {
            PatchCache::instance().onUniverseArrayChanged(signal);
            PatchCache::instance().flushChanges();
        };
        services.openProject();
        patch = std::make_unique<PatchModel>(services.selection, PatchCache::instance());
        patch->showUniverse(std::int32_t(shown));
        view = std::make_unique<PatchView>(PatchView::Services{services.undo,
                                                               services.commandServices(),
                                                               services.selection,
                                                               services.machine,
                                                               later(services, &VeskoServices::fixtureLibrary),
                                                               *patch,
                                                               painter,
                                                               underMouse,
                                                               PatchCache::instance(),
                                                               {}});
        view->resize(800, 600);
        view->show();
        // Lets the pending show and resize events run, so the viewport has its laid-out size when
        // the pixmap is sized to it.
        QCoreApplication::processEvents();
        target = QPixmap(view->viewport()->size());
    }
    ~BenchPatchGrid()
    {
        // The relay goes first so that its callback cannot refill the cache during the teardown;
        // the view goes before the model it was given.
        relay.reset();
        view.reset();
        patch.reset();
        PatchCache::instance().clear();
    }
    bool showsTheLargeUniverse() const
    {
        // The 256 fixtures of 4 channels take 1,024 of the 1,536 channels, so 512 stay unpatched.
        return patch->entries().size() == ShownFixtures && patch->channelCount() == 1536;
    }
    // Draws into the pixmap made once in the constructor, so a call does not include creating its
    // target.
    void paint() { view->viewport()->render(&target); }

    // Declared first, so it is destroyed last, after the services and the other members.
    BenchProjectDatabase database;
    BenchServices services;
    FixturePainter painter;
    ItemUnderMouse underMouse;
    std::unique_ptr<PatchModel> patch;
    std::unique_ptr<PatchView> view;
    QPixmap target;
    std::uint32_t shown = 0;
    // The fixtures patched on the other universes.
    std::vector<std::uint32_t> elsewhere;
    std::unique_ptr<Archive::ArrayTransponder> relay;
};
