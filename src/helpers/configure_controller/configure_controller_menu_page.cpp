/*
 * Builds a column of cards and keeps their state and subtitles in step with the controller the
 * model follows. A change of the node runs both update methods, a change of language runs only the
 * text one, and a timer that runs while the page is shown renews the clock line alone. All
 * subtitles go through one setter, which stores the text and the flag that shows it separately. A
 * click only emits a page id; going there is left to whoever listens.
 */
#include "helpers/configure_controller/configure_controller_menu_page.h"

#include "helpers/configure_controller/configure_controller_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/vesko_title_label.h"
#include "text_utils/size_texts.h"

#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

ConfigureControllerMenuPage::ConfigureControllerMenuPage(HelperWidget& helper, ConfigureControllerHelperModel& model)
    : HelperPage(helper)
    , m_model(model)
    , m_title(new VeskoTitleLabel(this))
    , m_notice(new QLabel(this))
    , m_timer(new QTimer(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    static constexpr const char* names[] = {"networkCard", "usersCard", "clockCard", "storageCard", "advancedCard"};
    for (int i = 0; i < CardCount; ++i) {
        auto* card = new CardButton(this);
        card->setObjectName(QLatin1String(names[i]));
        card->card.flags |= CardStyle::HasDisclosureArrow;
        // The loop index is captured by value: by the time of a click the loop variable is gone.
        connect(card, &CardButton::clicked, this, [this, i] { emit activated(pageOf(Card(i))); });
        m_cards[std::size_t(i)] = card;
        layout->addWidget(card);
        // The notice speaks of "the following options", so it has to stand right below the network
        // card and above the ones it explains.
        if (i == NetworkCard)
            layout->addWidget(m_notice);
    }
    layout->addStretch(1);
    m_notice->setWordWrap(true);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
    m_notice->setContentsMargins(0, margin, 0, margin);
    m_notice->hide();
    setFocusProxy(m_cards[NetworkCard]);
    m_timer->setInterval(ClockRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &ConfigureControllerMenuPage::refreshClock);
    // Availability, user count, storage state and addresses can all change while the page is open,
    // so each node change renews the whole page.
    connect(&m_model.editor(), &NodeWatcher::nodeChanged, this, &ConfigureControllerMenuPage::refresh);
    updateStates();
    retranslate();
}

// The numbers are values of ConfigureControllerHelper::Page in the order of Card: ClockCard is 2
// and gives 11, which is ClockPage there. Nothing ties the two lists together at compile time, so
// a new card or a renumbered page must be carried over here.
int ConfigureControllerMenuPage::pageOf(Card card)
{
    static constexpr int pages[] = {6, 8, 11, 15, 16};
    return pages[card];
}

void ConfigureControllerMenuPage::retranslate()
{
    m_title->setText(tr("Settings"));
    const QString texts[] = {tr("Network"), tr("Users"), tr("Clock"), tr("Storage"), tr("Advanced")};
    for (int i = 0; i < CardCount; ++i)
        m_cards[std::size_t(i)]->setText(texts[i]);
    setFinishButtonText(tr("Close"));
    updateDescriptions();
}

void ConfigureControllerMenuPage::refresh()
{
    updateStates();
    updateDescriptions();
}

void ConfigureControllerMenuPage::updateStates()
{
    const bool available = m_model.isAvailable();
    m_notice->setVisible(!available);
    // Starts after the network card, which stays enabled since changing the network settings is
    // the way back for a controller on another network.
    for (int i = UsersCard; i < CardCount; ++i)
        m_cards[std::size_t(i)]->setEnabled(available);
}

// An empty text drops the subtitle flag even when shown is true, so a card never reserves a blank
// line.
void ConfigureControllerMenuPage::setDescription(Card which, const QString& text, bool shown)
{
    CardButton* card = m_cards[std::size_t(which)];
    card->card.subtitle = text;
    if (shown && !text.isEmpty())
        card->card.flags |= CardStyle::HasSubtitle;
    else
        card->card.flags &= ~int(CardStyle::HasSubtitle);
    // The subtitle flag and text may alter the card's size as well as its look, so the layout is
    // told before the repaint is asked for.
    card->updateGeometry();
    card->update();
}

void ConfigureControllerMenuPage::updateDescriptions()
{
    const NodeEditor& editor = m_model.editor();
    const bool available = m_model.isAvailable();
    const QString name = editor.displayName();
    if (available)
        m_notice->clear();
    else if (editor.insideSubnet())
        m_notice->setText(tr("The following options are disabled because %1 is running a different firmware version. "
                             "Try reloading the firmware.")
                              .arg(name));
    else
        m_notice->setText(tr("The following options are disabled because %1 is on a different network. Try changing "
                             "the network settings.")
                              .arg(name));
    // Set whether or not the controller is available, as this card can be used in both cases.
    setDescription(NetworkCard, m_model.usesDhcp() ? tr("Automatic") : m_model.addressText(), true);
    const int users = editor.userCount();
    // When unavailable the old lines stay but are not shown.
    if (available) {
        setDescription(UsersCard,
                       users == 0 ? tr("No user accounts. Security is disabled.") : tr("%n user account(s)", "", users),
                       true);
        switch (m_model.storageState()) {
        case ConfigureControllerHelperModel::StorageMissing:
            setDescription(StorageCard, tr("The storage media is missing."), true);
            break;
        case ConfigureControllerHelperModel::StorageReadOnly:
            setDescription(StorageCard, tr("The storage media is read-only."), true);
            break;
        case ConfigureControllerHelperModel::StorageCorrupt:
            setDescription(StorageCard, tr("The storage media is corrupt."), true);
            break;
        // Takes the good state and any value not listed above, so an unknown state shows the
        // capacity and no warning.
        default:
            setDescription(StorageCard, TextUtils::byteSizeText(m_model.storageCapacity()), true);
            break;
        }
        refreshClock();
    } else {
        // Each card gets its own text back with the flag cleared. The advanced card is left out
        // because it is given no subtitle in the first place.
        for (Card card : {UsersCard, ClockCard, StorageCard})
            setDescription(card, m_cards[std::size_t(card)]->card.subtitle, false);
    }
}

void ConfigureControllerMenuPage::refreshClock()
{
    // The timer may fire while the controller is unavailable; without this test it would bring
    // back the line that updateDescriptions had hidden.
    if (m_model.isAvailable())
        setDescription(ClockCard, m_model.editor().nodeLocalTimeText(), true);
}

void ConfigureControllerMenuPage::showEvent(QShowEvent* event)
{
    HelperPage::showEvent(event);
    // The first timeout comes only after a full interval, so the time is brought up to date at
    // once instead of showing an old one for half a second.
    refreshClock();
    m_timer->start();
}

void ConfigureControllerMenuPage::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    HelperPage::hideEvent(event);
}
