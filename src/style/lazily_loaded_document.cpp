/*
 * Fills a text document on demand through the subclass's load. Whether the document is empty
 * serves as the loaded flag, so a load that brings nothing is tried again at the next request.
 */
#include "style/lazily_loaded_document.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// The wait cursor for as long as a document loads, also when loading throws.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Each restore takes one cursor off the application's stack, so a copy would take off one too
    // many.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

LazilyLoadedDocument::LazilyLoadedDocument() = default;

LazilyLoadedDocument::~LazilyLoadedDocument() = default;

QString LazilyLoadedDocument::description() const
{
    return {};
}

QTextDocument* LazilyLoadedDocument::document()
{
    if (m_textDocument.isEmpty())
        reload();
    return &m_textDocument;
}

void LazilyLoadedDocument::refresh()
{
    if (!m_textDocument.isEmpty())
        reload();
}

void LazilyLoadedDocument::reload()
{
    const WaitCursor cursor;
    // Cleared first, so that a load which fails leaves an empty document and not the old text.
    m_textDocument.clear();
    load(&m_textDocument);
}
