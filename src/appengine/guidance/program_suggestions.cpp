/*
 * Builds the home page suggestions whose completion is decided by counting objects in the project.
 * Each factory fills a CountingSuggestion::Definition with a fixed id, the texts, a walkthrough,
 * an archive array number, a function that counts from scratch, an optional one that adjusts a
 * count from a commit, and the test that turns the count into done or not done. The helpers in the
 * unnamed namespace supply these functions. The definition is filled by position, so the order of
 * the arguments matters.
 */
#include "appengine/guidance/program_suggestions.h"

#include "appengine/guidance/counting_suggestion.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "appengine/walkthrough/program_walkthroughs.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/programming/scene.h"

#include <QCoreApplication>

namespace ProgramSuggestions {

namespace {

QUuid parsed(const char* text)
{
    return QUuid::fromString(QLatin1String(text));
}

// Counts nothing itself: it returns a function that asks the archive when called. The array number
// is captured by value, so the function stays valid after the factory has returned.
std::function<std::int64_t()> objectCount(unsigned arrayId)
{
    return [arrayId] { return std::int64_t(Archive::getArrayObjectCount(arrayId, 0)); };
}

// Looks the text up at each call, so the result follows the translation installed at that moment.
// Only the two pointers are captured, not the characters, so callers must pass string literals or
// other text that lives as long as the function.
std::function<QString()> translated(const char* context, const char* text)
{
    return [context, text] { return QCoreApplication::translate(context, text); };
}

bool nonZero(std::int64_t count)
{
    return count != 0;
}

// The count from scratch: walks the scenes of the current database and leaves out those whose type
// is not known.
std::int64_t knownScenes()
{
    std::int64_t count = 0;
    auto scenes = Archive::ObjectIterator<Scene>::begin(0);
    while (scenes.next())
        if (scenes->hasKnownType())
            ++count;
    return count;
}

// Only the added and removed scenes of a commit are looked at, so that a
// commit in a large project costs what it changed.
std::int64_t recountKnownScenes(const Archive::ArrayChangeSignal& signal, std::int64_t count)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return count;
    for (const Archive::ArrayObjectChange& change : *changes) {
        // An object on both sides is an edit and leaves the count alone. With a count of 3, a
        // commit that adds two scenes of known type and removes one gives 3 + 1 + 1 - 1 = 4.
        if (change.before.holdsObject() == change.after.holdsObject())
            continue;
        // A removed scene exists only on the before side, so its type has to be read there.
        const Archive::ConstObjectPtr<Scene> scene(change.after.holdsObject() ? change.after : change.before);
        if (scene && scene->hasKnownType())
            count += change.after.holdsObject() ? 1 : -1;
    }
    return count;
}

std::unique_ptr<Suggestion> make(CountingSuggestion::Definition definition)
{
    return std::make_unique<CountingSuggestion>(std::move(definition));
}

} // namespace

// The id is parsed at the first call and the reference stays valid until the program ends. The
// same holds for the id functions below. Project files and settings refer to suggestions by these
// ids, so a changed text would orphan the marks already stored.
const QUuid& addFixture()
{
    static const QUuid id = parsed("{6E33E16A-FBC7-4FA9-B50F-514FACD9C4F0}");
    return id;
}

const QUuid& addScene()
{
    static const QUuid id = parsed("{43A1B26C-A128-483B-A7ED-911B59E360EB}");
    return id;
}

const QUuid& addSpace()
{
    static const QUuid id = parsed("{9B40399F-475F-4274-A120-0D1C12F40739}");
    return id;
}

const QUuid& addTag()
{
    static const QUuid id = parsed("{5473CBA8-0AE5-49A2-A84C-251BCD5476C9}");
    return id;
}

const QUuid& scheduleEvent()
{
    static const QUuid id = parsed("{3239410E-9DA5-4FA2-8C60-70C1C3264F5B}");
    return id;
}

const QUuid& tagScene()
{
    static const QUuid id = parsed("{F6B89C0E-5AE8-4C70-91BB-C2CE67FAFA2A}");
    return id;
}

// The title is handed over as a marked but untranslated literal, the description as a function
// that translates. The context string must be the same in each place, since translations are
// looked up by context and text. The empty braces stand where makeAddScene passes its recount
// function.
std::unique_ptr<Suggestion> makeAddFixture()
{
    return make({addFixture(),
                 "AddFixtureSuggestion",
                 QT_TRANSLATE_NOOP("AddFixtureSuggestion", "Add a fixture"),
                 translated("AddFixtureSuggestion",
                            QT_TRANSLATE_NOOP("AddFixtureSuggestion", "Fixtures form the core of your project, "
                                                                      "providing channel information and more.")),
                 ProgramWalkthroughs::addFixture(),
                 2,
                 objectCount(2),
                 {},
                 nonZero});
}

// knownScenes and recountKnownScenes must apply the same test to a scene; if one counted a scene
// that the other ignores, the adjusted count would drift from a full one.
std::unique_ptr<Suggestion> makeAddScene()
{
    return make(
        {addScene(), "AddSceneSuggestion", QT_TRANSLATE_NOOP("AddSceneSuggestion", "Add a scene"),
         translated("AddSceneSuggestion",
                    QT_TRANSLATE_NOOP("AddSceneSuggestion",
                                      "Scenes allow you to create static or dynamic effects for your fixtures.")),
         ProgramWalkthroughs::addScene(), 48, knownScenes, recountKnownScenes,
         [](std::int64_t count) { return count > 0; }});
}

// Counts 0 and 1 leave the suggestion open; the second space completes it.
std::unique_ptr<Suggestion> makeAddSpace()
{
    // The first space comes with every project.
    return make({addSpace(),
                 "AddSpaceSuggestion",
                 QT_TRANSLATE_NOOP("AddSpaceSuggestion", "Add a space"),
                 translated("AddSpaceSuggestion",
                            QT_TRANSLATE_NOOP("AddSpaceSuggestion", "Logically group fixtures by their hierarchical "
                                                                    "location.")),
                 ProgramWalkthroughs::addSpace(),
                 45,
                 objectCount(45),
                 {},
                 [](std::int64_t count) { return count >= 2; }});
}

std::unique_ptr<Suggestion> makeAddTag()
{
    return make({addTag(),
                 "AddTagSuggestion",
                 QT_TRANSLATE_NOOP("AddTagSuggestion", "Add a tag set"),
                 translated("AddTagSuggestion",
                            QT_TRANSLATE_NOOP("AddTagSuggestion",
                                              "Tags allow you to set what the controller is doing at any given time.")),
                 ProgramWalkthroughs::addTag(),
                 46,
                 objectCount(46),
                 {},
                 nonZero});
}

// The wording is chosen once, here; a change of tagsShown needs a new suggestion, which
// SuggestionLibrary::rebuild makes. Both sentences carry their own translation mark so that each
// is found when texts are extracted.
std::unique_ptr<Suggestion> makeScheduleEvent(bool tagsShown)
{
    const char* text =
        tagsShown
            ? QT_TRANSLATE_NOOP("ScheduleEventSuggestion", "Use the calendar to schedule scene and tag activations.")
            : QT_TRANSLATE_NOOP("ScheduleEventSuggestion", "Use the calendar to schedule scene activations.");
    return make({scheduleEvent(),
                 "ScheduleEventSuggestion",
                 QT_TRANSLATE_NOOP("ScheduleEventSuggestion", "Schedule an event"),
                 translated("ScheduleEventSuggestion", text),
                 ProgramWalkthroughs::scheduleEvent(),
                 52,
                 objectCount(52),
                 {},
                 nonZero});
}

// Names the same array as makeAddScene but counts only the tagged scenes, so a project can have
// its scene added and this one still open.
std::unique_ptr<Suggestion> makeTagScene()
{
    return make({tagScene(),
                 "TagSceneSuggestion",
                 QT_TRANSLATE_NOOP("TagSceneSuggestion", "Tag a scene"),
                 translated("TagSceneSuggestion",
                            QT_TRANSLATE_NOOP("TagSceneSuggestion", "Link your scene to tags for them to start "
                                                                    "automatically as tags change.")),
                 ProgramWalkthroughs::tagScene(),
                 48,
                 [] { return std::int64_t(UsageTracker::countTaggedScenes()); },
                 {},
                 nonZero});
}

} // namespace ProgramSuggestions
