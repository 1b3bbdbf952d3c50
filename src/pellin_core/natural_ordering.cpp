#include "pellin_core/natural_ordering.h"

#include <QString>

namespace Pellin {

namespace {

enum class CaseMode {
    Insensitive = 0,
    Exact = 1,
    GroupLikeLetters = 2,
};

// A text as the comparison reads it: the character at a position (the zero
// character past the end) and its classes.
class StringView
{
public:
    explicit StringView(const QString& s) : m_s(s) {}
    QChar at(qsizetype i) const { return i < m_s.size() ? m_s.at(i) : QChar(0); }
    bool isDigit(qsizetype i) const { return at(i).isDigit(); }
    bool isZeroDigit(qsizetype i) const { return at(i).digitValue() == 0; }
    bool isSpace(qsizetype i) const { return at(i).isSpace(); }

private:
    const QString& m_s;
};

bool modeLess(CaseMode mode, QChar a, QChar b)
{
    switch (mode) {
    case CaseMode::Exact:
        return a.unicode() < b.unicode();
    case CaseMode::Insensitive:
        return a.toUpper().unicode() < b.toUpper().unicode();
    case CaseMode::GroupLikeLetters: {
        const char16_t ua = a.toUpper().unicode();
        const char16_t ub = b.toUpper().unicode();
        if (ua != ub)
            return ua < ub;
        return a.unicode() < b.unicode();
    }
    }
    return false;
}

template <class Text>
struct Comparator
{
    CaseMode mode;
    // Right after a common run of whitespace, a further whitespace character
    // sorts after anything else, so "a  b" comes after "a b".
    bool afterWhitespace;

    bool less(const Text& a, qsizetype pa, const Text& b, qsizetype pb) const
    {
        if (afterWhitespace) {
            const bool sa = a.isSpace(pa);
            const bool sb = b.isSpace(pb);
            if (sa != sb)
                return sb;
        }
        return modeLess(mode, a.at(pa), b.at(pb));
    }
};

// Digit runs with a leading zero: the first differing position decides.
template <class Text>
int compareLeft(const Text& a, qsizetype& pa, const Text& b, qsizetype& pb, const Comparator<Text>& cmp)
{
    for (;; ++pa, ++pb) {
        const bool da = a.isDigit(pa);
        const bool db = b.isDigit(pb);
        if (!da && !db)
            return 0;
        if (!da)
            return -1;
        if (!db)
            return 1;
        if (cmp.less(a, pa, b, pb))
            return -1;
        if (cmp.less(b, pb, a, pa))
            return 1;
    }
}

// Digit runs as numbers: the longer run is the greater; runs of one length are
// decided by their first difference.
template <class Text>
int compareRight(const Text& a, qsizetype& pa, const Text& b, qsizetype& pb, const Comparator<Text>& cmp)
{
    int bias = 0;
    for (;; ++pa, ++pb) {
        const bool da = a.isDigit(pa);
        const bool db = b.isDigit(pb);
        if (!da && !db)
            return bias;
        if (!da)
            return -1;
        if (!db)
            return 1;
        if (bias == 0) {
            if (cmp.less(a, pa, b, pb))
                bias = -1;
            else if (cmp.less(b, pb, a, pa))
                bias = 1;
        }
    }
}

// One pass over both texts: linear in their lengths.
template <class Text>
int naturalCompare(const Text& a, const Text& b, CaseMode mode)
{
    qsizetype pa = 0;
    qsizetype pb = 0;
    for (;;) {
        Comparator<Text> cmp{mode, false};
        while (a.isSpace(pa) && b.isSpace(pb)) {
            ++pa;
            ++pb;
            cmp.afterWhitespace = true;
        }

        if (a.isDigit(pa) && b.isDigit(pb)) {
            const int result = (a.isZeroDigit(pa) || b.isZeroDigit(pb)) ? compareLeft(a, pa, b, pb, cmp)
                                                                        : compareRight(a, pa, b, pb, cmp);
            if (result != 0)
                return result;
            // Equal runs: go on after them.
            continue;
        }

        if (a.at(pa).unicode() == 0 && b.at(pb).unicode() == 0)
            return 0;
        if (cmp.less(a, pa, b, pb))
            return -1;
        if (cmp.less(b, pb, a, pa))
            return 1;
        ++pa;
        ++pb;
    }
}

} // namespace

int naturalOrdering(const QString& a, const QString& b)
{
    return naturalCompare(StringView(a), StringView(b), CaseMode::Exact);
}

int naturalOrderingCaseInsensitive(const QString& a, const QString& b)
{
    return naturalCompare(StringView(a), StringView(b), CaseMode::Insensitive);
}

int naturalOrderingGroupLikeLetters(const QString& a, const QString& b)
{
    return naturalCompare(StringView(a), StringView(b), CaseMode::GroupLikeLetters);
}

NaturalKey::NaturalKey(const QString& text, bool caseSensitive)
    : m_text(text), m_classes(std::size_t(text.size()), 0)
{
    // Classes come from the characters as written; folding only changes how
    // letters compare (a digit or a space folds to itself).
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        std::uint8_t classes = 0;
        if (c.isDigit())
            classes |= Digit;
        if (c.digitValue() == 0)
            classes |= Zero;
        if (c.isSpace())
            classes |= Space;
        m_classes[std::size_t(i)] = classes;
        if (!caseSensitive)
            m_text[i] = c.toUpper();
    }
}

int naturalOrdering(const NaturalKey& a, const NaturalKey& b)
{
    // Case-insensitive keys hold the upper case already.
    return naturalCompare(a, b, CaseMode::Exact);
}

} // namespace Pellin
