/*
 * Builds the three link actions as children of this object, so they live as long as it does, and
 * sets their texts once at construction and again at each retranslate().
 */
#include "helpers/about/about_helper_actions.h"

#include "appengine/guidance/about_documents.h"
#include "pellin_core/calendar_names.h"
#include "project_file/build_info.h"

#include <QAction>

AboutHelperActions::AboutHelperActions(AboutDocuments& documents, QObject* parent)
    : QObject(parent), m_releaseNotes(new QAction(this)), m_whatsNew(new QAction(this)), m_licences(new QAction(this))
{
    // AboutPage builds its cards' object names from these, so "releaseNotesAction" gives the card
    // "releaseNotesActionCard".
    m_releaseNotes->setObjectName(QStringLiteral("releaseNotesAction"));
    m_whatsNew->setObjectName(QStringLiteral("whatsNewAction"));
    m_licences->setObjectName(QStringLiteral("licencesAction"));
    // Availability is asked once, here; retranslate() changes texts only, never visibility.
    m_releaseNotes->setVisible(documents.readme().isAvailable());
    m_whatsNew->setVisible(documents.newFeatures().isAvailable());
    retranslate();
}

void AboutHelperActions::retranslate()
{
    m_releaseNotes->setText(tr("Read the release notes"));
    // The version in the locale's digits, as the version line writes it.
    m_whatsNew->setText(tr("What's new in %1").arg(Pellin::digitsText(BuildInfo::version.toString("M.m"))));
    m_licences->setText(tr("View licences"));
}
