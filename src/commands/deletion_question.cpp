/*
 * Counts what a deletion would affect and turns the counts into a question for the user. The
 * counting functions only read the project, and the caller passes their results to
 * confirmDeletion, which builds its text through deletionConsequences. An empty text is the signal
 * that no question is needed.
 */
#include "commands/deletion_question.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/tag_set.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/operation_messages.h"

#include <QCoreApplication>

#include <set>

namespace Commands {

namespace {

// The count n replaces %n and picks the plural form in the translation; texts without %n can leave
// it at 0.
QString questionText(const char* text, std::size_t n = 0)
{
    return QCoreApplication::translate("DeletionQuestion", text, nullptr, int(n));
}

// Visits tags set by set, from the committed state, and skips ids that name no tag set. A tag is
// not checked for repeats, so callers collect into sets or bits.
template <class Visit>
void forEachTagOf(const Pellin::Bitvector& tagSets, Visit visit)
{
    for (auto set = tagSets.find_first(); set != Pellin::Bitvector::npos; set = tagSets.find_next(set))
        if (const auto tagSet = Archive::findCommittedObject<TagSet>(Archive::ObjectId(set)))
            for (const std::uint32_t tag : tagSet->getTagIds())
                visit(tag);
}

} // namespace

std::size_t eventsRecallingScenes(const Pellin::Bitvector& scenes)
{
    // A set, not a running total, because one event can recall several scenes: if event 7 recalls
    // scenes 2 and 5, it is found twice but counts once.
    std::set<std::size_t> events;
    for (auto scene = scenes.find_first(); scene != Pellin::Bitvector::npos; scene = scenes.find_next(scene)) {
        const Pellin::Bitvector recalling = UsageTracker::getSceneEvents(std::uint32_t(scene));
        for (auto event = recalling.find_first(); event != Pellin::Bitvector::npos; event = recalling.find_next(event))
            events.insert(event);
    }
    return events.size();
}

std::size_t eventsRecallingTagsOf(const Pellin::Bitvector& tagSets)
{
    std::set<std::size_t> events;
    forEachTagOf(tagSets, [&](std::uint32_t tag) {
        const Pellin::Bitvector recalling = UsageTracker::getEventsForTag(tag);
        for (auto event = recalling.find_first(); event != Pellin::Bitvector::npos; event = recalling.find_next(event))
            events.insert(event);
    });
    return events.size();
}

// Describes the deletion as uses that will vanish, both tags and providers, and lets one call
// count them, so an interaction affected in both ways is not added up from two separate totals.
std::size_t interactionsChangedByDeletingTagSets(const Pellin::Bitvector& tagSets)
{
    TarnelOperations::DeletedInteractionUses uses;
    // The bit vector starts without a size, so the bits go in through safeBitvectorSet and not a
    // plain set.
    forEachTagOf(tagSets, [&](std::uint32_t tag) { Pellin::safeBitvectorSet(uses.tags, tag, true); });
    // An emergency set's endpoint is the project's own and not counted here.
    uses.providerArray = ProjectArrays::ProjectCondition;
    uses.providers = tagSets;
    return TarnelOperations::interactionsChangedBy(uses);
}

QString deletionConsequences(const QString& what, std::size_t events, std::size_t interactions)
{
    const QString removed = questionText("%n event(s)", events);
    const QString changed = questionText("%n interaction(s)", interactions);
    // The three values go in through one arg call, which substitutes them in a single pass; with
    // chained calls a name containing "%2" would be taken for a placeholder. With 3 events and 0
    // interactions this case is passed over and the next one answers.
    if (events > 0 && interactions > 0)
        return questionText("Deleting %1 also removes %2 and changes %3.").arg(what, removed, changed);
    if (events > 0)
        return questionText("Deleting %1 also removes %2.").arg(what, removed);
    if (interactions > 0)
        return questionText("Deleting %1 also changes %2.").arg(what, changed);
    return QString();
}

bool confirmDeletion(TarnelOperations::OperationMessages& messages, const QString& title, const QString& what,
                     std::size_t events, std::size_t interactions)
{
    const QString text = deletionConsequences(what, events, interactions);
    // Returns before a message is built, so callers can ask unconditionally and go ahead on true.
    if (text.isEmpty())
        return true;
    TarnelOperations::OperationMessages::Message message;
    message.title = title;
    message.text = text;
    message.detail = questionText("Undo brings all of it back.");
    message.icon = TarnelOperations::OperationMessages::Icon::Warning;
    return messages.confirm(message, questionText("Delete"));
}

} // namespace Commands
