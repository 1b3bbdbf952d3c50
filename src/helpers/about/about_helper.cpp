/*
 * Builds the dialog's pages, connects the actions that lead to them, and passes language and style
 * changes on to the documents and actions. A document without content to offer gets no page, and
 * the dialog opens on the first page once its texts are set.
 */
#include "helpers/about/about_helper.h"

#include "appengine/guidance/about_documents.h"
#include "appengine/services/application_identity.h"
#include "helpers/about/about_helper_actions.h"
#include "helpers/about/about_page.h"
#include "helpers/about/licence_document.h"
#include "helpers/helper_document_page.h"

#include <QAction>

AboutHelper::AboutHelper(AboutDocuments& documents, const FlavourDefinition& flavour, QWidget* parent)
    : HelperWidget(parent), m_documents(documents), m_actions(new AboutHelperActions(documents, this)),
      m_licences(new LicenceDocument(this))
{
    setObjectName(QStringLiteral("aboutHelper"));
    // The page is handed the actions, so they must have been created before it, as the initialiser
    // list does.
    m_aboutPage = new AboutPage(*this, *m_actions, flavour);
    addPage(AboutPageId, m_aboutPage);
    const std::pair<Page, LazilyLoadedDocument*> documentPages[] = {
        {ReleaseNotesPage, &documents.readme()},
        {NewFeaturesPage, &documents.newFeatures()},
        {LicencesPage, m_licences},
    };
    for (const auto& [id, document] : documentPages) {
        // The page numbers are fixed by the enum, so a page left out does not shift the others.
        if (!document->isAvailable())
            continue;
        auto* page = new HelperDocumentPage(*this, document);
        page->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
        addPage(id, page);
    }
    connect(m_actions->releaseNotes(), &QAction::triggered, this, [this] { goToPage(ReleaseNotesPage); });
    connect(m_actions->whatsNew(), &QAction::triggered, this, [this] { goToPage(NewFeaturesPage); });
    connect(m_actions->licences(), &QAction::triggered, this, [this] { goToPage(LicencesPage); });
    // Called from a constructor, this runs the version of this class, not one of a derived class.
    retranslate();
    goToPage(AboutPageId);
}

void AboutHelper::retranslate()
{
    setTitle(tr("About %1").arg(VeskoIdentity::fullProductName));
    // The window title is read back from the title, so that must be set first.
    setWindowTitle(title());
    m_documents.retranslate();
    m_actions->retranslate();
    HelperWidget::retranslate();
}

QString AboutHelper::finishButtonText() const
{
    return tr("Close");
}

void AboutHelper::styleChanged()
{
    m_licences->refresh();
}
