#include "helpers/download_project/download_project_controller_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/download_project/download_project_controller_item_delegate.h"
#include "helpers/download_project/download_project_controller_proxy_model.h"
#include "helpers/find_device_button.h"
#include "helpers/helper_widget.h"
#include "helpers/no_discovery_text.h"
#include "helpers/sought_addresses_text.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

DownloadProjectControllerPage::DownloadProjectControllerPage(HelperWidget& helper,
                                                             DownloadProjectControllerProxyModel& controllers)
    : HelperPage(helper),
      m_controllers(controllers),
      m_label(new VeskoTitleLabel(this)),
      m_noDiscovery(new QLabel(this)),
      m_view(new QListView(this)),
      m_findButton(new FindDeviceButton(this))
{
    setObjectName(QStringLiteral("downloadProjectControllerPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_noDiscovery->setObjectName(QStringLiteral("noDiscoveryLabel"));
    m_noDiscovery->setWordWrap(true);
    m_noDiscovery->hide();
    layout->addWidget(m_noDiscovery);
    m_view->setObjectName(QStringLiteral("downloadProjectControllers"));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setMouseTracking(true);
    m_view->setModel(&m_controllers);
    m_view->setItemDelegate(new DownloadProjectControllerItemDelegate(m_view));
    layout->addWidget(m_view, 1);
    layout->addWidget(m_findButton);
    connect(m_findButton, &CardButton::clicked, this, &DownloadProjectControllerPage::findDeviceRequested);
    connect(m_view, &QListView::clicked, this, &DownloadProjectControllerPage::choose);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_controllers, signal, this, &DownloadProjectControllerPage::retranslate);
    connect(&m_controllers, &QAbstractItemModel::modelReset, this, &DownloadProjectControllerPage::retranslate);
}

void DownloadProjectControllerPage::choose(const QModelIndex& index)
{
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    emit activated(index);
}

void DownloadProjectControllerPage::setSoughtAddresses(const QStringList& addresses)
{
    m_sought = addresses;
    retranslate();
}

void DownloadProjectControllerPage::setNothingDiscoverable(bool nothing)
{
    m_nothingDiscoverable = nothing;
    retranslate();
}

void DownloadProjectControllerPage::retranslate()
{
    const QString controller = VeskoIdentity::controllerName;
    const bool empty = m_controllers.rowCount() == 0;
    if (!empty)
        m_label->setText(tr("Select %1 to download the project from").arg(controller));
    else if (!m_sought.isEmpty())
        m_label->setText(soughtAddressesText(controller, m_sought));
    else if (m_nothingDiscoverable)
        m_label->setText(noDiscoveryTitle());
    else
        m_label->setText(tr("No %1(s) online.").arg(controller));
    m_noDiscovery->setText(noDiscoveryExplanation(controller, true));
    m_noDiscovery->setVisible(empty && m_nothingDiscoverable);
    m_findButton->setDeviceTypeName(controller);
}
