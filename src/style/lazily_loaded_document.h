#pragma once

// A document page's document that is filled only when the page first asks
// for it, and filled again while it is empty (a file that was missing may
// have come). `refresh` reloads a document already shown, so that it follows
// a change of style; an unloaded one stays unloaded.

#include "style/abstract_document_provider.h"

#include <QString>
#include <QTextDocument>

class LazilyLoadedDocument : public AbstractDocumentProvider
{
public:
    LazilyLoadedDocument();
    virtual ~LazilyLoadedDocument();

    QString description() const override;
    QTextDocument* document() override;
    void refresh();

    virtual bool isAvailable() const = 0;

protected:
    virtual void load(QTextDocument* document) = 0;

private:
    void reload();

    QTextDocument m_textDocument;
};
