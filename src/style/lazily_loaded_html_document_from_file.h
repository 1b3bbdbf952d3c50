#pragma once

// A lazily loaded document read from an HTML file (UTF-8), such as the
// release notes among the application's resources; empty while the file
// cannot be read.

#include "style/lazily_loaded_document.h"

class LazilyLoadedHtmlDocumentFromFile : public LazilyLoadedDocument
{
public:
    explicit LazilyLoadedHtmlDocumentFromFile(const QString& path);
    ~LazilyLoadedHtmlDocumentFromFile() override;

    QString title() const override { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& path() const { return m_path; }
    bool isAvailable() const override;

protected:
    void load(QTextDocument* document) override;

private:
    QString m_title;
    QString m_path;
};
