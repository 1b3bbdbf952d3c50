#include "helpers/download_project/download_project_helper.h"

#include "helpers/download_project/download_project_controller_page.h"
#include "helpers/download_project/download_project_failed_page.h"
#include "helpers/download_project/download_project_progress_page.h"
#include "helpers/download_project/download_project_save_path_page.h"
#include "helpers/download_project/download_project_succeeded_page.h"
#include "helpers/node_login_page.h"
#include "models/discovered_devices_model.h"
#include "node_network/node_controller.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/input/host_validators.h"
#include "style/overlay_host_widget.h"

#include <QLineEdit>

#include <algorithm>

namespace {

constexpr HelperNavigationMask BackNextCancel =
    HelperNavigation::Back | HelperNavigation::Next | HelperNavigation::Cancel;

} // namespace

DownloadProjectHelper::DownloadProjectHelper(const Services& services, QWidget* parent)
    : HelperWidget(parent)
    , m_settings(services.settings)
    , m_model(services.nodes)
    , m_controllers(services.nodes)
{
    setObjectName(QStringLiteral("downloadProjectHelper"));
    m_controllers.setSourceModel(&services.devices);
    m_model.setHeaderMaker(services.header);
    createPages(services);
    createAddressDialog();
    // Settings are read as stored: only the newest few are looked at.
    const QStringList remembered = m_settings.value(QString::fromLatin1(AddressesKey)).toStringList();
    for (const QString& address : remembered.mid(std::max<qsizetype>(0, remembered.size() - MaxRememberedAddresses)))
        m_model.lookAt(address);
    m_controllerPage->setSoughtAddresses(m_model.soughtAddresses());
    NodeController& nodes = services.nodes;
    m_controllerPage->setNothingDiscoverable(!nodes.canDiscover());
    connect(&nodes, &NodeController::discoveryInterfacesChanged, m_controllerPage,
            [this, &nodes] { m_controllerPage->setNothingDiscoverable(!nodes.canDiscover()); });
    showFirstPage();
    retranslate();
}

DownloadProjectHelper::~DownloadProjectHelper()
{
    m_model.cancel();
}

void DownloadProjectHelper::createPages(const Services& services)
{
    m_controllerPage = new DownloadProjectControllerPage(*this, m_controllers);
    m_controllerPage->setButtonMask(HelperNavigation::Cancel);
    connect(m_controllerPage, &DownloadProjectControllerPage::activated, this,
            &DownloadProjectHelper::onControllerChosen);
    addPage(ControllerPage, m_controllerPage);

    m_login = new NodeLoginPage(*this, services.nodes);
    m_login->setButtonMask(BackNextCancel);
    connect(m_login, &NodeLoginPage::authenticated, this, &DownloadProjectHelper::onLoggedIn);
    addPage(LoginPage, m_login);

    m_savePath = new DownloadProjectSavePathPage(services.dialogs, *this, m_model, services.settings);
    m_savePath->setButtonMask(BackNextCancel);
    addPage(SavePathPage, m_savePath);

    m_progress = new DownloadProjectProgressPage(*this, m_model);
    m_progress->setButtonMask(HelperNavigation::Back | HelperNavigation::Cancel);
    m_progress->flags |= HelperPageFlag::SkipOnBack;
    connect(m_progress, &AbstractHelperProgressPage::complete, this, [this] { defaultNext(ProgressPage); });
    addPage(ProgressPage, m_progress);

    m_failed = new DownloadProjectFailedPage(*this, m_model);
    m_failed->setButtonMask(BackNextCancel);
    addPage(FailedPage, m_failed);

    m_succeeded = new DownloadProjectSucceededPage(*this, m_model);
    m_succeeded->setButtonMask(HelperNavigation::Finish);
    addPage(SucceededPage, m_succeeded);
}

void DownloadProjectHelper::createAddressDialog()
{
    m_addressDialog = FindDevicePage::AddressInputDialog::over(
        m_controllerPage, this, this, [this](const QString& address) { lookAtTyped(address); });
    connect(m_controllerPage, &DownloadProjectControllerPage::findDeviceRequested, this,
            [this] { m_addressDialog->ask(); });
}

void DownloadProjectHelper::lookAtTyped(const QString& address)
{
    m_model.lookAt(address);
    m_controllerPage->setSoughtAddresses(m_model.soughtAddresses());
    const QString key = QString::fromLatin1(AddressesKey);
    QStringList remembered = m_settings.value(key).toStringList();
    remembered.removeAll(address);
    remembered.append(address);
    while (remembered.size() > MaxRememberedAddresses)
        remembered.removeFirst();
    m_settings.setValue(key, remembered);
}

void DownloadProjectHelper::onControllerChosen(const QModelIndex& index)
{
    m_model.chooseController(index.siblingAtColumn(0).data(Qt::EditRole).value<NodeKey>());
    defaultNext(ControllerPage);
}

void DownloadProjectHelper::onLoggedIn()
{
    if (getCurrentPage() == m_login)
        goToPage(SavePathPage);
}

void DownloadProjectHelper::defaultNext(HelperPageId id)
{
    switch (id) {
    case ControllerPage:
        if (m_model.watcher().isLoggedIn()) {
            goToPage(SavePathPage);
        } else {
            m_login->watcher.setNodeKey(m_model.watcher().nodeKey());
            goToPage(LoginPage);
        }
        break;
    case SavePathPage:
        goToPage(ProgressPage);
        break;
    case ProgressPage:
        goToPage(m_model.isSucceeded() ? SucceededPage : FailedPage);
        break;
    case FailedPage:
        goBackToPage(ProgressPage);
        break;
    default:
        break;
    }
}

void DownloadProjectHelper::retranslate()
{
    setTitle(tr("Download Project"));
    m_login->setSubtitle(tr("You must log in to download the project."));
    HelperWidget::retranslate();
}
