#pragma once

// The About dialog's three links to its documents: the release notes and
// what's new (each shown only when its file exists) and the licences.

#include <QObject>

class AboutDocuments;
class QAction;

class AboutHelperActions : public QObject
{
    Q_OBJECT

public:
    explicit AboutHelperActions(AboutDocuments& documents, QObject* parent = nullptr);

    QAction* releaseNotes() const { return m_releaseNotes; }
    QAction* whatsNew() const { return m_whatsNew; }
    QAction* licences() const { return m_licences; }

    void retranslate();

private:
    QAction* m_releaseNotes;
    QAction* m_whatsNew;
    QAction* m_licences;
};
