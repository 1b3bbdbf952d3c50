#include "helpers/select_cloud_portal_page.h"

#include "helpers/cloud_connection_configurator.h"
#include "helpers/helper_widget.h"
#include "pellin_core/settings/versioned_settings.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

SelectCloudPortalPage::SelectCloudPortalPage(HelperWidget& helper, CloudConnectionConfigurator& configurator,
                                             VersionedSettings& settings)
    : HelperPage(helper)
    , m_configurator(configurator)
    , m_settings(settings)
    , m_title(new VeskoTitleLabel(this))
    , m_prompt(new QLabel(this))
    , m_domain(new QLineEdit(this))
    , m_problem(new QLabel(this))
{
    m_problem->setObjectName(QStringLiteral("portalProblem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_prompt);
    layout->addWidget(m_domain);
    layout->addWidget(m_problem);
    layout->addStretch(1);
    setFocusProxy(m_domain);
    setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    connect(m_domain, &QLineEdit::textChanged, this, &HelperPage::validityChanged);
    connect(m_domain, &QLineEdit::textChanged, this, &SelectCloudPortalPage::updateProblem);
    connect(m_domain, &QLineEdit::returnPressed, this, [this] {
        if (isComplete())
            emit activated();
    });
    retranslate();
}

SelectCloudPortalPage::~SelectCloudPortalPage() = default;

void SelectCloudPortalPage::onActivated()
{
    setButtonMask(HelperNavigationMask::fromInt(m_configurator.portalPageButtons()));
    // The connection's own portal first; the last one typed only for a
    // connection without one.
    QString domain = QString::fromUtf8(m_configurator.originDomain());
    if (domain.isEmpty())
        domain = m_settings.value(QString::fromLatin1(LastOriginDomainKey)).toString();
    m_domain->setText(domain);
    m_domain->selectAll();
    emit validityChanged();
}

bool SelectCloudPortalPage::isComplete() const
{
    return m_configurator.isKnownPortal(m_domain->text());
}

bool SelectCloudPortalPage::canLeave(HelperLeaveReason)
{
    m_settings.setValue(QString::fromLatin1(LastOriginDomainKey), m_domain->text());
    return true;
}

void SelectCloudPortalPage::retranslate()
{
    m_title->setText(tr("Select a Portal"));
    m_prompt->setText(tr("Enter the domain name of the Portal"));
    updateProblem();
}

void SelectCloudPortalPage::updateProblem()
{
    const QString domain = m_domain->text();
    const bool unknown = !domain.isEmpty() && !m_configurator.isKnownPortal(domain);
    if (unknown) {
        const QStringList known = m_configurator.knownPortals();
        m_problem->setText(known.isEmpty()
                               ? tr("\"%1\" is not a known Portal, and no list of Portals could be loaded: check "
                                    "this computer's connection to the internet.")
                                     .arg(domain)
                               : tr("\"%1\" is not a known Portal. Enter one of: %2 (spelled exactly so).")
                                     .arg(domain, known.join(QStringLiteral(", "))));
    }
    m_problem->setVisible(unknown);
}

void SelectCloudPortalPage::accept()
{
    if (isComplete())
        m_configurator.setPortal(m_domain->text());
}
