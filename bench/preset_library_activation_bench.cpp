// The preset library when a large project opens, and the look steps of a
// dragged control.
//
// Activation: a project with 256 media clips (the clip array full) and 500 static scenes; the
// library numbers the templates the project does not know, adds one
// template per clip and scene (each icon drawn once), applies the numbers,
// and the chooser's proxy sorts and filters every row. Target: under 100 ms.
//
// Look drag: the live editor reports a change of one control 60 times a
// second; each report becomes, or merges into, one "Modify Scene" step on
// the scene editor's own stack and takes the editor's look as the next
// step's start (one write-through per change). Target: each change under
// 16 ms, a frame.

#include "bench_main.h"
#include "bench_project_database.h"
#include "editor/editor.h"
#include "editor/engine_live_look_output.h"
#include "editors/scene_editor.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_library_model.h"
#include "editors/vesko_preset_library_sort_filter_model.h"
#include "media/media_meta_data_provider.h"
#include "model/core/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "plan/geometry/space_meta_data.h"
#include "playback/playback_engine.h"
#include "programming/presets/drawn_icons.h"
#include "project_file/ensure_object.h"

#include <QUndoStack>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The clip array holds 256 clips: a full one, the most a project can have.
constexpr int ClipCount = 256;
constexpr int SceneCount = 500;

// Clips and static scenes as a saved project holds them.
void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    ensureObject<PresetTemplateState>(0, 18, db);
    for (int i = 0; i < ClipCount; ++i) {
        auto clip = std::make_shared<MediaClip>();
        clip->setResource(QUuid::createUuid());
        clip->setUserName(QStringLiteral("Clip %1").arg(i));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(MediaClip::_getArrayId(), id, Archive::PointerBase(clip), db);
    }
    for (int i = 0; i < SceneCount; ++i) {
        Archive::ObjectId look = Archive::INVALID_OBJECT;
        Archive::addObject(StaticScene::_getArrayId(), look, Archive::PointerBase(std::make_shared<StaticScene>()), db);
        auto scene = std::make_shared<Scene>();
        scene->setType(Scene::Static);
        scene->setContentId(std::uint32_t(look));
        scene->setUserName(QStringLiteral("Scene %1").arg(i));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene), db);
    }
    edit.commit();
}

void PresetLibraryActivation(benchmark::State& state)
{
    BenchProjectDatabase project;
    fillProject(project.id());
    MediaMetaDataProvider media;
    VeskoPresetLibrary library(media, PresetTemplates::DrawnIcons::instance());
    SpaceMetaData spaces;
    for (auto _ : state) {
        {
            Archive::EditContext edit(project.id());
            library.assignPresetTemplateIds();
            edit.commit();
        }
        library.activateProject();
        VeskoPresetLibraryModel model(&library, spaces);
        VeskoPresetLibrarySortFilterModel proxy(&library);
        proxy.setSourceModel(&model);
        proxy.setKinds(VeskoPresetLibrarySortFilterModel::Effects | VeskoPresetLibrarySortFilterModel::Media);
        benchmark::DoNotOptimize(proxy.rowCount());
        state.PauseTiming();
        library.deactivateProject();
        state.ResumeTiming();
    }
}
BENCHMARK(PresetLibraryActivation)->Unit(benchmark::kMillisecond);

// A dynamic scene and the timeline its look plays from.
std::uint32_t dynamicScene(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    Archive::ObjectId timeline = Archive::INVALID_OBJECT;
    Archive::addObject(Timeline::_getArrayId(), timeline, Archive::PointerBase(std::make_shared<Timeline>()), db);
    auto scene = std::make_shared<Scene>();
    scene->setType(Scene::Dynamic);
    scene->setContentId(std::uint32_t(timeline));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(Scene::_getArrayId(), id, Archive::PointerBase(scene), db);
    edit.commit();
    return std::uint32_t(id);
}

void LookDragOnADynamicScene(benchmark::State& state)
{
    BenchProjectDatabase project;
    Editor& editor = Editor::create([] { return Pellin::Bitvector(Editor::ElementCapacity); },
                                    [](std::uint32_t) { return 0xFFFFFFFFu; },
                                    std::make_unique<EngineLiveLookOutput>(PlaybackEngine::get()));
    const std::shared_ptr<SceneEditor> scenes = SceneEditor::create(nullptr, &editor);
    // An open dynamic scene: its look is edited.
    if (!scenes->activate(dynamicScene(project.id())) || !scenes->isLookLoaded()) {
        state.SkipWithError("the dynamic scene's look did not load");
        return;
    }
    int sequence = 1;
    for (auto _ : state) {
        // One frame of the drag: the same control, the same sequence number,
        // one step for the whole drag.
        emit editor.lookModified(sequence);
        if (scenes->lookUndoStack().count() > 1000) {
            state.PauseTiming();
            scenes->lookUndoStack().clear();
            ++sequence;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(LookDragOnADynamicScene)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
