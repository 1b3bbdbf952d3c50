#pragma once

// Line-edit validators come from packages: a pattern may backtrack without
// end on a chosen text. Every match of such a pattern runs here, with PCRE2's
// match and depth limits set, and tells a limit hit apart from a plain
// mismatch.

#include <QString>

namespace IoM {

// The longest validator pattern accepted, in UTF-16 code units.
constexpr qsizetype maxValidatorPatternLength = 1024;

enum class BoundedMatch {
    Match, // the whole text matches
    NoMatch, // it does not, or the pattern does not compile
    Exceeded, // the match ran into its limit
};

// Whether the whole text matches the pattern (as Qt's regular-expression
// validator judges an acceptable text: anchored at both ends, no options).
BoundedMatch matchWholeBounded(const QString& pattern, const QString& text);

} // namespace IoM
