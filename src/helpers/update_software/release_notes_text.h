#pragma once

// What of a release feed's texts a page may show: the feed comes from the
// network, so its release notes keep their formatting but lose every image
// (nothing is loaded on its behalf) and every link that is not https; a
// download address becomes a link only when it is https, its text escaped.

#include <QString>

class QUrl;

namespace ReleaseNotesText {

bool isSafeLink(const QUrl& url);
// The notes as HTML without images and with only https links left.
QString safeNotes(const QString& html);
// An anchor whose target and visible text are the address; empty for an
// address that is not https.
QString downloadLink(const QUrl& url);

} // namespace ReleaseNotesText
