#include "helpers/landing/landing_widget.h"

#include "helpers/landing/announcements_card_button.h"
#include "helpers/landing/recent_projects_widget.h"
#include "helpers/landing/software_release_card_button.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/layout/center_layout.h"
#include "project_file/build_info.h"
#include "style/card_button.h"
#include "style/svg_view.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

CardButton* commandCard(QAction* action, const char* name, QWidget* parent)
{
    auto* card = new CardButton(parent);
    card->setObjectName(QLatin1String(name));
    if (action)
        card->setDefaultAction(action);
    return card;
}

} // namespace

LandingWidget::LandingWidget(const Sources& sources, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    setObjectName(QStringLiteral("landingWidget"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("landingColumn"));
    column->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_logo = new SvgView(column);
    m_logo->setObjectName(QStringLiteral("landingLogo"));
    m_logo->setFixedHeight(int(Pellin::dpiScaled(100)));
    m_new = commandCard(sources.newProject, "newProjectCard", column);
    m_open = commandCard(sources.openProject, "openProjectCard", column);
    m_recent = new RecentProjectsWidget(sources.recentFiles, column);
    if (sources.releases)
        m_releaseCard = new SoftwareReleaseCardButton(*sources.releases, column);
    if (sources.announcements)
        m_announcementsCard = new AnnouncementsCardButton(*sources.announcements, column);
    m_notice = new QLabel(column);
    m_notice->setObjectName(QStringLiteral("landingNotice"));
    m_notice->setAlignment(Qt::AlignCenter);
    m_notice->setWordWrap(true);
    m_notice->hide();
    m_version = new QLabel(column);
    m_version->setObjectName(QStringLiteral("landingVersion"));
    m_version->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(column);
    layout->addWidget(m_logo, 0);
    layout->addSpacing(int(Pellin::dpiScaled(10)));
    layout->addWidget(m_notice);
    layout->addWidget(m_new);
    layout->addWidget(m_open);
    layout->addWidget(m_recent, 1);
    if (m_releaseCard)
        layout->addWidget(m_releaseCard);
    if (m_announcementsCard)
        layout->addWidget(m_announcementsCard);
    layout->addWidget(m_version);

    auto* centre = new CenterLayout(this);
    centre->setHorizontalFraction(0.5);
    centre->addWidget(column);
    loadLogo();
    retranslate();
}

void LandingWidget::setNotice(const QString& text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

void LandingWidget::loadLogo()
{
    m_logo->load(QStringLiteral("lmri:/images/app_logo.svg"));
    ++m_logoLoads;
}

void LandingWidget::changeEvent(QEvent* event)
{
    // The logo is the theme's: a theme switch restyles the widgets.
    if (event->type() == QEvent::StyleChange && m_logo)
        loadLogo();
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void LandingWidget::retranslate()
{
    // The list shows no heading of its own: a reader hears what it holds.
    m_recent->view()->setAccessibleName(tr("Recent projects"));
    m_version->setText(BuildInfo::version.toString(false) + QStringLiteral(" (")
                       + tr("Revision %1").arg(BuildInfo::commit()) + QLatin1Char(')'));
}
