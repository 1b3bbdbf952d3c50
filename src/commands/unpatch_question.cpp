#include "commands/unpatch_question.h"

#include "archive/typed_access.h"
#include "commands/universe_patch.h"
#include "model/programming/fixture.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace Commands {

namespace {

QString fixtureNumber(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(fixtureId));
    return fixture ? QString::number(fixture->getUserNumber()) : QString();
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
    for (std::size_t i = 0; i < fixtures.size() && i < MaxNamedFixtures; ++i) {
        // A fixture without a name of its own goes by its number.
        const QString name = TextUtils::fixtureName(fixtures[i], false);
        names << (name.isEmpty() ? QCoreApplication::translate("Commands", "Fixture %1").arg(fixtureNumber(fixtures[i]))
                                 : name);
    }
    // Fixtures that share a name (two "Dimmer"s added from the library) are
    // told apart by their numbers after the name: the list follows a colon
    // already, so the fixture list's "1: Dimmer" would read as a second one.
    const QStringList given = names;
    for (qsizetype i = 0; i < given.size(); ++i)
        if (given.count(given[i]) > 1)
            names[i] = QCoreApplication::translate("Commands", "%1 (%2)", "a fixture's name and its number")
                           .arg(given[i], fixtureNumber(fixtures[std::size_t(i)]));
    QString list = names.join(QStringLiteral(", "));
    if (fixtures.size() > MaxNamedFixtures)
        list =
            QCoreApplication::translate("Commands", "%1 and %n more", nullptr, int(fixtures.size() - MaxNamedFixtures))
                .arg(list);
    const int count = int(fixtures.size());
    if (universes.count() == 1)
        return QCoreApplication::translate("Commands", "%n fixture(s) patched to %1: %2.", nullptr, count)
            .arg(TextUtils::universeName(std::uint32_t(universes.find_first()), false), list);
    return QCoreApplication::translate("Commands", "%n fixture(s) patched to these outputs: %1.", nullptr, count)
        .arg(list);
}

} // namespace Commands
