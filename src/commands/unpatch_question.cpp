/*
 * Builds the text that names the fixtures a deletion of outputs would unpatch. patchedFixturesText
 * gathers the fixture ids from the patch cache, has them named and joined, and puts the list into
 * a sentence with their count.
 */
#include "commands/unpatch_question.h"

#include "commands/universe_patch.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace Commands {

// By number and name: four fixtures all called "Dimmer" are told apart, and
// one "Dimmer" is not mistaken for the only one.
QString fixturePlanName(std::uint32_t fixtureId)
{
    return QCoreApplication::translate("Commands", "fixture %1", "a fixture by its number and name: fixture 3: Dimmer")
        .arg(TextUtils::fixturePlanLabel(fixtureId));
}

std::vector<std::uint32_t> fixturesPatchedTo(const PatchCache& cache, const Pellin::Bitvector& universes)
{
    std::vector<std::uint32_t> fixtures;
    for (const TarnelOperations::FixturePatchEntry& entry : patchOfUniverses(cache, universes))
        fixtures.push_back(entry.fixtureId);
    // unique drops only neighbouring duplicates, so the sort must come first: entries of fixtures
    // 4, 3, 4 become 3, 4.
    std::sort(fixtures.begin(), fixtures.end());
    fixtures.erase(std::unique(fixtures.begin(), fixtures.end()), fixtures.end());
    return fixtures;
}

QString namedList(const QStringList& names)
{
    const std::size_t count = std::size_t(names.size());
    // With 10 names the first 8 are joined and the text ends with "and 2 more"; with exactly 8
    // nothing is added.
    QString list = names.mid(0, qsizetype(std::min(count, MaxNamedFixtures))).join(QStringLiteral(", "));
    if (count > MaxNamedFixtures)
        list = QCoreApplication::translate("Commands", "%1 and %n more", nullptr, int(count - MaxNamedFixtures))
                   .arg(list);
    return list;
}

QString namedFixturesText(const std::vector<std::uint32_t>& fixtures)
{
    QStringList names;
    // Names are looked up only for the fixtures that will be shown, however long the list is.
    for (std::size_t i = 0; i < fixtures.size() && i < MaxNamedFixtures; ++i)
        names << fixturePlanName(fixtures[i]);
    // Only the count of those past the named ones is read.
    for (std::size_t i = MaxNamedFixtures; i < fixtures.size(); ++i)
        names << QString();
    return namedList(names);
}

QString patchedFixturesText(const PatchCache& cache, const Pellin::Bitvector& universes)
{
    const std::vector<std::uint32_t> fixtures = fixturesPatchedTo(cache, universes);
    if (fixtures.empty())
        return {};
    const QString list = namedFixturesText(fixtures);
    const int count = int(fixtures.size());
    // A single universe is named in the sentence; several are only called "these outputs". Both
    // texts go into one arg call, so a percent sign followed by a digit in the universe's name is
    // not taken for a placeholder.
    if (universes.count() == 1)
        return QCoreApplication::translate("Commands", "%n fixture(s) patched to %1 (%2).", nullptr, count)
            .arg(TextUtils::universeName(std::uint32_t(universes.find_first()), false), list);
    return QCoreApplication::translate("Commands", "%n fixture(s) patched to these outputs (%1).", nullptr, count)
        .arg(list);
}

} // namespace Commands
