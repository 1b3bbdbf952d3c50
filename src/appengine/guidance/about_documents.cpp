/*
 * Prepares the two documents of the About dialog from their paths, gives them their titles in the
 * current language and puts a release notes notice in the inbox when the readme is available. The
 * titles are plain strings set by retranslate(), so that has to run again after a language change.
 */
#include "appengine/guidance/about_documents.h"

#include "appengine/guidance/announcement_database.h"
#include "appengine/guidance/release_notes_announcement.h"
#include "pellin_core/calendar_names.h"
#include "project_file/build_info.h"
#include "project_file/resource_locations.h"

#include <QCoreApplication>

#include <memory>

AboutDocuments::Paths AboutDocuments::Paths::installed()
{
    // The order follows the members of Paths, readme first. Both are strings, so swapping them
    // would still compile and show each document under the other's title.
    return {bundleResourcePath(QStringLiteral("readme.html")),
            bundleResourcePath(QStringLiteral("new_features/new_features.html"))};
}

AboutDocuments::AboutDocuments(AnnouncementDatabase& announcements, const Paths& paths)
    : m_announcements(announcements), m_newFeatures(paths.newFeatures), m_readme(paths.readme)
{
    retranslate();
    // The running version's release notes are announced once per version:
    // the store keeps a key it holds already as it was, read or not.
    if (m_readme.isAvailable())
        m_announcements.add(std::make_unique<ReleaseNotesAnnouncement>(BuildInfo::version));
}

AboutDocuments::AboutDocuments(AnnouncementDatabase& announcements)
    : AboutDocuments(announcements, Paths::installed())
{
}

AboutDocuments::~AboutDocuments() = default;

void AboutDocuments::retranslate()
{
    m_newFeatures.setTitle(QCoreApplication::translate("AboutDocuments", "What's new in %1")
                               .arg(Pellin::digitsText(BuildInfo::version.toString("M.m"))));
    m_readme.setTitle(QCoreApplication::translate("AboutDocuments", "Release notes"));
}
