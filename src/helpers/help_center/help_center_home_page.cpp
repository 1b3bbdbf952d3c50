/*
 * Lays out three cards with the support contact below them. The cards carry the actions they are
 * given, so the page decides nothing about navigation, and retranslate() sets only the contact
 * texts because the cards' wording belongs to the actions. The support address is fixed at
 * construction, which also settles whether the contact lines show.
 */
#include "helpers/help_center/help_center_home_page.h"

#include "helpers/help_center/help_center_actions.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/desktop_opener.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

HelpCenterHomePage::HelpCenterHomePage(HelperWidget& helper, HelpCenterActions& actions,
                                       const QString& supportAddress)
    : HelperPage(helper)
    , m_address(supportAddress)
    , m_documentation(new CardButton(this))
    , m_walkthroughs(new CardButton(this))
    , m_shortcuts(new CardButton(this))
    , m_contact(new QLabel(this))
    , m_mail(new QLabel(this))
{
    setObjectName(QStringLiteral("helpCenterHomePage"));
    m_documentation->setObjectName(QStringLiteral("browseDocumentationButton"));
    m_walkthroughs->setObjectName(QStringLiteral("walkthroughsButton"));
    m_shortcuts->setObjectName(QStringLiteral("keyboardShortcutsButton"));
    m_mail->setObjectName(QStringLiteral("supportMailLabel"));
    m_documentation->setDefaultAction(actions.documentationAction());
    m_walkthroughs->setDefaultAction(actions.walkthroughsAction());
    m_shortcuts->setDefaultAction(actions.shortcutsAction());
    m_contact->setWordWrap(true);
    m_mail->setTextFormat(Qt::RichText);
    m_mail->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The desktop gets the mail link only: the label opens nothing itself.
    m_mail->setOpenExternalLinks(false);
    connect(m_mail, &QLabel::linkActivated, this, [](const QString& link) { DesktopOpener::openLink(QUrl(link)); });
    const bool contact = !m_address.isEmpty();
    m_contact->setVisible(contact);
    m_mail->setVisible(contact);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_documentation);
    layout->addWidget(m_walkthroughs);
    layout->addWidget(m_shortcuts);
    // The stretch keeps the cards at the top and pushes the contact lines to the bottom edge.
    layout->addStretch(1);
    layout->addWidget(m_contact);
    layout->addWidget(m_mail);
    // Focus given to the page lands on the first card.
    setFocusProxy(m_documentation);
    retranslate();
}

HelpCenterHomePage::~HelpCenterHomePage() = default;

void HelpCenterHomePage::retranslate()
{
    m_contact->setText(tr("Can't find what you are looking for? Contact us."));
    const QUrl mail(QStringLiteral("mailto:") + m_address);
    // The address enters the markup twice: as a percent-encoded URL in the link and as plain text
    // for the reader. Both are HTML-escaped, since a quote or angle bracket would otherwise break
    // the tag. Passing both to one arg() call fills the marks in a single pass, so a percent
    // sequence from the encoding is not taken for a place marker.
    m_mail->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                        .arg(mail.toString(QUrl::FullyEncoded).toHtmlEscaped(), m_address.toHtmlEscaped()));
}
