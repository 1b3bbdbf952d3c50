#pragma once

// The help centre: where the offline help lies (the folder "help" among the
// program's documents, its home page "Default.htm"), the "Help Center"
// action that opens it, and the stack of help contexts the modes push while
// they run (the scene editor's). Without a help folder there is no help: the
// action stays disabled and hidden, and no address is ever made up from the
// current folder.
//
// The help opens in the help centre dialog once the application hands one
// over (setDialogOpener); until then in the desktop's browser.

#include "appengine/services/modes/help_context_stack.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QAction;

class HelpCenter : public QObject, public HelpContextStack
{
    Q_OBJECT

public:
    // Shows the help, starting at the page (an empty address: the home page),
    // and returns when the user has closed it.
    using DialogOpener = std::function<void(const QUrl& page)>;

    // The help files in helpFolder; an empty path or a missing folder: no help.
    explicit HelpCenter(const QString& helpFolder, QObject* parent = nullptr);
    ~HelpCenter() override;

    // The folder of the installed help, else the development tree's; empty when neither exists.
    static QString installedHelpFolder();

    bool isAvailable() const { return !m_folder.isEmpty(); }
    // The absolute path of the help folder; empty without help.
    const QString& helpFolder() const { return m_folder; }
    // The local-file address of a file of the help folder; empty without help
    // and for a name that leaves the folder.
    QUrl helpFileUrl(const QString& name) const;
    // The address of "Default.htm".
    QUrl homePageUrl() const;

    void setDialogOpener(DialogOpener opener) { m_opener = std::move(opener); }
    // Opens the help unless it is open already; the widget that had the focus
    // has it again afterwards.
    void showHelp();
    bool isOpen() const { return m_open; }

    QAction* action() const { return m_action; }
    void retranslate();

    void pushContext(const QString& name) override { m_contexts.append(name); }
    // Popping an empty stack does nothing.
    void popContext() override
    {
        if (!m_contexts.isEmpty())
            m_contexts.removeLast();
    }
    const QStringList& contexts() const { return m_contexts; }

private:
    QAction* m_action = nullptr;
    QString m_folder;
    DialogOpener m_opener;
    bool m_open = false;
    QStringList m_contexts;
};
