#pragma once

// One help article, shown inside the dialog. Links to other help files are
// followed here, so Back walks back through them before it leaves the
// article, and Next is offered while there is a page forward. Web and mail
// links go to the desktop; links to anything else (files outside the help,
// javascript:, other schemes) are not followed.

#include "helpers/helper_page.h"

#include <QString>

class QTextBrowser;
class QUrl;

class HelpArticlePage : public HelperPage
{
    Q_OBJECT

public:
    // helpFolder: the absolute path of the help files; only files below it are shown.
    HelpArticlePage(HelperWidget& helper, const QString& helpFolder);
    ~HelpArticlePage() override;

    QUrl source() const;
    void setSource(const QUrl& url);
    void clearHistory();
    // Whether the address names a file of the help.
    bool isHelpFile(const QUrl& url) const;

    bool handlesNext() const override;
    bool handlesBack() const override;
    void next() override;
    void back() override;
    HelperNavigationMask implicitButtons() const override;

    QTextBrowser* browser() const { return m_browser; }

private:
    void followLink(const QUrl& link);

    QString m_folder;
    QTextBrowser* m_browser;
};
