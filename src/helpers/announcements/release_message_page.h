#pragma once

// One message of the maker's release feed: its title and subtitle above its
// content. The content is the feed's HTML, so it is shown as untrusted rich
// text: nothing is loaded from this computer or the network for it, and a
// link opens only when clicked, and only when it is an http or https link.

#include "helpers/abstract_document_provider.h"
#include "helpers/helper_document_page.h"

#include <QTextDocument>

class ReleaseMessageAnnouncement;

// A document that loads no resources of its own: no pictures or style
// sheets from files, the program's resources or anywhere else.
class UntrustedTextDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

class ReleaseMessagePage : public HelperDocumentPage, public AbstractDocumentProvider
{
    Q_OBJECT

public:
    explicit ReleaseMessagePage(HelperWidget& helper);

    // May be null (an empty page); not owned.
    void setAnnouncement(const ReleaseMessageAnnouncement* announcement);
    const ReleaseMessageAnnouncement* announcement() const { return m_announcement; }

    QString title() const override;
    QString description() const override;
    QTextDocument* document() override { return &m_document; }

    // Opens http and https links; refuses anything else.
    static bool openLink(const QUrl& link);

private:
    const ReleaseMessageAnnouncement* m_announcement = nullptr;
    UntrustedTextDocument m_document;
};
