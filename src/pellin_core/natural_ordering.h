#pragma once

// Natural ordering of names: digit runs compare as numbers (a run with a
// leading zero compares digit by digit), runs of whitespace count alike, and a
// string that ends first sorts first. Each returns -1, 0 or 1.

#include <QString>

#include <cstdint>
#include <vector>

namespace Pellin {

// Characters compared exactly.
int naturalOrdering(const QString& a, const QString& b);
// Characters compared by their upper case.
int naturalOrderingCaseInsensitive(const QString& a, const QString& b);
// Characters compared by their upper case, and only when equal so exactly:
// the cases of one letter sort together, upper case first.
int naturalOrderingGroupLikeLetters(const QString& a, const QString& b);

// A name prepared once for many comparisons (a sort that keeps one per row):
// its code units as compared (upper case when case-insensitive) with each
// one's digit and space class, so comparing two keys neither folds case nor
// classifies characters again. Keys compare exactly as their texts would in
// the ordering they were made for.
class NaturalKey
{
public:
    NaturalKey() = default;
    NaturalKey(const QString& text, bool caseSensitive);

    qsizetype size() const { return m_text.size(); }
    // Past the end: the zero character, neither digit nor space.
    QChar at(qsizetype i) const { return i < m_text.size() ? m_text.at(i) : QChar(0); }
    bool isDigit(qsizetype i) const { return i < m_text.size() && (m_classes[std::size_t(i)] & Digit); }
    bool isZeroDigit(qsizetype i) const { return i < m_text.size() && (m_classes[std::size_t(i)] & Zero); }
    bool isSpace(qsizetype i) const { return i < m_text.size() && (m_classes[std::size_t(i)] & Space); }

private:
    enum : std::uint8_t { Digit = 1, Zero = 2, Space = 4 };
    QString m_text;
    std::vector<std::uint8_t> m_classes;
};

// Two keys made with the same case sensitivity.
int naturalOrdering(const NaturalKey& a, const NaturalKey& b);

} // namespace Pellin
