#pragma once

// What a helper's document page shows: a title, a description and the
// document itself, asked for only when the page is first shown so that a
// large document is loaded late. The provider outlives the page.

class QString;
class QTextDocument;

class AbstractDocumentProvider
{
public:
    virtual QString title() const = 0;
    virtual QString description() const = 0;
    virtual QTextDocument* document() = 0;

protected:
    ~AbstractDocumentProvider() = default;
};
