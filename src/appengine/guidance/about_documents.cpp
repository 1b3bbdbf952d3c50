#include "appengine/guidance/about_documents.h"

#include "project_file/build_info.h"
#include "project_file/resource_locations.h"

#include <QCoreApplication>

AboutDocuments::Paths AboutDocuments::Paths::installed()
{
    return {bundleResourcePath(QStringLiteral("readme.html")),
            bundleResourcePath(QStringLiteral("new_features/new_features.html"))};
}

AboutDocuments::AboutDocuments(AnnouncementDatabase& announcements, const Paths& paths)
    : m_announcements(announcements), m_newFeatures(paths.newFeatures), m_readme(paths.readme)
{
    retranslate();
}

AboutDocuments::AboutDocuments(AnnouncementDatabase& announcements)
    : AboutDocuments(announcements, Paths::installed())
{
}

AboutDocuments::~AboutDocuments() = default;

void AboutDocuments::retranslate()
{
    m_newFeatures.setTitle(QCoreApplication::translate("AboutDocuments", "What's new in %1")
                               .arg(BuildInfo::version.toString("M.m")));
    m_readme.setTitle(QCoreApplication::translate("AboutDocuments", "Release notes"));
}
