/*
 * Builds one lower-case search string per fixture and tests typed text against it at word starts.
 * The text comes from committed archive objects, while the row search only reads what a model
 * returns for a role, so it works on any model that offers such text.
 */
#include "models/fixture_find_text.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "fixture_library/fixture_search_terms.h"
#include "model/core/space.h"
#include "model/core/space_ancestor_iterator.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"

#include <QAbstractItemModel>
#include <QStringList>

namespace FixtureFindText {

QString of(std::uint32_t fixtureId)
{
    const auto fixture = Archive::findCommittedObject<Fixture>(fixtureId);
    if (!fixture)
        return {};
    QStringList words{QStringLiteral("%1: %2").arg(fixture->getUserNumber()).arg(fixture->getUserName())};
    if (const auto model = Archive::findCommittedObject<FixtureModel>(fixture->getModelId())) {
        words << model->getSpec().name << FixtureSearchTerms::of(*model);
    }
    // Starts at the fixture's own space and climbs outward. A step without a readable space adds
    // no word but does not end the walk.
    for (SpaceAncestorIterator space(UsageTracker::getSpaceOfFixture(fixtureId)); space != SpaceAncestorIterator::end();
         ++space) {
        if (space.space())
            words << space.space()->getUserName();
    }
    return words.join(QLatin1Char(' ')).toLower();
}

bool matches(const QString& findText, const QString& typed)
{
    if (typed.isEmpty())
        return false;
    if (findText.startsWith(typed, Qt::CaseInsensitive))
        return true;
    // The leading space ties a hit to a word start: " lob" occurs in "2: lobby rgb", " obby" does
    // not.
    return findText.contains(QLatin1Char(' ') + typed, Qt::CaseInsensitive);
}

QModelIndex findRow(const QAbstractItemModel& model, int start, const QString& typed, int role)
{
    const int rows = model.rowCount();
    if (typed.isEmpty() || rows <= 0)
        return {};
    const int first = start < 0 || start >= rows ? 0 : start;
    // With 5 rows and a start of 3 the visits run 3, 4, 0, 1, 2, so each row is tried once.
    for (int step = 0; step < rows; ++step) {
        const QModelIndex row = model.index((first + step) % rows, 0);
        if (matches(row.data(role).toString(), typed))
            return row;
    }
    return {};
}

} // namespace FixtureFindText
