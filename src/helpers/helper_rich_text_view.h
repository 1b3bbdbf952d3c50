#pragma once

// Rich text or an HTML document inside a helper page, without a frame or a
// background of its own: the page's background shows through. Callers set
// the content and read state through the browser itself; external links
// open in the system's browser.

#include "pellin_widgets/input/proxy_widget.h"

#include <QTextBrowser>

class HelperRichTextView : public ProxyWidget<QTextBrowser>
{
    Q_OBJECT

public:
    explicit HelperRichTextView(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return widget(); }
};
