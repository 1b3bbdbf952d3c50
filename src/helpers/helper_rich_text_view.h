#pragma once

// Rich text or an HTML document inside a helper page, without a frame or a
// background of its own: the page's background shows through. Callers set
// the content and read state through the browser itself. A link the user
// follows goes to the system only when it is a web page or mail (http,
// https, mailto); a link within the text scrolls to its anchor; any other
// scheme (file:, javascript:) is not opened.

#include "pellin_widgets/input/proxy_widget.h"

#include <QTextBrowser>

#include <functional>

class QUrl;

// A browser of a helper page: no frame, a transparent base so the page shows
// through, and no link followed by the browser itself (its owner decides).
void prepareHelperBrowser(QTextBrowser& browser);

class HelperRichTextView : public ProxyWidget<QTextBrowser>
{
    Q_OBJECT

public:
    explicit HelperRichTextView(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return widget(); }
    // A page with its own rule for the links of its text (stricter than
    // web and mail) sets it here; it then decides alone what opens. Links
    // within the text still scroll to their anchor.
    void setLinkHandler(std::function<void(const QUrl&)> handler) { m_linkHandler = std::move(handler); }

private:
    void followLink(const QUrl& url);

    std::function<void(const QUrl&)> m_linkHandler;
};
