// A commissioned DALI site's second pass in the running program, through
// the "Discover DALI Ballasts" helper against the played controller of the
// tests (kivorra_fake_controller, a process of its own on 127.0.0.1): two
// full buses, the controller's own and the first port of a DALI unit joined
// to it, 128 ballasts, discovered, patched with the shipped DALI type and so
// commissioned once. Then on site 10 of them change: on each bus the five
// ballasts at short addresses 60 to 64 are taken out and three new ones,
// without a short address, put in (4 removed, 6 replaced by new ones, in
// all); the played controller is started again so. Each round runs the
// helper on each bus in turn as the user does: Discover, "Address ballasts"
// for the new ones, Patch keeping the non-clashing patch, the single type
// for all, to the summary page; the user's clicks come as soon as each page
// can take them. The time of a bus runs from the click on Discover to the end
// of the first paint of the summary page's text (dali_patch_summary_page);
// the round's figure is both buses' together (opening the helper on the
// second bus, before its Discover, is not counted). After the round its two
// commits are undone and the played controller started again with the
// changed buses.
//
// Target: under 2 s a round (128 ballasts, 10 changed). Reported per run:
// the median, the shortest and the longest round, each bus's median, the
// median of each step of a bus (discover, address, patch to the summary),
// and whether every round met the target.

#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_dali_site.h"
#include "bench_first_paints.h"
#include "bench_median.h"
#include "bench_played_controller.h"
#include "bench_running_program.h"
#include "commands/add_direct_connect_address_command.h"
#include "commands/create_remote_device_command.h"
#include "helpers/dali_discovery/auto_assign_dali_ballast_types_page.h"
#include "helpers/dali_discovery/confirm_dali_patch_overwrite_page.h"
#include "helpers/dali_discovery/dali_ballast_replacement_page.h"
#include "helpers/dali_discovery/dali_bus_list.h"
#include "helpers/dali_discovery/dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery/dali_discovery_start_page.h"
#include "helpers/dali_discovery/dali_patch_summary_page.h"
#include "helpers/dali_discovery/discovered_dali_ballasts_page.h"
#include "common/appengine/dali_ballast_model.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "node_network/node_controller.h"
#include "node_network/node_info.h"
#include "style/card_button.h"
#include "style/vesko_message_overlay_dialog.h"
#include "style/vesko_tab_widget.h"
#include "tools/fake_controller/played_options.h"
#include "widgets/patch_widget.h"
#include "widgets/selection_context_widget.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Helper = DaliDiscoveryHelper;

constexpr int Buses = 2;
constexpr int BusBallasts = 64;
// On each bus after the change: the ballasts still at 1 to 59, and the new
// ones without a short address.
constexpr int KeptPerBus = 59;
constexpr int NewPerBus = 3;
constexpr double TargetMs = 2000;
constexpr qint64 StepLimitNs = 60'000'000'000;
const QString Serial = QStringLiteral("K1234");
const NodeKey Unit{NodeKey::TypeVariant(std::in_place_index<0>, BenchDaliSite::PlayedControllerType), Serial};

VeskoApp* program = nullptr;
QString projectPath;

VeskoAppEngine& engine()
{
    return *program->engine();
}

bool waitFor(const std::function<bool()>& done)
{
    return BenchRunningProgram::processUntil(done, StepLimitNs);
}

HelperPageId current(const Helper& helper)
{
    return helper.pageHistory().last().id;
}

// The message over the window answered with its button of that text, once it shows.
void answerTheMessage(const QString& button)
{
    QTimer::singleShot(0, [button] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* message = qobject_cast<VeskoMessageOverlayDialog*>(widget);
            if (!message || !message->isVisible())
                continue;
            for (QAbstractButton* each : message->buttonBox()->buttons())
                if (each->text() == button)
                    each->click();
        }
    });
}

// The played controller, its two buses as the options give them: `addressed`
// ballasts holding the short addresses from 1, and `fresh` ones without one.
class PlayedSite
{
public:
    bool start(int addressed, int fresh)
    {
        const QString bus = QStringLiteral("%1:%2:%3");
        m_played.setArguments({playedArgument(PlayedOption::Serial), Serial, playedArgument(PlayedOption::Open), playedArgument(PlayedOption::DaliBus),
                               bus.arg(QStringLiteral("own")).arg(addressed).arg(fresh), playedArgument(PlayedOption::DaliBus),
                               bus.arg(QStringLiteral("port1")).arg(addressed).arg(fresh)});
        return m_played.start();
    }
    // Ended, as a controller switched off on site, once the program has
    // seen its session go.
    bool stop()
    {
        m_played.stop();
        return waitFor([] { return !engine().services().nodeController().isAuthenticated(Unit); });
    }
    QString address() const { return m_played.address(); }

private:
    BenchPlayedController m_played{{}};
};

PatchWidget& patchPage()
{
    return *engine().gui().selectionContext()->pages().patch;
}

// Opens the helper with the patch page's Discover and runs the steps while
// it is open (it is modal); false when it did not open or stayed open.
bool runHelper(const std::function<void(Helper&)>& steps)
{
    engine().gui().selectionContext()->tabWidget()->setCurrentWidget(&patchPage());
    engine().services().selectionManager().selectUniverse(std::uint32_t(BenchDaliSite::daliUniverse()),
                                               SelectionManager::ClearAndSelect);
    BenchRunningProgram::settle();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        Helper* helper = BenchDaliSite::shownHelper();
        if (!helper)
            return;
        ran = true;
        steps(*helper);
        for (int tries = 0; tries < 3 && BenchDaliSite::shownHelper(); ++tries) {
            helper->reject();
            QCoreApplication::processEvents();
        }
    });
    patchPage().discoverAction()->trigger();
    return ran && !BenchDaliSite::shownHelper();
}

// The bus chosen on the start page with the keys, as the user chooses it,
// and the helper ready to discover on it.
bool chooseBus(Helper& helper, int bus)
{
    QComboBox& chooser = *helper.startPage()->busChooser();
    chooser.setFocus();
    for (int presses = 0; presses < 8 && chooser.currentIndex() != bus; ++presses)
        QTest::keyClick(&chooser, chooser.currentIndex() < bus ? Qt::Key_Down : Qt::Key_Up);
    return chooser.currentIndex() == bus && waitFor([&] { return helper.nextButton()->isEnabled(); });
}

CardButton* addressCard(Helper& helper)
{
    DiscoveredDaliBallastsPage& page = *helper.ballastsPage();
    for (int i = 0; i < 3; ++i)
        if (page.button(i)->defaultAction() == helper.engine().addressAction())
            return page.button(i);
    return nullptr;
}

int rows(Helper& helper)
{
    return helper.engine().ballastModel() ? helper.engine().ballastModel()->rowCount() : -1;
}

// Patch from the ballasts page: a new ballast in a removed one's place
// given the removed one's fixture (the page's default, when asked), the existing patch kept where no
// new ballast clashes with it (when asked), the single type for all, to the
// summary page.
bool patchAll(Helper& helper)
{
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    // Each row's answer is the old fixture until the user makes it a new one.
    if (current(helper) == Helper::ReplacementPage)
        QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    if (current(helper) == Helper::PatchOverwritePage)
        helper.patchOverwritePage()
            ->itemWidget(QVariant::fromValue(ConfirmDaliPatchOverwritePage::KeepNonClashingPatch))
            ->click();
    if (current(helper) != Helper::AutoAssignPage)
        return false;
    helper.autoAssignPage()->itemWidget(true)->click();
    return current(helper) == Helper::SummaryPage;
}

// One bus's first pass: its 64 ballasts discovered and patched.
bool commissionBus(Helper& helper, int bus)
{
    if (!chooseBus(helper, bus))
        return false;
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    if (!waitFor([&] { return current(helper) == Helper::BallastsPage && rows(helper) == BusBallasts; }))
        return false;
    if (!patchAll(helper))
        return false;
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    return true;
}

// The summary page's text painted after a commit.
BenchFirstPaints::Watch summaryShown(Helper& helper)
{
    BenchFirstPaints::Watch watch;
    watch.isWatched = [&helper](QWidget& widget) { return &widget == helper.summaryPage()->summaryLabel(); };
    watch.shows = [&helper](QWidget& widget) {
        return current(helper) == Helper::SummaryPage && widget.isVisible()
               && !helper.summaryPage()->summaryLabel()->text().isEmpty();
    };
    return watch;
}

// Where a bus's second pass spends its time: from Discover to the ballasts
// shown, from "Address ballasts" to the new ones shown, from Patch to the
// summary painted.
struct Phases
{
    std::vector<double> discover;
    std::vector<double> address;
    std::vector<double> patch;
};

// One bus's second pass, timed from Discover to the summary painted; the
// time, or a negative one with the reason when a step did not come.
double recommissionBus(Helper& helper, int bus, Phases& phases, const char*& error)
{
    if (!chooseBus(helper, bus)) {
        error = "the helper could not discover on the bus";
        return -1;
    }
    BenchFirstPaints paints({summaryShown(helper)});
    paints.start();
    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
    if (!waitFor([&] { return current(helper) == Helper::BallastsPage && rows(helper) == KeptPerBus; })) {
        error = "the rediscovery did not find the 59 ballasts that stayed";
        return -1;
    }
    const double found = paints.elapsedMs();
    CardButton* address = addressCard(helper);
    if (!address || !address->isEnabled()) {
        error = "the ballasts page offers no Address ballasts for the new ones";
        return -1;
    }
    // The bus is full with the silent ballasts' addresses kept: the new
    // ones take them (the site's removed ballasts are gone), then the
    // addressing is confirmed.
    QTimer answers;
    QObject::connect(&answers, &QTimer::timeout, [] {
        answerTheMessage(QStringLiteral("Give them to new ballasts too"));
        answerTheMessage(QStringLiteral("Address ballasts"));
    });
    answers.start(5);
    QTest::mouseClick(address, Qt::LeftButton);
    const bool addressedAll = waitFor([&] {
        return current(helper) == Helper::BallastsPage && rows(helper) == KeptPerBus + NewPerBus;
    });
    answers.stop();
    if (!addressedAll) {
        error = "the new ballasts were not addressed";
        return -1;
    }
    const double addressed = paints.elapsedMs();
    if (!patchAll(helper) || !waitFor([&] { return paints.allShown(); })) {
        error = "the patch did not reach the summary page";
        return -1;
    }
    const double ms = paints.lastMs();
    phases.discover.push_back(found);
    phases.address.push_back(addressed - found);
    phases.patch.push_back(ms - addressed);
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    return ms;
}

int patchedBallasts()
{
    int patched = 0;
    for (const DaliBus& bus : DaliBusList::ofUniverse(std::uint32_t(BenchDaliSite::daliUniverse())))
        patched += int(PatchCache::instance().entries().entriesOfUniverse(std::int32_t(bus.universeId)).size());
    return patched;
}

// The project opened with the DALI unit joined and the played controller
// reached at its direct address, and every ballast of both buses patched.
bool commission(PlayedSite& site, const char*& error)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        error = "the project did not open";
        return false;
    }
    BenchRunningProgram::settle();
    if (!site.start(BusBallasts, 0)) {
        error = "the played controller did not start";
        return false;
    }
    UndoFramework& undo = engine().services().undoFramework();
    if (!undo.push(new CreateRemoteDeviceCommand(115, engine().services().commandServices()))
        || !undo.push(new AddDirectConnectAddressCommand(site.address()))) {
        error = "the DALI unit or the controller's address was not added";
        return false;
    }
    if (!waitFor([] { return engine().services().nodeController().isAuthenticated(Unit); })) {
        error = "the played controller was not reached";
        return false;
    }
    for (int bus = 0; bus < Buses; ++bus)
        if (!runHelper([&](Helper& helper) { commissionBus(helper, bus); })) {
            error = "the first pass did not patch the bus";
            return false;
        }
    if (patchedBallasts() != Buses * BusBallasts) {
        error = "the first pass did not patch 128 ballasts";
        return false;
    }
    return true;
}

// The site as changed, reached again.
bool changeTheSite(PlayedSite& site)
{
    return site.stop() && site.start(KeptPerBus, NewPerBus)
           && waitFor([] { return engine().services().nodeController().isAuthenticated(Unit); });
}

void RecommissionTwoBusesWithTenChangedBallasts(benchmark::State& state)
{
    PlayedSite site;
    const char* error = nullptr;
    if (!commission(site, error)) {
        state.SkipWithError(error);
        return;
    }
    QUndoStack& stack = *engine().services().undoFramework().baseStack();
    const int commissioned = stack.index();
    std::vector<double> rounds;
    std::vector<std::vector<double>> buses(Buses);
    Phases phases;
    bool everyRoundMet = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!changeTheSite(site)) {
            state.SkipWithError("the changed site's played controller was not reached");
            break;
        }
        state.ResumeTiming();
        double round = 0;
        for (int bus = 0; bus < Buses && !error; ++bus) {
            double ms = -1;
            if (!runHelper([&](Helper& helper) { ms = recommissionBus(helper, bus, phases, error); }) && !error)
                error = "the helper did not open, or stayed open after the summary";
            if (ms < 0 && !error)
                error = "the bus was not patched again";
            buses[std::size_t(bus)].push_back(ms);
            round += ms;
        }
        if (error) {
            state.SkipWithError(error);
            break;
        }
        // Each bus's 64 addresses patched: 59 fixtures kept, 3 new ones at
        // the addresses given out (the removed ones' fixtures there deleted)
        // and the 2 removed ballasts that nothing replaced kept at theirs, as
        // keeping the non-clashing patch says.
        if (patchedBallasts() != Buses * BusBallasts) {
            state.SkipWithError("the second pass did not leave each bus's 64 addresses patched");
            break;
        }
        rounds.push_back(round);
        everyRoundMet = everyRoundMet && round < TargetMs;
        state.SetIterationTime(round / 1000.0);
        state.PauseTiming();
        while (stack.index() > commissioned)
            stack.undo();
        BenchRunningProgram::settle();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = BenchSupport::median(rounds);
    state.counters["shortest_ms"] = rounds.empty() ? 0 : *std::min_element(rounds.begin(), rounds.end());
    state.counters["longest_ms"] = rounds.empty() ? 0 : *std::max_element(rounds.begin(), rounds.end());
    state.counters["own_bus_median_ms"] = BenchSupport::median(buses[0]);
    state.counters["unit_port_median_ms"] = BenchSupport::median(buses[1]);
    state.counters["discover_median_ms"] = BenchSupport::median(phases.discover);
    state.counters["address_median_ms"] = BenchSupport::median(phases.address);
    state.counters["patch_median_ms"] = BenchSupport::median(phases.patch);
    state.counters["target_ms"] = TargetMs;
    state.counters["target_met_every_round"] = everyRoundMet && !rounds.empty() ? 1 : 0;
    stack.clear();
    program->setProjectModified(false);
    program->closeProject();
    BenchRunningProgram::settle();
}
BENCHMARK(RecommissionTwoBusesWithTenChangedBallasts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const auto fill = [](Archive::DatabaseId db) { BenchDaliSite::makeControllerPlayed(db, Serial); };
    return BenchRunningProgram::runWithProjectFile(argc, argv, QStringLiteral("dali_site.kvproj"), fill, program,
                                                   projectPath);
}
