/*
 * Keeps the title, the notes and the Remote Site block around the controller list in step with the
 * device model, the node controller and the cloud connection. The update methods take nothing from
 * the signals that start them: they read the current rows, typed addresses and interfaces again,
 * so repeated or overlapping signals do no harm. updateUnreached() ends by refreshing the
 * still-sought line and the title, which is why setSoughtAddresses() needs that single call. A
 * listed row takes precedence everywhere: it hides the notes meant for an empty list and sets the
 * "Online" title.
 */
#include "helpers/discovered_controller_helper_page.h"

#include "cloud/cloud_connection.h"
#include "helpers/no_discovery_text.h"
#include "helpers/sought_addresses_text.h"
#include "models/checkable_device_model.h"
#include "node_network/node_controller.h"
#include "style/card_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr std::uint8_t ControllerType = 7;

} // namespace

DiscoveredControllerHelperPage::DiscoveredControllerHelperPage(HelperWidget& helper, NodeController& nodes,
                                                               NodeBeacon& beacon, QAbstractItemModel& devices)
    : DiscoveredDeviceHelperPage(helper, nodes, beacon, devices),
      m_nodes(nodes),
      m_noDiscovery(new QLabel(this)),
      m_stillSought(new QLabel(this)),
      m_unreached(new QLabel(this)),
      m_remoteSiteBlock(new QWidget(this)),
      m_cantSee(new QLabel(m_remoteSiteBlock)),
      m_remoteSiteButton(new CardButton(m_remoteSiteBlock))
{
    // The members are initialised by now, so a row change caused by this filter can already reach
    // updateTitle() of this class through the connections the base constructor made.
    setDeviceTypes({ControllerType});
    auto* layout = new QVBoxLayout(m_remoteSiteBlock);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_cantSee);
    layout->addWidget(m_remoteSiteButton);
    m_cantSee->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_remoteSiteButton->card.flags |= CardStyle::HasSubtitle | CardStyle::HasDisclosureArrow;
    // Stays hidden until setCloudConnection() is given a connection that is not null.
    m_remoteSiteBlock->hide();
    // Index 2 is used for three widgets here, so the order of these calls matters for where each
    // ends up; keep it when adding another.
    insertWidget(2, m_remoteSiteBlock);
    connect(m_remoteSiteButton, &CardButton::clicked, this, &DiscoveredControllerHelperPage::cloudConfigurationRequested);
    m_noDiscovery->setObjectName(QStringLiteral("noDiscoveryLabel"));
    m_noDiscovery->setWordWrap(true);
    m_noDiscovery->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_noDiscovery->hide();
    insertWidget(1, m_noDiscovery);
    m_stillSought->setObjectName(QStringLiteral("stillSoughtLabel"));
    m_stillSought->setWordWrap(true);
    m_stillSought->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_stillSought->hide();
    insertWidget(2, m_stillSought);
    m_unreached->setObjectName(QStringLiteral("unreachedLabel"));
    m_unreached->setWordWrap(true);
    m_unreached->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_unreached->hide();
    insertWidget(2, m_unreached);
    // What the table knows of the typed addresses changes with the units it
    // finds there, and with a unit that answers without naming itself.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(deviceModel(), signal, this, &DiscoveredControllerHelperPage::updateStillSought);
    connect(deviceModel(), &QAbstractItemModel::modelReset, this, &DiscoveredControllerHelperPage::updateStillSought);
    connect(&m_nodes, &NodeController::nodeFound, this, &DiscoveredControllerHelperPage::updateStillSought);
    connect(&m_nodes, &NodeController::nodeConfigChanged, this, &DiscoveredControllerHelperPage::updateStillSought);
    connect(&m_nodes, &NodeController::directAddressesChanged, this,
            &DiscoveredControllerHelperPage::updateStillSought);
    // A refusal or silence at a typed address is known at its first attempt.
    connect(&m_nodes, &NodeController::directAddressesChanged, this, &DiscoveredControllerHelperPage::updateUnreached);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(deviceModel(), signal, this, &DiscoveredControllerHelperPage::updateUnreached);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(deviceModel(), signal, this, &DiscoveredControllerHelperPage::updateNoDiscoveryNote);
    connect(deviceModel(), &QAbstractItemModel::modelReset, this, &DiscoveredControllerHelperPage::updateNoDiscoveryNote);
    // A change of interfaces moves no row, so the model's signals would not refresh the two texts
    // that depend on nothingDiscoverable().
    connect(&m_nodes, &NodeController::discoveryInterfacesChanged, this, [this] {
        updateTitle();
        updateNoDiscoveryNote();
    });
    // Comes last because it writes to the labels and the button made above. Called from a
    // constructor, it runs this class's version even when a subclass overrides it.
    retranslate();
}

DiscoveredControllerHelperPage::~DiscoveredControllerHelperPage() = default;

// The name is outside tr(), so it is the same in every language. Callers form the plural by
// putting an "s" after the placeholder, so a name that needs another plural would not fit their
// texts.
QString DiscoveredControllerHelperPage::deviceTypeName() const
{
    return QStringLiteral("Kivorra Control");
}

// The first case that holds wins. Typed addresses come before missing discovery, so on a computer
// that cannot discover, the title still speaks of the address the user gave. With no rows and two
// addresses typed, it names both, separated by a comma, once unreachedText() has a reason; until
// then it says they are being looked for.
void DiscoveredControllerHelperPage::updateTitle()
{
    // Nothing found yet at a typed address is not "none online": the
    // answer may still come.
    if (deviceModel()->rowCount() > 0)
        m_title = tr("Online %1s").arg(deviceTypeName());
    else if (!m_sought.isEmpty() && !unreachedText().isEmpty())
        m_title = tr("No %1 found at %2").arg(deviceTypeName(), m_sought.join(QStringLiteral(", ")));
    else if (!m_sought.isEmpty())
        m_title = soughtAddressesText(deviceTypeName(), m_sought);
    else if (nothingDiscoverable())
        m_title = noDiscoveryTitle();
    else
        m_title = tr("No %1s online").arg(deviceTypeName());
    // The text is kept as well as shown, so that title() returns exactly what was set last.
    setTitle(m_title);
}

// The base call covers the title, the subtitle and the find button. The labels of this class store
// finished strings, so each has to be composed again for the new language.
void DiscoveredControllerHelperPage::retranslate()
{
    DiscoveredDeviceHelperPage::retranslate();
    m_cantSee->setText(tr("Can't see your %1?").arg(deviceTypeName()));
    updateRemoteSiteTexts();
    updateNoDiscoveryNote();
    updateStillSought();
    updateUnreached();
}

void DiscoveredControllerHelperPage::onActivated()
{
    // No signal of the connection is listened to here, so the site's id and name are read afresh
    // whenever the page is opened.
    updateRemoteSiteTexts();
    // The computer's interfaces may have changed since the page was made.
    updateTitle();
    updateNoDiscoveryNote();
    // Back from the find page with another address typed.
    updateStillSought();
}

void DiscoveredControllerHelperPage::updateStillSought()
{
    // With nothing listed the title says it already. Beside a listed
    // controller an address still sought is said as the title says it: why
    // nothing is found there once that is known, not "Looking for" for as
    // long as the page is open.
    const QStringList sought =
        deviceModel()->rowCount() > 0 ? m_nodes.addressesSoughtFor(NodeKey()) : QStringList();
    // Without a sought address the old text stays in the label, which does not matter because the
    // label is hidden below.
    if (!sought.isEmpty()) {
        const QString why = unreachedText();
        m_stillSought->setText(why.isEmpty() ? soughtAddressesText(deviceTypeName(), sought) : why);
    }
    m_stillSought->setVisible(!sought.isEmpty());
}

// The title, the still-sought line and the note on the empty list share this text, so they agree
// about the reason. Callers take an empty result to mean that no reason is known yet.
QString DiscoveredControllerHelperPage::unreachedText() const
{
    return unreachedAddressesText(m_nodes, deviceTypeName(), tr("it is listed once it does."));
}

// Brings every text that depends on the typed addresses up to date. With one address typed, no
// rows and a known reason, the note appears; as soon as a row is listed, the reason is dropped and
// the note hides.
void DiscoveredControllerHelperPage::updateUnreached()
{
    // Only for the addresses this page was given: a page that says why
    // beside its own buttons has none.
    const QString why = m_sought.isEmpty() || deviceModel()->rowCount() > 0 ? QString() : unreachedText();
    if (!why.isEmpty())
        m_unreached->setText(
            tr("%1 It is tried again meanwhile; find it again by its address to try it now, or type another in its place.")
                .arg(why));
    m_unreached->setVisible(!why.isEmpty());
    // These two read unreachedText() as well and would otherwise show the earlier state. Neither
    // calls back into this method, so there is no loop.
    updateStillSought();
    updateTitle();
}

// Asked anew on each call and not stored, so callers see the interfaces as they are at that
// moment.
bool DiscoveredControllerHelperPage::nothingDiscoverable() const
{
    return !m_nodes.canDiscover();
}

// The explanation depends on whether the page has a find button. addFindDeviceButton() runs after
// the constructor and does not refresh this note, so a text composed before it is put right by a
// later call, such as the one in onActivated().
void DiscoveredControllerHelperPage::updateNoDiscoveryNote()
{
    const bool shown = deviceModel()->rowCount() == 0 && nothingDiscoverable();
    if (shown)
        m_noDiscovery->setText(noDiscoveryExplanation(deviceTypeName(), findButton() != nullptr));
    m_noDiscovery->setVisible(shown);
}

// The page shares ownership, so the connection lives at least as long as it is set here. Null is
// allowed: it hides the block, and the texts fall back to the offer to connect.
void DiscoveredControllerHelperPage::setCloudConnection(std::shared_ptr<const CloudConnection> connection)
{
    m_connection = std::move(connection);
    m_remoteSiteBlock->setVisible(m_connection != nullptr);
    updateRemoteSiteTexts();
}

// Replaces the earlier addresses. An empty list hides the unreached note and returns the title to
// the wording without addresses.
void DiscoveredControllerHelperPage::setSoughtAddresses(const QStringList& addresses)
{
    m_sought = addresses;
    updateUnreached();
}

void DiscoveredControllerHelperPage::updateRemoteSiteTexts()
{
    // A connection without a site id is treated like no connection at all: the button then offers
    // to connect, not to configure.
    if (m_connection && !m_connection->siteId().isEmpty()) {
        m_remoteSiteButton->setText(tr("Configure Remote Site connection"));
        m_remoteSiteButton->card.subtitle = m_connection->siteName();
    } else {
        m_remoteSiteButton->setText(tr("Connect to a Remote Site"));
        m_remoteSiteButton->card.subtitle =
            tr("%1s connected to a Remote Site require you to log in before they can be found.").arg(deviceTypeName());
    }
    // A new subtitle can change the size the button needs as well as its look, so the layout is
    // told first and a repaint is requested after it.
    m_remoteSiteButton->updateGeometry();
    m_remoteSiteButton->update();
}
