/*
 * Filters release texts in two passes: the HTML is parsed into a document and the spans to change
 * are collected, then each span is edited and the document written back as HTML. Notes and
 * download addresses share one link test.
 */
#include "helpers/update_software/release_notes_text.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include <vector>

namespace ReleaseNotesText {

namespace {

// The fragments to change, found before any is changed: changing one
// merges or splits its neighbours.
struct Span
{
    int position = 0;
    int length = 0;
    bool image = false;
};

std::vector<Span> unsafeSpans(const QTextDocument& document)
{
    std::vector<Span> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Images are tested first, so an image inside a link is removed whole, whatever its
            // target.
            if (format.isImageFormat())
                spans.push_back({fragment.position(), fragment.length(), true});
            else if (format.isAnchor() && !isSafeLink(QUrl(format.anchorHref())))
                spans.push_back({fragment.position(), fragment.length(), false});
        }
    }
    return spans;
}

} // namespace

// QUrl lowercases the scheme, so "HTTPS" passes too. A relative link has no scheme and is refused,
// as is an https address without a host.
bool isSafeLink(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QString safeNotes(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    const std::vector<Span> spans = unsafeSpans(document);
    // From the end, so that removing an image leaves the earlier positions.
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        QTextCursor cursor(&document);
        cursor.setPosition(span->position);
        cursor.setPosition(span->position + span->length, QTextCursor::KeepAnchor);
        // With an image at 5 and a link at 10, the link is handled first; removing the image then
        // shifts only text already dealt with.
        if (span->image) {
            cursor.removeSelectedText();
            continue;
        }
        QTextCharFormat plain;
        plain.setAnchor(false);
        plain.setAnchorHref(QString());
        plain.setAnchorNames({});
        cursor.mergeCharFormat(plain);
        // Merging can only set properties, not drop them, so the link's properties are cleared on
        // a copy that then replaces the format. The span is one fragment with a single format, so
        // no other formatting is lost.
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearProperty(QTextFormat::IsAnchor);
        format.clearProperty(QTextFormat::ForegroundBrush);
        format.clearProperty(QTextFormat::TextUnderlineStyle);
        format.clearProperty(QTextFormat::FontUnderline);
        cursor.setCharFormat(format);
    }
    return document.toHtml();
}

QString downloadLink(const QUrl& url)
{
    if (!isSafeLink(url))
        return QString();
    // Escaping keeps quotes from ending the href attribute; "a=1&b=2" becomes "a=1&amp;b=2" in
    // both places.
    const QString text = url.toString().toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(text);
}

} // namespace ReleaseNotesText
