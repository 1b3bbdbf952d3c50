/*
 * Supplies the load step for a page kept in a file, reading it whole each time the base class
 * asks.
 */
#include "style/lazily_loaded_html_document_from_file.h"

#include <QFile>

LazilyLoadedHtmlDocumentFromFile::LazilyLoadedHtmlDocumentFromFile(const QString& path) : m_path(path)
{
}

LazilyLoadedHtmlDocumentFromFile::~LazilyLoadedHtmlDocumentFromFile() = default;

bool LazilyLoadedHtmlDocumentFromFile::isAvailable() const
{
    return QFile::exists(m_path);
}

void LazilyLoadedHtmlDocumentFromFile::load(QTextDocument* document)
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    document->setHtml(QString::fromUtf8(file.readAll()));
}
