#include "commands/set_scene_fade_time_command.h"

#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "commands/operations/scene_operations.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "programming/timeline_builder.h"

#include <QObject>

namespace {

template <class Map>
bool sameKeys(const Map& a, const Map& b)
{
    if (a.size() != b.size())
        return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first)
            return false;
    return true;
}

} // namespace

SetSceneFadeTimeCommand::SetSceneFadeTimeCommand(const Pellin::Bitvector& scenes, int fadeTimeMs, QUndoCommand* parent)
    : ArchiveCommand(QObject::tr("Set Scene Fade Time"), parent)
{
    const std::int32_t hundredths = fadeTimeMs / 10;
    for (auto id = scenes.find_first(); id != Pellin::Bitvector::npos; id = scenes.find_next(id)) {
        const auto scene = Archive::findObject<Scene>(static_cast<Archive::ObjectId>(id));
        if (!scene)
            continue;
        const std::uint32_t content = scene->getContentId();
        switch (scene->getType()) {
        case Scene::Static:
        case Scene::Off: {
            const auto look = Archive::findObject<StaticScene>(static_cast<Archive::ObjectId>(content));
            if (look && look->getLook().getFadeTime() != hundredths)
                m_staticFades[content] = hundredths;
            break;
        }
        case Scene::Dynamic:
            if (VeskoOperations::getDynamicSceneFadeTime(content) != fadeTimeMs)
                m_timelineFades[content] = fadeTimeMs;
            break;
        default:
            break;
        }
    }
}

int SetSceneFadeTimeCommand::id() const
{
    return Commands::mergeableCommandId<SetSceneFadeTimeCommand>();
}

bool SetSceneFadeTimeCommand::mergeNext(const QUndoCommand* other)
{
    const auto* later = dynamic_cast<const SetSceneFadeTimeCommand*>(other);
    return later && sameKeys(m_staticFades, later->m_staticFades) && sameKeys(m_timelineFades, later->m_timelineFades);
}

void SetSceneFadeTimeCommand::swap()
{
    for (auto& [staticScene, fade] : m_staticFades) {
        const std::int32_t previous = VeskoOperations::setStaticSceneFadeTime(staticScene, fade);
        if (previous >= 0)
            fade = previous;
    }
    for (auto& [timeline, fade] : m_timelineFades) {
        // A timeline without elements answers with its look's fade time.
        const std::int32_t look = VeskoOperations::getDynamicSceneFadeTime(timeline);
        m_operations[timeline];
        const std::int32_t previous =
            VeskoOperations::setDynamicSceneFadeTime(timeline, static_cast<std::int32_t>(fade), m_operations);
        fade = previous >= 0 ? previous : look;
    }
}

void SetSceneFadeTimeCommand::afterEdit()
{
    TimelineBuilder::queueOperations(m_operations);
    m_operations.clear();
}
