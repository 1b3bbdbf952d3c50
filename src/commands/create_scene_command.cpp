/*
 * Builds a new scene according to its type and, on request, opens it afterwards. The constructor
 * settles the fade time, makeScene picks one of three creation calls by type, and onSceneCreation
 * announces the resulting id. The helpers supply fallbacks, so a caller without a preset library
 * or preferences still gets a default element and fade time.
 */
#include "commands/create_scene_command.h"

#include "commands/command_hooks.h"
#include "commands/operations/scene_operations.h"
#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/settings/preferences.h"
#include "programming/presets/colour_sequence_preset_template.h"
#include "programming/presets/preset_library.h"

#include <QObject>

namespace {

// The preference of the default scene fade time.
constexpr unsigned DefaultFadeTimePreference = 10;

// Stands in for the application's library where a caller has none: only the
// default template.
class DefaultTemplateLibrary : public PresetTemplates::Library
{
public:
    DefaultTemplateLibrary() { addTemplate(PresetTemplates::catalogueEntry<ColourSequencePresetTemplate>()); }
    QUuid defaultTemplateUuid() const override { return ColourSequencePresetTemplate::staticUuid(); }
};

// The element a new dynamic scene plays: the library's default template with
// its defaults.
TimelineEl defaultElement(const PresetTemplates::Library* presets)
{
    // Declared outside the test so that the fallback library lives as long as presets points to
    // it.
    std::unique_ptr<DefaultTemplateLibrary> own;
    if (!presets || presets->findEntry(presets->defaultTemplateUuid()) == presets->entries().end()) {
        own = std::make_unique<DefaultTemplateLibrary>();
        presets = own.get();
    }
    TimelineEl element;
    const auto entry = presets->findEntry(presets->defaultTemplateUuid());
    // Without a factory, or when it makes no preset, the element stays as constructed.
    if (entry->factory) {
        if (const auto preset = entry->factory->create(*presets))
            preset->initialiseElement(element);
    }
    return element;
}

int defaultFadeTime(const CommandServices& services)
{
    // Missing preferences or a value that is no integer lead to 2000. A stored 0 converts and is
    // kept.
    if (Preferences* preferences = services.preferences()) {
        bool ok = false;
        const int value = preferences->value(DefaultFadeTimePreference).toInt(&ok);
        if (ok)
            return value;
    }
    return CreateSceneCommand::DefaultFadeTime;
}

} // namespace

CreateSceneCommand::CreateSceneCommand(std::uint8_t sceneType, const SpaceLocation& location, int openInEditor,
                                       const CommandServices& services, QUndoCommand* parent)
    : AbstractCreateSceneCommand(QObject::tr("Create Scene"), sceneType, location, services, parent)
    , m_fadeTime(defaultFadeTime(services))
    , m_openInEditor(openInEditor)
{
}

// Whole division drops the rest: 2000 ms become 200 hundredths, 2345 become 234. A Timeline scene
// does not use the fade.
std::uint32_t CreateSceneCommand::makeScene(TimelineBuilder::Operations& operations)
{
    // Looks keep hundredths of a second.
    const std::int32_t hundredths = m_fadeTime / 10;
    switch (sceneType()) {
    case Scene::Timeline:
        return VeskoOperations::createTimelineScene(location());
    case Scene::Dynamic:
        return VeskoOperations::createDynamicScene(location(), defaultElement(services().presets()), operations,
                                                   hundredths);
    default:
        return VeskoOperations::createStaticKindScene(location(), hundredths);
    }
}

void CreateSceneCommand::onSceneCreation(std::uint32_t sceneId)
{
    announceCreated(Scene::_getArrayId(), sceneId);
    CommandHooks* hooks = services().hooks();
    // Only the value 1 opens the editor, and without hooks there is nothing to open it through.
    if (m_openInEditor != 1 || !hooks)
        return;
    // The call may run after this method has returned, so it holds copies of the pointer and the
    // id and does not touch the command. The hooks must still exist by then.
    hooks->whenBuilderIdle([hooks, sceneId] { hooks->activateScene(sceneId); });
}
