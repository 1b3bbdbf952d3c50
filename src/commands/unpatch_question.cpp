#include "commands/unpatch_question.h"

#include "commands/universe_patch.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace Commands {

namespace {

// A fixture as the plan labels it, by number and name: four fixtures all
// called "Dimmer" are told apart, and one "Dimmer" is not mistaken for the
// only one.
QString planName(std::uint32_t fixtureId)
{
    return QCoreApplication::translate("Commands", "fixture %1", "a fixture by its number and name: fixture 3: Dimmer")
        .arg(TextUtils::fixturePlanLabel(fixtureId));
}

} // namespace

std::vector<std::uint32_t> fixturesPatchedTo(const PatchCache& cache, const Pellin::Bitvector& universes)
{
    std::vector<std::uint32_t> fixtures;
    for (const TarnelOperations::FixturePatchEntry& entry : patchOfUniverses(cache, universes))
        fixtures.push_back(entry.fixtureId);
    std::sort(fixtures.begin(), fixtures.end());
    fixtures.erase(std::unique(fixtures.begin(), fixtures.end()), fixtures.end());
    return fixtures;
}

QString patchedFixturesText(const PatchCache& cache, const Pellin::Bitvector& universes)
{
    const std::vector<std::uint32_t> fixtures = fixturesPatchedTo(cache, universes);
    if (fixtures.empty())
        return {};
    QStringList names;
    for (std::size_t i = 0; i < fixtures.size() && i < MaxNamedFixtures; ++i)
        names << planName(fixtures[i]);
    QString list = names.join(QStringLiteral(", "));
    if (fixtures.size() > MaxNamedFixtures)
        list =
            QCoreApplication::translate("Commands", "%1 and %n more", nullptr, int(fixtures.size() - MaxNamedFixtures))
                .arg(list);
    const int count = int(fixtures.size());
    if (universes.count() == 1)
        return QCoreApplication::translate("Commands", "%n fixture(s) patched to %1 (%2).", nullptr, count)
            .arg(TextUtils::universeName(std::uint32_t(universes.find_first()), false), list);
    return QCoreApplication::translate("Commands", "%n fixture(s) patched to these outputs (%1).", nullptr, count)
        .arg(list);
}

} // namespace Commands
