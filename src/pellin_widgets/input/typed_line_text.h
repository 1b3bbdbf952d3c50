#pragma once

// What a line edit's text becomes when a key's text is typed into it: the
// typed text in place of the selection, or at the cursor, as QLineEdit does
// before it asks its validator. The input rules check that text to say why
// the field refuses a key it would drop without a sign.

class QLineEdit;
class QString;

// The whole text after typing; cursor is set to the place after the typed text.
QString lineTextAfterTyping(const QLineEdit& line, const QString& typed, int& cursor);
