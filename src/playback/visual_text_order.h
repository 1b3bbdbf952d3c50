#pragma once

// The characters of a text in the order a fixture grid shows them, left to
// right: text runs left to right; a run of right-to-left characters (with
// the neutral characters that follow it) is shaped, with Arabic letters in
// their joining forms and lam-alef ligatures, and shown reversed, with
// digits and non-Arabic letters kept in their own order inside it. This is
// the display's own small ordering, not the full bidirectional algorithm.

#include <QString>

// The whole text in display order.
QString visualTextOrder(const QString& text);

// One right-to-left run (logical order) shaped and reversed for display.
QString shapeRightToLeftRun(const QString& run);
