/*
 * Checks a URL against one of two rule sets and, if it passes, hands it to a single replaceable
 * opener. open() and openLink() log a refusal and return false; otherwise both go through hand(),
 * which calls the virtual openUrl() of the installed opener or, with none installed, of a built-in
 * default. The installed opener is one pointer shared by the process, and it is not owned here.
 */
#include "style/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>

namespace {

Q_LOGGING_CATEGORY(openerLog, "kivorra.desktop_opener")

DesktopOpener*& installed()
{
    static DesktopOpener* opener = nullptr;
    return opener;
}

} // namespace

DesktopOpener::~DesktopOpener()
{
    // Destroying an opener that was already replaced must leave its successor installed.
    if (installed() == this)
        installed() = nullptr;
}

bool DesktopOpener::isAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("file") || !url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    // suffix() takes the part after the last dot, so "notes.pdf.sh" counts as "sh" and is refused;
    // isFile() below also refuses folders and missing paths.
    const QString suffix = file.suffix().toLower();
    return file.isFile() && !file.isExecutable()
           && (suffix == QLatin1String("txt") || suffix == QLatin1String("htm") || suffix == QLatin1String("html")
               || suffix == QLatin1String("pdf"));
}

bool DesktopOpener::isLinkAllowed(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // The address is the URL's path: "mailto:?subject=x" has none and is refused.
    return scheme == QLatin1String("mailto") && !url.path().isEmpty();
}

bool DesktopOpener::openLink(const QUrl& url)
{
    if (!isLinkAllowed(url)) {
        qCWarning(openerLog).noquote() << "Refused to open the link " + url.toString();
        return false;
    }
    return hand(url);
}

bool DesktopOpener::open(const QUrl& url)
{
    if (!isAllowed(url)) {
        qCWarning(openerLog).noquote() << "Refused to open " + url.toString();
        return false;
    }
    return hand(url);
}

bool DesktopOpener::hand(const QUrl& url)
{
    static DesktopOpener desktop;
    DesktopOpener* opener = installed() ? installed() : &desktop;
    return opener->openUrl(url);
}

void DesktopOpener::setInstance(DesktopOpener* opener)
{
    installed() = opener;
}

bool DesktopOpener::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
