/*
 * Fills the header from the provider in retranslate and the body in onActivated, so a change of
 * language does not ask for the document. Without a provider both do nothing.
 */
#include "helpers/helper_document_page.h"

#include "helpers/helper_widget.h"
#include "style/abstract_document_provider.h"
#include "helpers/helper_rich_text_view.h"
#include "style/vesko_header_label.h"

#include <QString>
#include <QVBoxLayout>

HelperDocumentPage::HelperDocumentPage(HelperWidget& helper, AbstractDocumentProvider* provider)
    : HelperPage(helper), m_provider(provider), m_header(new VeskoHeaderLabel(this)), m_view(new HelperRichTextView(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header, 0);
    layout->addWidget(m_view, 1);
}

void HelperDocumentPage::retranslate()
{
    if (!m_provider)
        return;
    m_header->setTitle(m_provider->title());
    m_header->setSubtitle(m_provider->description());
}

void HelperDocumentPage::onActivated()
{
    if (!m_provider)
        return;
    // A page shown again with the same document skips setDocument, and a null document leaves the
    // present one in place.
    if (QTextDocument* document = m_provider->document(); document && document != m_view->browser()->document())
        m_view->browser()->setDocument(document);
}
