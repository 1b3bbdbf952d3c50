#include "pellin_core/natural_ordering.h"

#include <QString>

namespace Pellin {

namespace {

enum class CaseMode {
    Insensitive = 0,
    Exact = 1,
    GroupLikeLetters = 2,
};

// Both strings are read as if they ended in a zero character.
QChar at(const QString& s, qsizetype i)
{
    return i < s.size() ? s.at(i) : QChar(0);
}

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

struct Comparator
{
    CaseMode mode;
    // Right after a common run of whitespace, a further whitespace character
    // sorts after anything else, so "a  b" comes after "a b".
    bool afterWhitespace;

    bool less(QChar a, QChar b) const
    {
        if (afterWhitespace && a.isSpace() != b.isSpace())
            return b.isSpace();
        return modeLess(mode, a, b);
    }
};

bool isZeroDigit(QChar c)
{
    return c.digitValue() == 0;
}

// Digit runs with a leading zero: the first differing position decides.
int compareLeft(const QString& a, qsizetype& pa, const QString& b, qsizetype& pb, const Comparator& cmp)
{
    for (;; ++pa, ++pb) {
        const QChar ca = at(a, pa);
        const QChar cb = at(b, pb);
        const bool da = ca.isDigit();
        const bool db = cb.isDigit();
        if (!da && !db)
            return 0;
        if (!da)
            return -1;
        if (!db)
            return 1;
        if (cmp.less(ca, cb))
            return -1;
        if (cmp.less(cb, ca))
            return 1;
    }
}

// Digit runs as numbers: the longer run is the greater; runs of one length are
// decided by their first difference.
int compareRight(const QString& a, qsizetype& pa, const QString& b, qsizetype& pb, const Comparator& cmp)
{
    int bias = 0;
    for (;; ++pa, ++pb) {
        const QChar ca = at(a, pa);
        const QChar cb = at(b, pb);
        const bool da = ca.isDigit();
        const bool db = cb.isDigit();
        if (!da && !db)
            return bias;
        if (!da)
            return -1;
        if (!db)
            return 1;
        if (bias == 0) {
            if (cmp.less(ca, cb))
                bias = -1;
            else if (cmp.less(cb, ca))
                bias = 1;
        }
    }
}

int naturalCompare(const QString& a, const QString& b, CaseMode mode)
{
    qsizetype pa = 0;
    qsizetype pb = 0;
    for (;;) {
        Comparator cmp{mode, false};
        while (at(a, pa).isSpace() && at(b, pb).isSpace()) {
            ++pa;
            ++pb;
            cmp.afterWhitespace = true;
        }

        QChar ca = at(a, pa);
        QChar cb = at(b, pb);
        if (ca.isDigit() && cb.isDigit()) {
            const int result = (isZeroDigit(ca) || isZeroDigit(cb)) ? compareLeft(a, pa, b, pb, cmp)
                                                                    : compareRight(a, pa, b, pb, cmp);
            if (result != 0)
                return result;
            // Equal runs: go on after them.
            continue;
        }

        if (ca.unicode() == 0 && cb.unicode() == 0)
            return 0;
        if (cmp.less(ca, cb))
            return -1;
        if (cmp.less(cb, ca))
            return 1;
        ++pa;
        ++pb;
    }
}

} // namespace

int naturalOrdering(const QString& a, const QString& b)
{
    return naturalCompare(a, b, CaseMode::Exact);
}

int naturalOrderingCaseInsensitive(const QString& a, const QString& b)
{
    return naturalCompare(a, b, CaseMode::Insensitive);
}

int naturalOrderingGroupLikeLetters(const QString& a, const QString& b)
{
    return naturalCompare(a, b, CaseMode::GroupLikeLetters);
}

} // namespace Pellin
