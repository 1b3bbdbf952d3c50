/*
 * Leads one controller through preparation, clock check, override question, login, transfer and
 * outcome. The handlers choose each next page from m_editor, the view of the controller that most
 * steps share, and from m_ignoreClock, the user's decision to upload despite a wrong clock.
 * start() first sends a directly connected controller to preparation or the clock question if
 * needed; Next on the start page then leads to the cloud settings, the overrides or uploadGate().
 * The progress page hands its result to the finish page, whose Retry leads back to it.
 */
#include "helpers/upload_project/upload_project_helper.h"

#include "helpers/node_login_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/set_node_clock_page.h"
#include "helpers/upload_project/cloud_upload_settings_page.h"
#include "helpers/upload_project/confirm_remove_overrides_page.h"
#include "helpers/upload_project/incorrect_clock_page.h"
#include "helpers/upload_project/upload_project_finish_page.h"
#include "helpers/upload_project/upload_project_progress_page.h"
#include "helpers/upload_project/upload_project_start_page.h"
#include "helpers/wait_for_predicate_page.h"
#include "helpers/wrapped_predicate.h"

#include <QDateTime>

#include <cstdlib>
#include <limits>

namespace {

constexpr HelperNavigationMask NextCancel = HelperNavigation::Next | HelperNavigation::Cancel;
constexpr HelperNavigationMask BackNextCancel = HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel;

} // namespace

UploadProjectHelper::UploadProjectHelper(const UploadProjectServices& services, const QString& serialNumber,
                                         QWidget* parent)
    : HelperWidget(parent), m_services(services),
      m_key(NodeKey::TypeVariant(std::in_place_index<0>, ControllerType), serialNumber),
      m_editor(*new NodeEditor(services.nodes, this))
{
    // Set before the pages are built, because some read the node through m_editor in their
    // constructors, as the cloud settings page does for its texts.
    m_editor.setNodeKey(m_key);
    createPages();
    // Has to follow createPages(), which creates the module.
    m_prepare->setNodeKey(m_key);
    showFirstPage();
    retranslate();
}

UploadProjectHelper::~UploadProjectHelper() = default;

void UploadProjectHelper::createPages()
{
    m_start = new UploadProjectStartPage(*this, m_editor, m_services.nodes, m_services.controllers, m_services.cloud);
    m_start->setButtonMask(NextCancel);
    m_start->setNextHandler([this] { onStartNext(); });
    addPage(StartPage, m_start);

    m_prepare = new PrepareControllerHelperModule(*this, m_services.nodes);
    m_prepare->setChecklistButtonMask(NextCancel);
    m_prepare->setChecklistNextHandler([this] { onModuleNext(); });
    connect(m_prepare, &PrepareControllerHelperModule::validityChanged, this, &HelperWidget::validityChanged);

    createClockPages();
    createUploadPages();
}

void UploadProjectHelper::createClockPages()
{
    // This page has no Next: activating one of its two choices is what moves on, through
    // onClockChoice().
    m_clock = new IncorrectClockPage(*this, &m_editor);
    m_clock->setButtonMask(HelperNavigation::Cancel);
    connect(m_clock, &HelperMenuPage::activated, this, &UploadProjectHelper::onClockChoice);
    addPage(ClockPage, m_clock);

    m_login = new NodeLoginPage(*this, m_services.nodes);
    m_login->setButtonMask(BackNextCancel);
    m_login->watcher.setNodeKey(m_key);
    m_login->setNextHandler([this] { onLoggedIn(); });
    connect(m_login, &NodeLoginPage::authenticated, this, &UploadProjectHelper::onLoggedIn);
    addPage(LoginPage, m_login);

    m_setClock = new SetNodeClockPage(*this, &m_editor, m_services.now);
    m_setClock->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_setClock->setFinishHandler([this] { return verifyClockChange(); });
    m_setClock->setCancelHandler([this] { return backToClockPage(); });
    addPage(SetClockPage, m_setClock);

    m_wait = new WaitForPredicatePage(*this);
    m_wait->setButtonMask(HelperNavigation::Back | HelperNavigation::Cancel);
    // The user ends the wait; the controller is given all the time it needs.
    m_wait->setTimeout(std::numeric_limits<int>::max() / WaitForPredicatePage::RoundMs);
    connect(m_wait, &AbstractHelperProgressPage::complete, this, &UploadProjectHelper::onClockSet);
    m_wait->setCancelHandler([this] { return backToClockPage(); });
    addPage(WaitPage, m_wait);
}

void UploadProjectHelper::createUploadPages()
{
    m_cloudSettings = new CloudUploadSettingsPage(*this, m_editor, m_services.cloud);
    m_cloudSettings->setButtonMask(BackNextCancel);
    m_cloudSettings->setNextHandler([this] { goToPage(ProgressPage); });
    addPage(CloudSettingsPage, m_cloudSettings);

    m_overrides = new ConfirmRemoveOverridesPage(*this, m_editor);
    m_overrides->setButtonMask(BackNextCancel);
    m_overrides->setNextHandler([this] { uploadGate(); });
    addPage(OverridesPage, m_overrides);

    m_progress = new UploadProjectProgressPage(*this, m_services, &m_key);
    m_progress->setButtonMask(HelperNavigation::Cancel);
    m_progress->flags |= HelperPageFlag::SkipOnBack;
    connect(m_progress, &AbstractHelperProgressPage::complete, this, [this] {
        // The result goes in before the page is shown, since setResult() also picks the buttons:
        // Finish for 0, Next and Cancel for anything else.
        m_finish->setResult(m_progress->result(), m_progress->failureText());
        goToPage(FinishPage);
    });
    addPage(ProgressPage, m_progress);

    m_finish = new UploadProjectFinishPage(*this, m_editor, m_services.controllers);
    // Next is offered only after a failure, as Retry, and repeats the transfer without asking
    // about overrides or login again.
    m_finish->setNextHandler([this] { goToPage(ProgressPage); });
    addPage(FinishPage, m_finish);
}

bool UploadProjectHelper::isClockCorrect() const
{
    const QDateTime now = m_services.now ? m_services.now() : QDateTime::currentDateTimeUtc();
    // The difference counts in both directions, and one exactly at the tolerance still passes. If
    // either time is invalid, secsTo() gives 0 and the clock counts as correct.
    return std::llabs(m_editor.nodeTimeUtc().secsTo(now.toUTC())) <= ClockToleranceSeconds;
}

bool UploadProjectHelper::start()
{
    // Only a controller on the local network is prepared and has its clock
    // looked at; one reached through the Remote Site goes as it is.
    if (!m_editor.isOnline() || !m_editor.isDirectlyConnected())
        return true;
    // Preparation comes first; the clock check skipped by this return is made up in
    // onModuleNext().
    if (!m_prepare->isReady()) {
        m_prepare->start();
        return true;
    }
    // The start page is named first so that going back from the clock page has it to return to.
    if (!m_ignoreClock && !isClockCorrect())
        goToPages({StartPage, ClockPage});
    return true;
}

void UploadProjectHelper::onStartNext()
{
    // The Remote Site route runs from its settings page straight to the transfer; the override
    // question and the login gate belong to the direct route.
    if (!m_editor.isDirectlyConnected()) {
        goToPage(CloudSettingsPage);
        return;
    }
    // Without a project callback a null id is passed on.
    const QUuid project = m_services.projectUuid ? m_services.projectUuid() : QUuid();
    // Asked only when the unit reports overrides for this project that an
    // upload would lose.
    if (m_editor.hasUnappliedOverrides(project)) {
        goToPage(OverridesPage);
        return;
    }
    uploadGate();
}

void UploadProjectHelper::uploadGate()
{
    // Reached from the start page and from the confirmed override question, so both ask for a
    // login only when there is none yet.
    if (m_editor.isLoggedIn()) {
        goToPage(ProgressPage);
        return;
    }
    // The login page serves the upload and the clock alike, so its reason is set before each
    // visit.
    m_login->setSubtitle(tr("You must log in to upload the project."));
    goToPage(LoginPage);
}

void UploadProjectHelper::onModuleNext()
{
    if (m_ignoreClock || isClockCorrect())
        goBackToPage(StartPage);
    else
        goToPage(ClockPage);
}

void UploadProjectHelper::onClockChoice(const QVariant& value)
{
    // The choice lasts for the helper's lifetime unless the user comes back and picks the other
    // one; start(), onModuleNext(), onLoggedIn() and onClockSet() all skip the clock check while
    // it is set.
    m_ignoreClock = incorrectClockAction(value) == IncorrectClockAction::UploadAnyway;
    if (m_ignoreClock) {
        // The user uploads from the start page, logging in only then.
        goBackToPage(StartPage);
        return;
    }
    if (m_editor.isLoggedIn()) {
        goToPage(SetClockPage);
        return;
    }
    m_login->setSubtitle(tr("You must log in to set the clock."));
    goToPage(LoginPage);
}

void UploadProjectHelper::onLoggedIn()
{
    // The login's answer and its Next both lead here; only the first counts.
    if (getCurrentPage() != m_login)
        return;
    // The target is worked out from the clock, not remembered from the page before: a clock that
    // is off and not ignored leads to setting it, anything else to the transfer.
    goToPage(m_ignoreClock || isClockCorrect() ? ProgressPage : SetClockPage);
}

bool UploadProjectHelper::verifyClockChange()
{
    // Read before the move to the wait page, because that move sends the new time. The wait ends
    // at the first differing value, for example 1000 turning into 4600; whether the new time is
    // right is judged only in onClockSet().
    const std::uint64_t reported = m_editor.nodeInfo().status.clockSeconds;
    m_wait->setPredicate(std::make_unique<Predicate::WrappedPredicate>(
        [this, reported] { return m_editor.nodeInfo().status.clockSeconds != reported; }));
    // Leaving the set-clock page sends the time; a refused time keeps it.
    goToPage(WaitPage);
    return false;
}

void UploadProjectHelper::onClockSet()
{
    // A clock still off after the change brings the question back, so the user can set it again or
    // upload anyway.
    if (m_ignoreClock || isClockCorrect())
        goBackToPage(StartPage);
    else
        goBackToPage(ClockPage);
}

bool UploadProjectHelper::backToClockPage()
{
    // Cancel on the set-clock and wait pages steps back to the question rather than ending the
    // helper.
    goBackToPage(ClockPage);
    return false;
}

void UploadProjectHelper::retranslate()
{
    setTitle(tr("Upload Project"));
    // The module is not added with addPage() here, so its texts are renewed by its own call.
    m_prepare->retranslate();
    m_wait->text = tr("Setting the clock...");
    m_cloudSettings->setNextButtonText(tr("Upload Project"));
    HelperWidget::retranslate();
}
