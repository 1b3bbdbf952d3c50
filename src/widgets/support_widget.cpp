/*
 * Lays out the support buttons in a two-column grid and opens the link behind the one clicked.
 * Construction adds the buttons in display order, leaving out links that are empty, and then
 * colours them. When a link button reports that the desktop could not open its link, the widget
 * shows a message box with the address to copy. Palette changes are applied again whenever the
 * style changes.
 */
#include "widgets/support_widget.h"

#include "style/action_text.h"
#include "style/desktop_opener.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeySequence>
#include <QMessageBox>

SupportWidget::UrlButton::UrlButton(QUrl url, Text text, Text description, QWidget* parent)
    : TranslatableWidget<QPushButton, Ui::NoForm>(parent)
    , m_url(std::move(url))
    , m_text(std::move(text))
    , m_description(std::move(description))
{
}

void SupportWidget::UrlButton::retranslate()
{
    // Calling the stored functions again fetches the texts in the current language; a stored
    // string would stay in the old one.
    setText(m_text());
    setToolTip(toolTipWithShortcut(m_text(), QKeySequence(), m_description()));
}

bool SupportWidget::UrlButton::openUrl()
{
    return DesktopOpener::openLink(m_url);
}

SupportWidget::SupportWidget(const Links& links, std::function<void()> showWalkthroughs, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_grid(new QGridLayout(this))
    , m_walkthroughs(new QPushButton(this))
{
    setObjectName(QStringLiteral("supportWidget"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_walkthroughs->setObjectName(QStringLiteral("walkthroughsButton"));
    // Without a callback the button stays in the grid but is disabled.
    m_walkthroughs->setEnabled(bool(showWalkthroughs));
    connect(m_walkthroughs, &QPushButton::clicked, this, [showWalkthroughs] {
        if (showWalkthroughs)
            showWalkthroughs();
    });
    place(m_walkthroughs);
    addUrlButton(
        links.onlineManual, [] { return tr("Online Manual"); },
        [] { return tr("Open the online Help for more information about the software"); });
    // Tested here because the mailto prefix alone already makes a URL that is not empty, which
    // addUrlButton would accept.
    if (!links.feedbackAddress.isEmpty())
        addUrlButton(
            QUrl(QStringLiteral("mailto:") + links.feedbackAddress), [] { return tr("Send Feedback"); },
            [] { return tr("Email us if you have feedback, questions or comments"); });
    addUrlButton(
        links.onlineSupport, [] { return tr("Online Support"); },
        [] { return tr("Find downloads, documentation and technical support"); });
    // Comes after the buttons are added, since it colours only those already in the list.
    applyPalette();
}

SupportWidget::~SupportWidget() = default;

void SupportWidget::place(QWidget* button)
{
    // Fills the grid row by row: the third button has m_next 2 and lands in row 1, column 0.
    m_grid->addWidget(button, m_next / 2, m_next % 2);
    ++m_next;
}

void SupportWidget::addUrlButton(const QUrl& url, UrlButton::Text text, UrlButton::Text description)
{
    // Returning before place keeps the grid free of gaps. Without a manual link, the next button
    // takes row 0, column 1.
    if (url.isEmpty())
        return;
    auto* button = new UrlButton(url, std::move(text), std::move(description), this);
    connect(button, &QPushButton::clicked, this, [this, button] {
        if (!button->openUrl())
            showOpenFailure(button->url());
    });
    place(button);
    m_buttons.append(button);
}

void SupportWidget::retranslate()
{
    // The constructor sets no text on this button, so it is blank until this runs.
    m_walkthroughs->setText(tr("Walkthroughs"));
    m_walkthroughs->setToolTip(
        toolTipWithShortcut(tr("Walkthroughs"), QKeySequence(), tr("Step-by-step instructions for guided tasks")));
}

QMessageBox* SupportWidget::failureMessage() const
{
    return m_failure.data();
}

void SupportWidget::showOpenFailure(const QUrl& url)
{
    // Where no browser or mail program starts, the address is still the
    // user's to copy. Shown over the window without waiting for the answer.
    const QString address = url.scheme() == QLatin1String("mailto") ? url.path() : url.toString();
    // A second failure replaces the message still open instead of stacking another on it.
    delete m_failure;
    m_failure = new QMessageBox(QMessageBox::Information, tr("No program could open the link"),
                                tr("No program could be started to open %1. Copy the address into a browser or mail "
                                   "program yourself.")
                                    .arg(address),
                                QMessageBox::Ok, window());
    m_failure->setObjectName(QStringLiteral("supportLinkFailureMessage"));
    m_failure->setAttribute(Qt::WA_DeleteOnClose);
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_failure->open();
}

bool SupportWidget::event(QEvent* event)
{
    // Setting palettes on the buttons raises palette changes, not style changes, so this does not
    // trigger itself.
    if (event->type() == QEvent::StyleChange)
        applyPalette();
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void SupportWidget::applyPalette()
{
    // The buttons stand on the page like its cards: base colour, text colour.
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only these two roles are set, for each colour group, so a disabled button gets the
        // disabled shades and the other roles are still inherited.
        palette.setBrush(group, QPalette::Button, palette.brush(group, QPalette::Base));
        palette.setBrush(group, QPalette::ButtonText, palette.brush(group, QPalette::Text));
    }
    m_walkthroughs->setPalette(palette);
    for (UrlButton* button : m_buttons)
        button->setPalette(palette);
}
