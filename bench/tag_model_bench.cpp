// The tag tree over 40 tag sets of 20 tags each: filling it at activation,
// and following one commit that renames every tag, both the model's own
// handling of the change set and the whole commit with its delivery. Every
// run checks that the commit was announced as one dataChanged per tag row,
// exactly that row, and never as a reset.

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/project_database.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "model/core/custom_tag_set.h"
#include "model/core/tag.h"
#include "model/register_project_model_types.h"
#include "models/tag_model.h"
#include "project_file/default_objects.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t TagSets = 40;
constexpr std::uint32_t TagsPerSet = 20;

// Copies the project's array table up to its NO_ID row, with more room in the arrays for tag sets
// (46) and tags (47).
std::vector<Archive::ArrayInitialiser> widenedArrays()
{
    std::vector<Archive::ArrayInitialiser> rows;
    for (const Archive::ArrayInitialiser* row = Tarnel::projectArrayDefinitions(); row->arrayId != Archive::NO_ID;
         ++row) {
        rows.push_back(*row);
        // Capacity is only ever raised: a row of 500 becomes 2048, while one of 4096 stays as it
        // is.
        if (row->arrayId == 46 || row->arrayId == 47)
            rows.back().capacity = std::max<Archive::ObjectId>(row->capacity, 2048);
    }
    // The loop stops before copying the end row, so the list is closed again here.
    rows.push_back(Archive::ArrayInitialiser());
    return rows;
}

// Owns the database and its array table. The benchmarks declare it before the model and the relay,
// so those are destroyed first and the database is cleaned up last.
class Project
{
public:
    Project()
        : m_arrays(widenedArrays())
    {
        Tarnel::registerProjectModelTypes();
        m_db = Archive::initialiseDatabase(
            Tarnel::createDatabaseInitialiser(Archive::AutoSaveNever, Archive::AutoSaveNever), m_arrays.data());
        // The addObject and editObject calls below name no database, so they depend on this one
        // being current.
        Archive::setCurrentDatabase(m_db);
        Archive::EditContext edit;
        ensureDefaultObjects(m_db);
        for (std::uint32_t s = 0; s < TagSets; ++s) {
            auto set = std::make_shared<CustomTagSet>();
            set->setUserName(QStringLiteral("Set %1").arg(s));
            set->setUserNumber(s + 1);
            for (std::uint32_t n = 0; n < TagsPerSet; ++n) {
                auto tag = std::make_shared<Tag>();
                tag->setUserName(QStringLiteral("Tag %1.%2").arg(s).arg(n));
                tag->setUserNumber(n + 1);
                // addObject fills in the id, which the set and m_tags then need; that is why each
                // tag is added before its set.
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(47, id, Archive::PointerBase(tag));
                set->insertTag(std::uint32_t(id));
                m_tags.push_back(std::uint32_t(id));
            }
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(46, id, Archive::PointerBase(set));
        }
        edit.commit();
        // Activation has an edit of its own, begun once the objects are committed.
        Archive::EditContext activation;
        UsageTracker::activateProject();
        activation.commit();
    }
    ~Project() { Archive::cleanupDatabase(m_db); }
    Archive::DatabaseId db() const { return m_db; }

    // One commit giving every tag a new name.
    void renameEveryTag(int round) const
    {
        // A single edit spans all 800 tags, so they arrive as one change set. The round is part of
        // the name, so a higher round gives every tag a name it did not have.
        Archive::EditContext edit;
        for (const std::uint32_t tag : m_tags)
            Archive::editObject<Tag>(tag)->setUserName(QStringLiteral("Tag %1 round %2").arg(tag).arg(round));
        edit.commit();
    }

private:
    std::vector<Archive::ArrayInitialiser> m_arrays;
    Archive::DatabaseId m_db = 0;
    std::vector<std::uint32_t> m_tags;
};

// Counts the model's announcements; a run is good when each tag row was
// announced once, on its own, and nothing was reset.
class Announcements
{
public:
    // The handlers hold a pointer to this object and stay connected as long as the model lives, so
    // the model must send no signals once this object is gone.
    explicit Announcements(TagModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                             ++changes;
                             // A range of several rows or a row at the top level, where the sets
                             // are, counts as wrong: one signal for rows 0 to 19 adds one change
                             // and one wrong.
                             if (topLeft != bottomRight || !topLeft.parent().isValid())
                                 ++wrong;
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model, [this] { ++wrong; });
    }
    // Three rounds must give exactly 3 * 40 * 20 = 2400 changes, so a missing or doubled signal
    // fails as well.
    bool exact(std::uint64_t rounds) const { return wrong == 0 && changes == rounds * TagSets * TagsPerSet; }

    std::uint64_t changes = 0;
    std::uint64_t wrong = 0;
};

void BM_TagModelReloadFortySetsOfTwentyTags(benchmark::State& state)
{
    const Project project;
    TagModel model;
    for (auto _ : state) {
        model.reload();
        benchmark::DoNotOptimize(model.rowCount());
    }
    // The same model is reloaded on each pass, so this also shows that rows do not pile up. Only
    // the first set's tags are counted.
    if (model.rowCount() != int(TagSets) || model.rowCount(model.index(0, 0)) != int(TagsPerSet))
        state.SkipWithError("the tree is not 40 sets of 20 tags");
}
BENCHMARK(BM_TagModelReloadFortySetsOfTwentyTags)->Unit(benchmark::kMillisecond);

// Captures the change set of one real commit, then replays it, which keeps the cost of the commit
// out of the measurement.
void BM_TagModelFollowsChangeSetTouchingEveryTag(benchmark::State& state)
{
    const Project project;
    TagModel model;
    model.reload();
    std::optional<Archive::ArrayChange<Tag>> captured;
    {
        // The relay lives only in this block, so it is gone before the timed loop starts.
        Archive::ArrayTransponder relay(47, project.db());
        relay.callback = [&captured](const Archive::ArrayChangeSignal& signal) { captured.emplace(signal); };
        project.renameEveryTag(0);
    }
    if (!captured || captured->modified.size() != TagSets * TagsPerSet) {
        state.SkipWithError("the commit did not touch every tag");
        return;
    }
    // Attached after reload, so a reset from the first filling is not counted as wrong.
    Announcements announced(model);
    std::uint64_t rounds = 0;
    for (auto _ : state) {
        // Each replay must announce all 800 rows again, although the names have not changed since
        // the commit.
        model.onTagArrayChanged(*captured);
        ++rounds;
    }
    if (!announced.exact(rounds))
        state.SkipWithError("the change was not announced as one dataChanged per tag row");
}
BENCHMARK(BM_TagModelFollowsChangeSetTouchingEveryTag)->Unit(benchmark::kMillisecond);

void BM_TagModelCommitTouchingEveryTag(benchmark::State& state)
{
    const Project project;
    TagModel model;
    model.reload();
    Archive::ArrayTransponder relay(47, project.db());
    // The signal must arrive before the commit returns: no event loop runs here, and the count is
    // checked straight after the last pass.
    relay.callback = [&model](const Archive::ArrayChangeSignal& signal) {
        model.onTagArrayChanged(Archive::ArrayChange<Tag>(signal));
    };
    Announcements announced(model);
    int round = 0;
    for (auto _ : state)
        project.renameEveryTag(++round);
    // round goes up by one before each commit, so it is also the number of passes: five passes
    // must give 4000 changes.
    if (!announced.exact(std::uint64_t(round)))
        state.SkipWithError("the commit was not announced as one dataChanged per tag row");
}
BENCHMARK(BM_TagModelCommitTouchingEveryTag)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
