#pragma once

// Natural ordering of names: digit runs compare as numbers (a run with a
// leading zero compares digit by digit), runs of whitespace count alike, and a
// string that ends first sorts first. Each returns -1, 0 or 1.

class QString;

namespace Pellin {

// Characters compared exactly.
int naturalOrdering(const QString& a, const QString& b);
// Characters compared by their upper case.
int naturalOrderingCaseInsensitive(const QString& a, const QString& b);
// Characters compared by their upper case, and only when equal so exactly:
// the cases of one letter sort together, upper case first.
int naturalOrderingGroupLikeLetters(const QString& a, const QString& b);

} // namespace Pellin
