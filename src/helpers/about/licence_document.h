#pragma once

// The licences page of the About dialog: the end-user licence agreement and
// the collected licences of the open-source components, two plain texts
// compiled into the program, shown escaped in preformatted blocks under
// headings in the palette's link colour. A text that cannot be read leaves
// its section out. A child of the dialog it belongs to, so that it outlives
// the dialog's pages.

#include "style/lazily_loaded_document.h"

#include <QObject>
#include <QString>

class LicenceDocument : public QObject, public LazilyLoadedDocument
{
    Q_OBJECT

public:
    static const QString eulaResource;
    static const QString sourceLicencesResource;

    explicit LicenceDocument(QObject* parent = nullptr);
    LicenceDocument(const QString& eulaPath, const QString& sourceLicencesPath, QObject* parent = nullptr);
    ~LicenceDocument() override;

    QString title() const override;
    bool isAvailable() const override { return true; }

    // The page's HTML for the two texts (a null text: no section) and the heading colour.
    static QString html(const QString& eula, const QString& sourceLicences, const QString& buildDate);
    // The document's style sheet, its headings in that colour.
    static QString styleSheet(const QString& headingColour);

protected:
    void load(QTextDocument* document) override;

private:
    QString m_eulaPath;
    QString m_sourceLicencesPath;
};
