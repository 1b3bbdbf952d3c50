#include "helpers/landing/landing_widget.h"

#include "pellin_widgets/window_utilities.h"
#include "appengine/services/application_identity.h"
#include "pellin_widgets/recent_files.h"
#include "pellin_widgets/recent_files_model.h"
#include "helpers/landing/recent_file_delegate.h"
#include "style/svg_view.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

LandingWidget::LandingWidget(RecentFiles* recentFiles, QAction* newProject, QAction* openProject, QWidget* parent)
    : QWidget(parent), m_recentFiles(recentFiles)
{
    setObjectName(QStringLiteral("landingWidget"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);

    m_logo = new SvgView(this);
    m_logo->setObjectName(QStringLiteral("landingLogo"));
    m_logo->setFixedHeight(64);
    m_logo->load(QStringLiteral("lmri:/images/app_logo.svg"));
    m_title = new QLabel(this);
    QFont titleFont = scaledFont(m_title->font(), 2.0);
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    m_new = new QPushButton(this);
    m_open = new QPushButton(this);
    if (newProject)
        connect(m_new, &QPushButton::clicked, newProject, &QAction::trigger);
    if (openProject)
        connect(m_open, &QPushButton::clicked, openProject, &QAction::trigger);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_new);
    buttons->addWidget(m_open);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout;
    column->addWidget(m_logo);
    column->addWidget(m_title);
    column->addSpacing(16);
    column->addLayout(buttons);
    if (m_recentFiles) {
        m_recentTitle = new QLabel(this);
        m_recentModel = new RecentFilesModel(m_recentFiles, this);
        m_recentList = new QListView(this);
        m_recentList->setObjectName(QStringLiteral("recentFilesList"));
        m_recentList->setModel(m_recentModel);
        // Cards, one per file, with the folder under the name.
        m_recentList->setItemDelegate(new RecentFileDelegate(m_recentList));
        m_recentList->setFrameShape(QFrame::NoFrame);
        // The cards sit on the page's own background.
        m_recentList->viewport()->setAutoFillBackground(false);
        m_recentList->setSpacing(2);
        m_recentList->setMouseTracking(true);
        m_recentList->setUniformItemSizes(false);
        m_recentList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(m_recentList, &QListView::activated, this, [this, openProject](const QModelIndex& index) {
            const QString path = index.data(RecentFilesModel::PathRole).toString();
            // The placeholder row browses for a file.
            if (!path.isEmpty())
                emit m_recentFiles->triggered(path);
            else if (openProject)
                openProject->trigger();
        });
        column->addSpacing(16);
        column->addWidget(m_recentTitle);
        column->addWidget(m_recentList, 1);
    } else {
        column->addStretch(1);
    }

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(48, 48, 48, 48);
    outer->addLayout(column, 2);
    outer->addStretch(1);
    retranslate();
}

void LandingWidget::changeEvent(QEvent* event)
{
    // The logo is the theme's: a theme switch restyles the widgets.
    if (event->type() == QEvent::StyleChange && m_logo)
        m_logo->load(QStringLiteral("lmri:/images/app_logo.svg"));
    QWidget::changeEvent(event);
}

void LandingWidget::retranslate()
{
    m_title->setText(VeskoIdentity::productName);
    m_new->setText(tr("New Project..."));
    m_open->setText(tr("Open Project..."));
    if (m_recentTitle)
        m_recentTitle->setText(tr("Recent projects"));
}
