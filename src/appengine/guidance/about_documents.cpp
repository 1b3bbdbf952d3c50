#include "appengine/guidance/about_documents.h"

AboutDocuments::AboutDocuments(AnnouncementDatabase& announcements)
    : m_announcements(announcements)
{
}

AboutDocuments::~AboutDocuments() = default;
