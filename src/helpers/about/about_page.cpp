/*
 * Lays the page out from top to bottom in the constructor: the logos, a stretch, the three build
 * lines, an optional row of links and one card for each action. The constructor leaves the three
 * labels empty; retranslate() fills them from BuildInfo, so it has to run before they show text.
 * The logos come from styleChanged(), which the constructor calls itself and which can run again
 * for another theme.
 */
#include "helpers/about/about_page.h"

#include "appengine/flavours/flavour_definition.h"
#include "helpers/about/about_helper_actions.h"
#include "helpers/about/about_texts.h"
#include "helpers/helper_widget.h"
#include "pellin_core/gui/interface_scale.h"
#include "project_file/build_info.h"
#include "style/card_button.h"
#include "style/desktop_opener.h"
#include "style/svg_view.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* centredLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

} // namespace

AboutPage::AboutPage(HelperWidget& helper, AboutHelperActions& actions, const FlavourDefinition& flavour)
    : HelperPage(helper), m_applicationLogo(new SvgView(this)), m_makerLogo(new SvgView(this)),
      m_copyright(centredLabel(this, "copyrightLabel")), m_version(centredLabel(this, "versionLabel")),
      m_build(centredLabel(this, "buildLabel"))
{
    setButtonMask(HelperNavigation::Finish);
    m_applicationLogo->setObjectName(QStringLiteral("applicationLogo"));
    m_makerLogo->setObjectName(QStringLiteral("makerLogo"));
    m_applicationLogo->setFixedHeight(int(Pellin::dpiScaled(100)));
    m_makerLogo->setFixedHeight(int(Pellin::dpiScaled(30)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_applicationLogo);
    layout->addSpacing(int(Pellin::dpiScaled(10)));
    layout->addWidget(m_makerLogo);
    layout->addStretch(1);
    layout->addWidget(m_copyright);
    layout->addWidget(m_version);
    layout->addWidget(m_build);
    // The position of this call sets the row's place: addSocialRow() appends to the end of the
    // page's layout, so it runs after the build label is added and before the cards.
    addSocialRow(flavour);
    for (QAction* action : {actions.releaseNotes(), actions.whatsNew(), actions.licences()}) {
        auto* card = new CardButton(this);
        card->setObjectName(action->objectName() + QStringLiteral("Card"));
        card->card.flags |= CardStyle::HasDisclosureArrow;
        card->setDefaultAction(action);
        layout->addWidget(card);
        m_cards.append(card);
    }
    // Called from the constructor, this runs AboutPage's own version, even if a derived class
    // overrides it.
    styleChanged();
}

// Needs the page's layout to be installed already, and to be a QVBoxLayout, as the cast at the end
// relies on it.
void AboutPage::addSocialRow(const FlavourDefinition& flavour)
{
    const std::pair<const QUrl*, const char*> links[] = {
        {&flavour.facebookPage, "facebook"},
        {&flavour.instagramPage, "instagram"},
        {&flavour.linkedInPage, "linked_in"},
        {&flavour.twitterPage, "twitter"},
    };
    // Stays null until the first usable link, so it also tells whether a row exists. An edition
    // with one valid link out of four gets a row with one button; with none, no widget is made.
    QHBoxLayout* row = nullptr;
    for (const auto& [link, name] : links) {
        if (link->isEmpty() || !link->isValid())
            continue;
        if (!row) {
            m_socialRow = new QWidget(this);
            m_socialRow->setObjectName(QStringLiteral("socialRow"));
            row = new QHBoxLayout(m_socialRow);
            row->setContentsMargins(0, 0, 0, 0);
            row->addStretch(1);
        }
        auto* button = new QToolButton(m_socialRow);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRaise(true);
        const int side = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, button);
        button->setIconSize(QSize(side, side));
        const QString icon = QStringLiteral("lmri:/icons/third_party/") + QString::fromLatin1(name) + QStringLiteral(".png");
        // A link whose icon file does not exist still gets a button, with the link's host as its
        // text.
        if (QFileInfo::exists(icon))
            button->setIcon(QIcon(icon));
        else
            button->setText(link->host());
        button->setToolTip(link->toString());
        // The click handler keeps its own copy of the URL: link points into the flavour, which the
        // page does not hold on to after construction.
        const QUrl target = *link;
        connect(button, &QToolButton::clicked, this, [target] { DesktopOpener::open(target); });
        row->addWidget(button);
    }
    if (!row)
        return;
    // Pairs with the stretch put in when the row was made, so the buttons stay centred however
    // many there are.
    row->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_socialRow);
}

void AboutPage::retranslate()
{
    // The build's raw strings go to AboutTexts, which does the formatting for the locale, so
    // running this again after a language change renews digits and date forms as well as words.
    m_copyright->setText(AboutTexts::copyrightLine(BuildInfo::buildDate()));
    m_version->setText(AboutTexts::versionLine(BuildInfo::version, BuildInfo::commit()));
    m_build->setText(AboutTexts::buildLine(BuildInfo::buildTime(), BuildInfo::buildDate()));
}

void AboutPage::styleChanged()
{
    m_applicationLogo->load(QStringLiteral("lmri:/images/app_logo.svg"));
    m_makerLogo->load(QStringLiteral("lmri:/images/vendor_logo.svg"));
}
