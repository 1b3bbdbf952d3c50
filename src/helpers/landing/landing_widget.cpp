#include "helpers/landing/landing_widget.h"

#include "helpers/landing/announcements_card_button.h"
#include "helpers/landing/recent_projects_widget.h"
#include "helpers/landing/software_release_card_button.h"
#include "pellin_core/calendar_names.h"
#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/layout/center_layout.h"
#include "project_file/build_info.h"
#include "style/card_button.h"
#include "style/svg_view.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {

CardButton* commandCard(QAction* action, const char* name, QWidget* parent)
{
    auto* card = new CardButton(parent);
    card->setObjectName(QLatin1String(name));
    if (action)
        card->setDefaultAction(action);
    return card;
}

// A key that types a character that begins a name: not a shortcut, not a
// Space or Return, which press the focused card.
bool beginsAName(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && text.front().isLetterOrNumber();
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
    m_newProject = sources.newProject;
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

void LandingWidget::keyPressEvent(QKeyEvent* event)
{
    if (beginsAName(*event) && m_newProject && m_newProject->isEnabled() && isVisible()) {
        event->accept();
        beginNewProjectWith(event->text());
        return;
    }
    TranslatableWidget<QWidget, Ui::NoForm>::keyPressEvent(event);
}

void LandingWidget::beginNewProjectWith(const QString& typed)
{
    // The page gives its name field the focus as it shows; the keys typed
    // after the letter are queued behind it and follow it there. The letter
    // goes to the first field the focus comes to, and only to a text field:
    // anything else that opens first (a question) is not typed into.
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(qApp, &QApplication::focusChanged, this, [watch, typed](QWidget*, QWidget* now) {
        QObject::disconnect(*watch);
        auto* field = qobject_cast<QLineEdit*>(now);
        if (!field || field->isReadOnly())
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(field, &press);
    });
    const QPointer<LandingWidget> alive(this);
    m_newProject->trigger();
    // The page may have run and closed within the trigger: no focus later on
    // is the letter's.
    if (alive)
        disconnect(*watch);
}

void LandingWidget::retranslate()
{
    // The list shows no heading of its own: a reader hears what it holds.
    m_recent->view()->setAccessibleName(tr("Recent projects"));
    m_version->setText(Pellin::digitsText(BuildInfo::version.toString(false)) + QStringLiteral(" (")
                       + tr("Revision %1").arg(BuildInfo::commit()) + QLatin1Char(')'));
}
