#pragma once

// The program's one way to hand a URL to the desktop (a browser, an editor):
// web pages over http and https, and local documents and plain-text files
// (".txt", ".htm", ".html", ".pdf"); every other URL is refused, so that no
// caller can make the desktop run a program. Tests install an opener of
// their own that records what would be opened.

class QUrl;

class DesktopOpener
{
public:
    virtual ~DesktopOpener();

    // False for a refused URL, or when the desktop could not open it.
    static bool open(const QUrl& url);
    static bool isAllowed(const QUrl& url);
    // A link the user followed in a document or a help article: web pages
    // (http, https) and mail (mailto) only; file:, javascript: and every
    // other scheme are refused.
    static bool openLink(const QUrl& url);
    static bool isLinkAllowed(const QUrl& url);
    // The opener open() hands allowed URLs to; null restores the desktop's.
    static void setInstance(DesktopOpener* opener);

private:
    static bool hand(const QUrl& url);

protected:
    // The desktop's handler (QDesktopServices, with its registered URL handlers).
    virtual bool openUrl(const QUrl& url);
};
