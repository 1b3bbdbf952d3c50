#pragma once

// The documents of the About dialog ("What's new in %1" and "Release notes"),
// loaded on first use from the application's resources.

class AnnouncementDatabase;

class AboutDocuments
{
public:
    explicit AboutDocuments(AnnouncementDatabase& announcements);
    ~AboutDocuments();

private:
    AnnouncementDatabase& m_announcements;
};
