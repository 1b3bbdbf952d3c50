#include "commands/deletion_question.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "operations/operation_messages.h"

#include <QCoreApplication>

#include <set>

namespace Commands {

namespace {

QString questionText(const char* text, std::size_t n = 0)
{
    return QCoreApplication::translate("DeletionQuestion", text, nullptr, int(n));
}

} // namespace

std::size_t eventsRecallingScenes(const Pellin::Bitvector& scenes)
{
    std::set<std::size_t> events;
    for (auto scene = scenes.find_first(); scene != Pellin::Bitvector::npos; scene = scenes.find_next(scene)) {
        const Pellin::Bitvector recalling = UsageTracker::getSceneEvents(std::uint32_t(scene));
        for (auto event = recalling.find_first(); event != Pellin::Bitvector::npos; event = recalling.find_next(event))
            events.insert(event);
    }
    return events.size();
}

QString deletionConsequences(const QString& what, std::size_t events, std::size_t interactions)
{
    const QString removed = questionText("%n event(s)", events);
    const QString changed = questionText("%n interaction(s)", interactions);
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
