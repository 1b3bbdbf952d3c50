#pragma once

// The About dialog: a first page with the logos, the copyright, version and
// build lines, the edition's social-media links and three cards that lead
// to the release notes, what's new in this version and the licences. The
// two notes are the program's documents and have a page only when their
// file exists; the licences are built anew for every dialog and follow a
// change of theme once shown.

#include "helpers/helper_widget.h"

class AboutDocuments;
class AboutHelperActions;
class AboutPage;
class LicenceDocument;
class FlavourDefinition;
class QWidget;

class AboutHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { AboutPageId = 0, ReleaseNotesPage = 1, NewFeaturesPage = 2, LicencesPage = 3 };

    AboutHelper(AboutDocuments& documents, const FlavourDefinition& flavour, QWidget* parent = nullptr);

    void retranslate() override;
    QString finishButtonText() const override;
    // The licences, when they were shown, are built again in the new colours.
    void styleChanged() override;

    AboutPage* aboutPage() const { return m_aboutPage; }
    AboutHelperActions& actions() { return *m_actions; }
    LicenceDocument& licences() { return *m_licences; }

private:
    AboutDocuments& m_documents;
    // Children of the dialog: they go after its pages, which use them.
    AboutHelperActions* m_actions;
    LicenceDocument* m_licences;
    AboutPage* m_aboutPage = nullptr;
};
