// The preset library in the running application (offscreen): a project made
// by the application's own life cycle, given two media clips (real pictures
// imported by the import command) and a static scene, saved, closed and
// opened again from its file. The chooser's proxy, shown in a real combo
// box, offers the built-ins and, once the file is opened, the clips too;
// every template keeps the number the project gave it; after the close only
// the built-ins remain.

#include "appengine/app/vesko_life_cycle.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "application/engine_fixture.h"
#include "application/engine_shell_hooks.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "commands/command_services.h"
#include "commands/import_media_clip_command.h"
#include "commands/operations/scene_operations.h"
#include "editors/vesko_preset_library.h"
#include "editors/vesko_preset_library_model.h"
#include "editors/vesko_preset_library_sort_filter_model.h"
#include "model/core/space.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "operations/space_operations.h"
#include "pellin_media/test_media.h"
#include "plan/geometry/space_meta_data.h"
#include "programming/timeline_builder.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPolygonF>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace PresetLibraryInProgramTestFile {

class PresetLibraryInProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = &fixture.make();
        engine->gui().createLayout();
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs = &shell.script();
        AppTest::hookShellToEngine(shell, *engine);
        VeskoAppEngine* e = engine;
        shell.product.prepareSave = [&shell, e](int kind, const QString& path, TarnelEditorProject& target,
                                                MessageHandler& handler) {
            return VeskoLifeCycle::prepareSave(shell, e, kind, path, target, handler);
        };
    }
    void TearDown() override
    {
        ShellTest::TestApp& shell = ShellTest::app();
        dialogs->answers = {QMessageBox::Discard};
        shell.closeProject();
        shell.script();
    }

    std::map<QUuid, std::uint16_t> libraryIds() const
    {
        std::map<QUuid, std::uint16_t> ids;
        for (const auto& entry : engine->presetLibrary().entries())
            ids[entry.uuid] = entry.id;
        return ids;
    }
    // The chooser's proxy (effects and media) shown in a combo box.
    int chooserRows()
    {
        VeskoPresetLibraryModel model(&engine->presetLibrary(), engine->spaceMetaData());
        VeskoPresetLibrarySortFilterModel proxy(&engine->presetLibrary());
        proxy.setSourceModel(&model);
        proxy.setKinds(VeskoPresetLibrarySortFilterModel::Effects | VeskoPresetLibrarySortFilterModel::Media);
        QComboBox chooser;
        chooser.setModel(&proxy);
        chooser.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&chooser));
        return chooser.count();
    }

    AppTest::EngineFixture fixture;
    VeskoAppEngine* engine = nullptr;
    ShellTest::ScriptedDialogs* dialogs = nullptr;
    TestSupport::TempDir files;
};

TEST_F(PresetLibraryInProgram, AReopenedProjectOffersItsClipsAndScenesUnderTheSameNumbers)
{
    ShellTest::TestApp& shell = ShellTest::app();
    ASSERT_TRUE(shell.newProject());
    EXPECT_EQ(chooserRows(), 51);

    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString red = pictures.filePath(QStringLiteral("red.png"));
    const QString green = pictures.filePath(QStringLiteral("green.png"));
    ASSERT_TRUE(TestMedia::writePicture(red, 32, 24, 0xFF0000));
    ASSERT_TRUE(TestMedia::writePicture(green, 32, 24, 0x00FF00));
    auto import = std::make_unique<ImportMediaClipCommand>(QStringList{red, green}, engine->services().commandServices());
    ASSERT_TRUE(engine->services().undoFramework().push(import));
    TimelineBuilder::waitUntilIdle(nullptr);
    {
        Archive::EditContext edit(0);
        const std::uint32_t space =
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 100, 100)), 0xFFFFFFFFu);
        SpaceLocation at;
        at.spaceId = space;
        VeskoOperations::createStaticKindScene(at, 0);
        edit.commit();
    }
    // The numbers the project gave its templates, as saved.
    const Archive::ConstObjectPtr<PresetTemplateState> state(Archive::get(0, 18));
    ASSERT_TRUE(state);
    const std::map<QUuid, std::uint16_t> before = state->getTemplateNumbers();
    ASSERT_EQ(before.size(), 54u);

    const QString path = files.file(QStringLiteral("Presets.kvproj"));
    dialogs->paths = {path};
    ASSERT_TRUE(shell.saveProject());
    ASSERT_TRUE(shell.closeProject());
    EXPECT_EQ(engine->presetLibrary().entries().size(), 51u);

    // Opened again: the clips and the scene are offered under the same numbers.
    ASSERT_TRUE(shell.openFile(path));
    ASSERT_EQ(engine->presetLibrary().entries().size(), 54u);
    EXPECT_EQ(libraryIds(), before);
    EXPECT_EQ(chooserRows(), 53);
}

} // namespace PresetLibraryInProgramTestFile
