/*
 * Compiles the pattern anew on each call, runs it once under limits and reduces PCRE2's result
 * code to three outcomes. Nothing is kept between calls, and the deleters free the PCRE2 objects
 * on every return path.
 */
#include "io_modules/packages/iom_bounded_regex.h"

// Must precede the include: it maps the generic pcre2 names to the 16-bit functions, which fit
// QString's UTF-16 data.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>

namespace {

// Enough for any sensible validator over a line of text; a pattern that needs
// more backtracking than this is treated as broken, not waited for.
constexpr uint32_t matchLimit = 200000;
// Bounds how deeply backtracking may nest, apart from the total amount of matching.
constexpr uint32_t depthLimit = 5000;

struct CodeDeleter
{
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
struct ContextDeleter
{
    void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
};

} // namespace

// The group inside the anchors matters: without it, `a|b` would anchor only the start of `a` and
// the end of `b`.
IoM::BoundedMatch IoM::matchWholeBounded(const QString& pattern, const QString& text)
{
    // Measured before the anchors are added, so they do not use up the allowance.
    if (pattern.size() > maxValidatorPatternLength)
        return BoundedMatch::NoMatch;
    // The same anchoring as QRegularExpression::anchoredPattern.
    const QString anchored = QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z");
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    std::unique_ptr<pcre2_code, CodeDeleter> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(anchored.utf16()),
                                                                static_cast<PCRE2_SIZE>(anchored.size()), PCRE2_UTF,
                                                                &errorCode, &errorOffset, nullptr));
    if (!code)
        return BoundedMatch::NoMatch;
    std::unique_ptr<pcre2_match_context, ContextDeleter> context(pcre2_match_context_create(nullptr));
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!context || !data)
        return BoundedMatch::NoMatch;
    pcre2_set_match_limit(context.get(), matchLimit);
    pcre2_set_depth_limit(context.get(), depthLimit);
    const int result = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(text.utf16()),
                                   static_cast<PCRE2_SIZE>(text.size()), 0, 0, data.get(), context.get());
    if (result >= 0)
        return BoundedMatch::Match;
    // No heap limit is set here, so PCRE2's default applies to it.
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT)
        return BoundedMatch::Exceeded;
    // Also covers other errors, such as a lone surrogate in the text, which PCRE2_UTF rejects.
    return BoundedMatch::NoMatch;
}
