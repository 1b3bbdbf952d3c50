#pragma once

// A helper step that shows a document to read under a header: the header
// carries the provider's title and description, the body its document,
// fetched when the page is shown.

#include "helpers/helper_page.h"

class AbstractDocumentProvider;
class HelperRichTextView;
class VeskoHeaderLabel;

class HelperDocumentPage : public HelperPage
{
    Q_OBJECT

public:
    // The provider is not owned and may be null (an empty page).
    HelperDocumentPage(HelperWidget& helper, AbstractDocumentProvider* provider);

    VeskoHeaderLabel* header() const { return m_header; }
    HelperRichTextView* view() const { return m_view; }

    void retranslate() override;
    // The document is asked for here, not before: a large one loads late.
    void onActivated() override;

private:
    AbstractDocumentProvider* m_provider;
    VeskoHeaderLabel* m_header;
    HelperRichTextView* m_view;
};
