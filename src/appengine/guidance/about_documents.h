#pragma once

// The program's two documents of the About dialog, held for the whole run:
// the release notes ("readme.html") and the notes on what is new in this
// version ("new_features/new_features.html"), found among the program's
// documents. Each loads the first time a page shows it; a file that is not
// there leaves its document unavailable (no page, no button). The
// announcement inbox shows the same release notes.

#include "style/lazily_loaded_html_document_from_file.h"

#include <QString>

class AnnouncementDatabase;

class AboutDocuments
{
public:
    struct Paths
    {
        QString readme;
        QString newFeatures;
        // Where the installed program keeps them (empty when a file is missing).
        static Paths installed();
    };

    AboutDocuments(AnnouncementDatabase& announcements, const Paths& paths);
    explicit AboutDocuments(AnnouncementDatabase& announcements);
    ~AboutDocuments();
    AboutDocuments(const AboutDocuments&) = delete;
    AboutDocuments& operator=(const AboutDocuments&) = delete;

    LazilyLoadedHtmlDocumentFromFile& newFeatures() { return m_newFeatures; }
    LazilyLoadedHtmlDocumentFromFile& readme() { return m_readme; }
    // The notices the release notes are announced among.
    AnnouncementDatabase& announcements() const { return m_announcements; }

    // "What's new in 2.1" and "Release notes" in the current language.
    void retranslate();

private:
    AnnouncementDatabase& m_announcements;
    LazilyLoadedHtmlDocumentFromFile m_newFeatures;
    LazilyLoadedHtmlDocumentFromFile m_readme;
};
