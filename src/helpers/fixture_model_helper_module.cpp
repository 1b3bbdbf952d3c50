/*
 * Carries a choice of fixture types through a set of pages with the selection page as the hub.
 * Checks made in the online tree reach a list of keys through the model's dataChanged signal; the
 * download fetches and installs those keys one by one and adds the resulting types to the
 * selection. The custom page ends in the same selection, but what it makes is also remembered, so
 * that a discarded helper can take it out of the library again. Downloads wait in event loops, so
 * the code tests a QPointer after such a wait before it touches a member.
 */
#include "helpers/fixture_model_helper_module.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model.h"
#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/online_fixture_library.h"
#include "fixture_library/online_fixture_library_model.h"
#include "helpers/custom_fixture_page.h"
#include "helpers/download_fixture_models_page.h"
#include "helpers/fixture_library_errors_page.h"
#include "helpers/fixture_model_page_services.h"
#include "helpers/helper_widget.h"
#include "helpers/online_fixture_models_page.h"
#include "helpers/select_fixture_models_page.h"
#include "model/programming/fixture_model.h"
#include "models/fixture_library_errors_model.h"
#include "models/fixture_model_helper_model.h"
#include "models/vesko_fixture_library_proxy_model.h"
#include "os/file_system.h"
#include "pellin_core/progress_handler.h"
#include "style/card_button.h"
#include "style/future_variant.h"
#include "style/vesko_segmented_control.h"

#include <QAction>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace {

constexpr int CheckStateRole = Qt::CheckStateRole;
// The top bit of the 7-bit mode field: the single-mode form of a downloaded model.
constexpr std::uint32_t SingleModeBit = 64;

// A file name for a custom fixture's name in its folder: lower case, every
// character but letters, digits, "-" and "_" as "_", never one taken.
QString customFileName(const QString& name, const QString& folder)
{
    // For example "Spot 250 (A)" becomes "spot_250__a_": each replaced character gives its own
    // underscore, and runs are not merged.
    QString base = name.toLower();
    for (QChar& c : base) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    // Only an empty name gets the fallback; a name such as "!!" has already become "__" and is
    // kept.
    if (base.isEmpty())
        base = QStringLiteral("custom_fixture");
    return Pellin::createUniqueFileName(base, QStringLiteral("txt"), folder);
}

} // namespace

// The order in the body matters. Both models and the errors action come before createPages,
// because pageServices dereferences them, and the custom page comes after it, because its card
// belongs to the selection page.
FixtureModelHelperModule::FixtureModelHelperModule(HelperWidget& host, const Sources& sources,
                                                   bool editsOpenProject, const GuiFeatures& features)
    : HelperModule(host, &host)
    , m_editsOpenProject(editsOpenProject)
    , m_library(sources.library)
    , m_online(sources.online)
    , m_allowedClasses(VeskoFixtureLibraryProxyModel::standardClasses(features))
    , m_errors(sources.errors)
{
    m_selection = new FixtureModelHelperModel(m_library, sources.settings, this);
    m_onlineModel = new OnlineFixtureLibraryModel(m_library, m_online, this);
    m_onlineModel->refresh();
    // Connected after the first refresh, so the key list follows only the changes that come later.
    connect(m_onlineModel, &QAbstractItemModel::dataChanged, this, &FixtureModelHelperModule::updateKeysToDownload);
    createLibraryErrorsAction();
    createPages();
    if (m_editsOpenProject)
        createCustomPage(sources);
    connect(&m_online, &OnlineFixtureLibrary::onlineFixtureLibraryError, this,
            &FixtureModelHelperModule::reportOnlineLibraryError);
}

FixtureModelHelperModule::~FixtureModelHelperModule()
{
    // A download waiting in its event loop ends at its next poll.
    if (m_running)
        m_running->cancel();
}

FixtureLibraryModel& FixtureModelHelperModule::libraryModel() const
{
    return m_library.getModel();
}

void FixtureModelHelperModule::createLibraryErrorsAction()
{
    m_errorsAction = new QAction(this);
    m_errorsAction->setObjectName(QStringLiteral("fixtureLibraryErrorsAction"));
    // Whether there are errors is decided once: the list is filled at start-up.
    m_errorsAction->setVisible(m_errors.rowCount() > 0);
    connect(m_errorsAction, &QAction::triggered, this, [this] { goToPage(ErrorsPage); });
}

void FixtureModelHelperModule::createPages()
{
    const FixtureModelPageServices services = pageServices();
    m_selectionPage = createPage<SelectFixtureModelsPage>(SelectionPage, services);
    m_selectionPage->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);

    m_onlinePage = createPage<OnlineFixtureModelsPage>(OnlinePage, services);
    connect(this, &FixtureModelHelperModule::keysToDownloadChanged, m_onlinePage,
            &OnlineFixtureModelsPage::onKeysToDownloadChanged);
    m_onlinePage->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_onlinePage->flags |= HelperPageFlag::LockCheckpoints;
    m_onlinePage->setNextHandler([this] { goToPage(DownloadPage); });
    m_onlinePage->setCancelHandler([this] {
        goBackToPage(SelectionPage);
        return false;
    });
    // The text is set before the page change, so the online page already has the search when it is
    // shown.
    connect(m_selectionPage, &SelectFixtureModelsPage::requestOnlineSearch, this, [this](const QString& text) {
        m_onlinePage->setSearchText(text);
        goToPage(OnlinePage);
        // The list may have failed to update before this helper was open (at
        // the program's start): the user looking for types online is told.
        if (!m_online.lastErrorText().isEmpty() && !m_onlineErrorShown)
            reportOnlineLibraryError();
    });

    auto* download = createPage<DownloadFixtureModelsPage>(DownloadPage, services);
    download->setButtonMask(HelperNavigation::Cancel);
    download->flags |= HelperPageFlag::LockCheckpoints | HelperPageFlag::SkipOnBack;
    // The page change comes first, so the user is back on the selection when the failures are
    // listed. Without failures reportFailures returns at once.
    connect(download, &AbstractHelperProgressPage::complete, this, [this] {
        goBackToPage(SelectionPage);
        reportFailures();
    });
    download->setCancelHandler([this] {
        goBackToPage(OnlinePage);
        return false;
    });

    // The delegate opens definition files only from inside these folders, so a source left out
    // here could not have its files opened from an error card.
    QStringList folders;
    for (int source : {FixtureLibraryTypes::SourceUser, FixtureLibraryTypes::SourceDownloads,
                       FixtureLibraryTypes::SourceSystem, FixtureLibraryTypes::SourceAliases,
                       FixtureLibraryTypes::SourceTemplates})
        folders.append(m_library.getLibraryPath(source));
    auto* errors = createPage<FixtureLibraryErrorsPage>(ErrorsPage, m_errors, folders);
    errors->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Cancel);
}

void FixtureModelHelperModule::createCustomPage(const Sources& sources)
{
    m_customPage = createPage<CustomFixturePage>(CustomPage, m_library, m_allowedClasses, sources.dialogs);
    m_customPage->setButtonMask(HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel);
    m_customPage->setNextHandler([this] { makeCustomFixture(); });
    // Cancel here leaves the custom fixture, not the helper's choice.
    m_customPage->setCancelHandler([this] {
        goBackToPage(SelectionPage);
        return false;
    });
    // The card is shown and connected together with the page it leads to. A module that does not
    // edit the open project never gets here, and its m_customPage stays null.
    CardButton* card = m_selectionPage->customButton();
    card->show();
    connect(card, &QAbstractButton::clicked, this, [this] { goToPage(CustomPage); });
}

bool FixtureModelHelperModule::makeCustomFixture()
{
    // Without a custom page, or with an incomplete one, nothing is changed and no refusal is
    // shown.
    if (!m_customPage || !m_customPage->isComplete())
        return false;
    const QString name = m_customPage->name();
    const QString folder = m_library.getLibraryPath(FixtureLibraryTypes::SourceUser) + QStringLiteral("/Custom");
    const CustomFixtureRequest request{m_customPage->baseKey(), name, customFileName(name, folder)};
    FixtureModelKey made;
    QString error;
    // Importing a definition file and copying a library type both report through made and error,
    // so the steps below serve either origin.
    const bool done = m_customPage->origin() == CustomFixturePage::DefinitionFile
                          ? m_library.importCustomFixture(m_customPage->filePath(), request, &made, &error)
                          : m_library.createCustomFixture(request, &made, &error);
    // Success with an invalid key counts as a refusal too, because there would be nothing to
    // select. The user stays on the custom page, and the general sentence stands in when the
    // library gave no reason.
    if (!done || !made.isValid()) {
        m_customPage->showRefusal(error.isEmpty() ? tr("The custom fixture could not be made.") : error);
        return false;
    }
    // The UUID is what discardMadeCustomFixtures later looks the fixture up by; the name is kept
    // for the texts shown to the user and for the log.
    if (const FixtureModel* model = m_library.findDefinition(made))
        m_madeCustom.append({model->getSpec().uuid, model->getSpec().name});
    m_selection->addKeys({made});
    m_customPage->forgetMade();
    goBackToPage(SelectionPage);
    // Where the user sees it chosen.
    m_selectionPage->segments()->setCurrentIndex(SelectFixtureModelsPage::SelectedSegment);
    return true;
}

QStringList FixtureModelHelperModule::madeCustomFixtureNames() const
{
    QStringList names;
    for (const auto& [uuid, name] : m_madeCustom)
        names << name;
    return names;
}

void FixtureModelHelperModule::discardMadeCustomFixtures()
{
    // The exchange empties the member before the first removal, so a second call finds nothing to
    // do, and madeCustomFixtureNames is empty from here on.
    for (const auto& [uuid, name] : std::exchange(m_madeCustom, {})) {
        // The entry gives the key the fixture has now, which may differ from the one it was made
        // with. A fixture no longer in the library is skipped, and a failed removal is logged
        // without stopping the others.
        const FixtureLibrary::Entry* entry = m_library.getFixture(uuid);
        QString error;
        if (entry && !m_library.removeFixture(entry->key, &error))
            qWarning("The custom fixture %s made in a discarded helper stays in the library: %s", qUtf8Printable(name),
                     qUtf8Printable(error));
    }
}

FixtureModelPageServices FixtureModelHelperModule::pageServices()
{
    // A download may outlive the module (it waits in event loops).
    const QPointer<FixtureModelHelperModule> alive(this);
    // The values are matched to the members of FixtureModelPageServices by position, so both
    // orders must change together. The key list is passed by reference: the pages see later
    // changes without being given a new list.
    return {m_editsOpenProject,
            m_allowedClasses,
            libraryModel(),
            *m_onlineModel,
            *m_selection,
            m_errors,
            *m_errorsAction,
            m_keysToDownload,
            [this] { clearKeysToDownload(); },
            [alive](ProgressHandler& handler) {
                if (alive)
                    alive->downloadFixtureModels(handler);
            }};
}

bool FixtureModelHelperModule::showSelectionPage()
{
    return goToPage(SelectionPage);
}

void FixtureModelHelperModule::setSelectionNextHandler(std::function<void()> handler)
{
    // The handler is tested before it is moved into the page below, since a moved-from function
    // has no dependable state. An empty handler takes Back and Next away.
    m_selectionPage->setButtonMask(handler ? HelperNavigation::Back | HelperNavigation::Next
                                                 | HelperNavigation::Finish | HelperNavigation::Cancel
                                           : HelperNavigation::Finish | HelperNavigation::Cancel);
    m_selectionPage->setNextHandler(std::move(handler));
}

void FixtureModelHelperModule::updateKeysToDownload(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    // Both ends are included: a change of rows 4 to 6 visits three rows, all in the column of
    // topLeft. An invalid topLeft ends the loop before it starts.
    for (int row = topLeft.row(); topLeft.isValid() && row <= bottomRight.row(); ++row) {
        const QModelIndex index = topLeft.sibling(row, topLeft.column());
        const QVariant keyValue = index.data(FixtureLibraryRoles::Key);
        // Rows that carry no fixture key are passed over, as the type of their value is not
        // FixtureModelKey.
        if (keyValue.metaType() != QMetaType::fromType<FixtureModelKey>())
            continue;
        const FixtureModelKey key = keyValue.value<FixtureModelKey>();
        if (!key.isValid())
            continue;
        const QVariant modelClass = index.data(FixtureLibraryRoles::ModelClass);
        // A type of a class that is not allowed is never put on the list, even when its box is
        // checked.
        if (!modelClass.isValid() || !m_allowedClasses.contains(modelClass.toInt()))
            continue;
        const int state = index.data(CheckStateRole).toInt();
        // A partly checked row changes nothing. The test for a key already listed keeps a repeated
        // signal from queuing the same download twice.
        if (state == Qt::Unchecked)
            m_keysToDownload.removeAll(key);
        else if (state == Qt::Checked && !m_keysToDownload.contains(key))
            m_keysToDownload.append(key);
    }
    // Sent once for the whole range, even when no key was added or removed.
    emit keysToDownloadChanged();
}

void FixtureModelHelperModule::clearKeysToDownload()
{
    // The unchecking may come back through updateKeysToDownload and remove keys one at a time;
    // clearing afterwards leaves the list empty in any case.
    m_onlineModel->checkAllFixtures(Qt::Unchecked);
    m_keysToDownload.clear();
    emit keysToDownloadChanged();
}

void FixtureModelHelperModule::downloadFixtureModels(ProgressHandler& handler)
{
    // The failures belong to the latest download only, so they are dropped even when there is
    // nothing to fetch.
    m_failures.clear();
    if (m_keysToDownload.isEmpty())
        return;
    // The download waits in event loops: the helper may be closed under it.
    const QPointer<FixtureModelHelperModule> alive(this);
    m_running = &handler;
    // A copy, because events handled during a wait can change m_keysToDownload while the loop runs
    // over the keys.
    const QList<FixtureModelKey> keys = m_keysToDownload;
    QList<FixtureModelKey> downloaded;
    // The stage counts keys, not bytes: five keys make five steps, and a key that fails still
    // takes its step.
    handler.beginStage(static_cast<unsigned long long>(keys.size()), 0);
    for (const FixtureModelKey& key : keys) {
        const FixtureModel* definition = downloadDefinition(key, handler);
        if (!alive)
            return; // the stage closes with the handler
        // Only definitions with exactly one entry in the patch map are selected; others stay
        // installed without being chosen. The key comes from the definition found, which may be
        // the single-mode form and not the key that was checked.
        if (definition && definition->getPatchMap().size() == 1)
            downloaded.append(definition->getSpec().key);
        // Cancelling during the third of five keys leaves the files already installed in the
        // library, but selects none of them and keeps the checks.
        if (handler.isCancelled())
            break;
        handler.advance(1);
    }
    // Reset before the signals below, so that the destructor cannot cancel a finished download and
    // online errors are reported again.
    m_running = nullptr;
    if (!handler.isCancelled()) {
        m_selection->addKeys(downloaded);
        m_onlineModel->checkAllFixtures(Qt::Unchecked);
        m_keysToDownload.clear();
        emit keysToDownloadChanged();
    }
    handler.endStage();
}

const FixtureModel* FixtureModelHelperModule::downloadDefinition(const FixtureModelKey& key, ProgressHandler& handler)
{
    const QPointer<FixtureModelHelperModule> alive(this);
    QString failure;
    const QString path = m_online.downloadFixture(m_library, key, &handler, &failure);
    // Tested before anything else, because the failure list is a member and is gone with the
    // module.
    if (!alive)
        return nullptr;
    // Returns null so that a caller can list a failure and leave in one statement. After a cancel
    // nothing is listed, as the user ended the fetch.
    const auto fail = [&](const QString& reason) -> const FixtureModel* {
        if (!handler.isCancelled())
            m_failures.append(tr("%1: %2").arg(key.toString(), reason));
        return nullptr;
    };
    if (path.isEmpty()) {
        const QString heading = tr("The file could not be downloaded.");
        return fail(failure.isEmpty() ? heading : heading + QLatin1Char(' ') + failure);
    }
    QString error;
    if (!m_library.addDownloadedFixture(path, &error))
        return fail(error);
    // Mode 3 is looked up as 67 (3 | 64) first, and as 3 only when the library has no such
    // definition. With the order reversed, the single-mode form would be missed whenever both
    // exist.
    const FixtureModelKey single(key.getManufacturerId(), key.getModelId(), key.getModeId() | SingleModeBit);
    if (const FixtureModel* found = m_library.findDefinition(single))
        return found;
    if (const FixtureModel* found = m_library.findDefinition(key))
        return found;
    return fail(tr("The downloaded file does not define this fixture type."));
}

void FixtureModelHelperModule::reportOnlineLibraryError()
{
    // A download's own failures are listed when it ends, with this one.
    if (m_running)
        return;
    // Set only when the notice is really shown. An error that arrives during a download leaves it
    // false, so the next online search can still tell the user.
    m_onlineErrorShown = true;
    FutureVariant* notice =
        host().showMessageAsync(tr("The online fixture library cannot be used"),
                                tr("The list of fixture types offered online could not be brought up to date. %1")
                                    .arg(m_online.lastErrorText()),
                                tr("OK"));
    // The module owns the notice until it is answered, so an unanswered one is deleted with the
    // module.
    notice->setParent(this);
    connect(notice, &FutureVariant::variantReady, notice, &QObject::deleteLater);
}

void FixtureModelHelperModule::reportFailures()
{
    if (m_failures.isEmpty())
        return;
    // Not modal: the notice closes itself when answered, or with the helper.
    FutureVariant* notice = host().showMessageAsync(tr("Some fixture types were not downloaded"),
                                                    m_failures.join(QLatin1Char('\n')), tr("OK"));
    notice->setParent(this);
    connect(notice, &FutureVariant::variantReady, notice, &QObject::deleteLater);
}
