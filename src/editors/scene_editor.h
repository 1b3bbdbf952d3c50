#pragma once

// The scene editor: opens one scene of the project for editing and closes it
// again. While a scene is open the live parameter editor edits its look (a
// static scene's plays on the live layer and is written at commit, a dynamic
// scene's is written into its timeline at every change), the timeline rows
// and element editor show its timeline, its own undo stack is the active one
// and every archive commit of the GUI thread is recorded, so that Commit
// turns the whole edit into one "Edit Scene" step and Cancel puts it back.
// It also owns the user colours of the colour pickers, the title of the
// scene-editor mode and the indicator of timeline builds in progress.
// The live editor holds it as its look provider through a shared pointer, so
// it is made only by create().

#include "appengine/services/modes/scene_editor_scope.h"
#include "appengine/services/vesko_state_text.h"
#include "archive/typed_access.h"
#include "editor/look_provider.h"
#include "model/core/rgb_data.h"
#include "model/programming/look.h"
#include "model/programming/scene.h"
#include "pellin_core/id_set.h"

#include <QMetaObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Archive {
class archive_exception;
class EditUndoData;
} // namespace Archive
class DialogService;
class EditableFixtureSelector;
class ColourPalette;
class DirectColourEditor;
class Editor;
class ExtendedFunctionEditor;
class IcmyEditor;
class QAction;
class QUndoStack;
class RebuildProgressAction;
class SceneTransitionPropertyModel;
class TimescaleModel;
class UndoFramework;
class VeskoSelectionManager;
class VeskoStateMachine;
class VeskoTimelineElEditor;
class VeskoTimelineRowModel;

namespace PresetTemplates {
class Library;
} // namespace PresetTemplates

class SceneEditor : public LookProvider, public SceneEditorScope
{
    Q_OBJECT

public:
    static constexpr std::uint32_t NoId = 0xFFFFFFFFu;

    // The questions the editor asks before it closes a scene with changes,
    // and the answers. Closing: the mode is already gone (the project
    // closes), so there is no Cancel.
    enum class Question { DiscardChanges, CommitOrDiscard, CommitOrDiscardClosing };
    enum class Answer { Commit, Discard, Cancel };
    using Prompt = std::function<Answer(Question)>;

    // The selection the editor's fixture selector follows, the modes the
    // editor enters and leaves and the undo framework whose stacks hold its
    // edits; all outlive it.
    struct Services
    {
        VeskoSelectionManager& selection;
        VeskoStateMachine& modes;
        UndoFramework& undo;
    };

    // Without a preset library there is no timeline element editor; without
    // a live editor no look is edited; without services the editor neither
    // changes modes nor the selection nor the undo stacks (a view's test).
    static std::shared_ptr<SceneEditor> create(const PresetTemplates::Library* library = nullptr,
                                               Editor* editor = nullptr, const Services* services = nullptr);
    ~SceneEditor() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

    // Follow the open project's edits.
    void onTimelineArrayChanged();
    // Keeps the title on the open scene's current name.
    void onSceneArrayChanged();

    // The title of the "SceneEditor" mode: "Editing" and the scene.
    VeskoStateText& stateText() { return m_stateText; }

    VeskoTimelineRowModel& timelineRowModel() const { return *m_rowModel; }
    // Null without a preset library.
    VeskoTimelineElEditor* timelineElEditor() const { return m_elementEditor.get(); }
    TimescaleModel& timescale() const { return *m_timescale; }
    SceneTransitionPropertyModel& transitionModel() const { return *m_transition; }

    // The spinner of timeline builds in progress, and the builder's news.
    RebuildProgressAction* rebuildProgressAction() const { return m_rebuildProgress; }
    QAction* rebuildIndicator() const;
    void setRebuildQueued(bool queued);

    // The commit and cancel actions of the scene-editor mode; null without services.
    QAction* commitAction() const;
    QAction* cancelAction() const;

    // The project's palette of saved colours, which the colour swatches show.
    ColourPalette& palette() const { return *m_palette; }
    // The palette's colours, each packed as alpha, red, green, blue from the
    // high byte down; loaded from the project at activation (each entry then
    // complete at temperature 128), stored into it before every save.
    std::vector<std::uint32_t> customColours() const;
    void setCustomColours(const std::vector<std::uint32_t>& colours);
    // Adds a colour the palette lacks (all six bytes compared) at its end and
    // marks the project modified; a colour it holds changes nothing. False then.
    bool addPaletteColour(const RGBData& colour);
    // Removes every equal entry and marks the project modified; false when
    // there was none.
    bool removePaletteColour(const RGBData& colour);
    // The same for a packed colour.
    bool addPaletteColour(std::uint32_t colour);
    bool removePaletteColour(std::uint32_t colour);
    static RGBData paletteEntry(std::uint32_t packed);

    // The scene shown (-1 for none), its type byte (255 with none), the
    // fixtures of its space and their elements (2000 bits each; elements
    // only for static and dynamic scenes).
    int currentSceneId() const { return m_sceneId; }
    std::uint8_t currentSceneType() const { return m_sceneType; }
    const Pellin::Bitvector& fixtureSet() const { return m_fixtures; }
    const Pellin::Bitvector& elementSet() const { return m_elements; }
    // Shows a scene without editing it (the views' tests), or none.
    void setCurrentScene(int sceneId, std::uint8_t type, const Pellin::Bitvector& fixtures);
    // Ends an open edit without a question, discarding it, shows no scene
    // and leaves the scene editor's mode.
    void clearCurrentScene();

    // Opens the scene for editing. The open scene: nothing. Another scene
    // closes the open one first (asking when it has changes; a Cancel keeps
    // it). Off scenes and ids of no scene are refused. True when the scene
    // is open afterwards.
    bool activate(std::uint32_t sceneId);
    // Commit: the whole edit becomes one "Edit Scene" step and the mode ends.
    // A look that cannot be written is reported and the scene stays open.
    bool commitEdit();
    // Cancel: asks when there are changes; puts the edit back.
    bool cancelEdit();
    // The mode's leave transition (Escape): asks, commits or discards; false
    // keeps the scene open.
    bool confirmLeave();
    // Before the project closes, while the user can still keep it: asks as
    // leaving does, and ends the edit so that a commit is in the project
    // before it is saved. False keeps the scene, and the project, open.
    bool endBeforeProjectCloses();
    // The own undo stack holds steps not yet undone back to the start.
    bool hasChanges() const;
    bool isEditing() const { return m_editing; }
    void setPrompt(Prompt prompt) { m_prompt = std::move(prompt); }
    const Prompt& prompt() const { return m_prompt; }
    // The questions as message boxes of the dialog service in place when
    // each is asked (the application may replace its service), naming the
    // open scene: a timeline's question says which timeline it is.
    Prompt dialogPrompt(std::function<DialogService&()> service) const;
    // What the questions call the open scene: its name, else "the scene".
    QString questionSubject() const;

    // The steps of the open scene: its look changes ("Modify Scene") and
    // every command pushed while it is open.
    QUndoStack& lookUndoStack() const { return *m_lookStack; }
    bool isLookLoaded() const { return m_lookLoaded; }
    // The static scene or timeline whose look is edited, NoId for none.
    std::uint32_t lookTargetId() const { return m_lookTarget; }
    ExtendedFunctionEditor* extendedFunctionEditor() const { return m_extendedFunctions.get(); }
    // Intensity, colour and colour temperature of the selection; null without a live editor.
    IcmyEditor* icmyEditor() const { return m_icmy.get(); }
    // The emitters of tunable fixtures one by one; null without a live editor.
    DirectColourEditor* directColourEditor() const { return m_directColour.get(); }
    // The live editor the front-ends edit through; null without one.
    Editor* liveEditor() const;
    // The quick selections of the scene's fixtures; null without services.
    EditableFixtureSelector* fixtureSelector() const { return m_fixtureSelector.get(); }

    // The look provider's side: the committed look of the open scene.
    LookReference getLook() const override;
    int getSpaceId() const override;

    // The scene-editor mode's side: what may be selected while a scene is open.
    int editedSceneKind() const override { return m_editing ? int(m_sceneType) : NoScene; }
    const Pellin::Bitvector& inScopeFixtures() const override { return m_fixtures; }
    const Pellin::Bitvector& inScopeFixtureElements() const override { return m_elements; }

signals:
    void currentSceneChanged(int sceneId);
    // A scene is about to be opened by activate(): nothing of it is loaded
    // yet, so a view made now follows the opening from its start.
    void aboutToOpen(std::uint32_t sceneId);

private:
    SceneEditor(const PresetTemplates::Library* library, Editor* editor, const Services* services);

    void followModes();
    void showTimelineOf(int sceneId);
    void loadLookOf(std::uint8_t type);
    void closeLook();
    void onLookModified(int sequenceNumber);
    void onOwnStackIndexChanged();
    void onRebuildEditorRequest();
    // The front-ends read the values of the edited look again.
    void refreshFrontEndValues();
    void followTimelineLength();
    void updateTitle();

    // The edit itself (scene_editor_edit.cpp).
    void beginEdit();
    bool endEdit(bool commit);
    // A changed look (a step just taken or undone) is the kept look and is
    // written as it is; at commit the editor's look is written only when it
    // differs from the project's, so that an edit that changed nothing
    // leaves nothing to record.
    enum class LookWrite { Changed, AtCommit };
    bool writeLook(LookWrite when);
    bool pushRecording();
    void pushAsStep(Archive::EditUndoData recorded);
    bool discardEdit();
    void stopEditing();
    void queueLookRebuilds() const;
    void fillSpaceSets(const Archive::ConstObjectPtr<Scene>& scene);
    void selectSceneFixtures();
    void closeScene(bool postDeactivate);
    // Posts the mode's end while the mode is on.
    void leaveMode();
    void onModeExited();
    void endAfterModeExit();
    // Asks when there are changes and ends the edit as answered; false when
    // the user cancelled or the edit could not be ended.
    bool endAsAnswered();
    Answer ask(Question question) const;
    void reportFailure(const Archive::archive_exception& error) const;

    std::optional<Services> m_services;
    VeskoStateText m_stateText;
    RebuildProgressAction* m_rebuildProgress = nullptr;
    std::unique_ptr<VeskoTimelineRowModel> m_rowModel;
    std::unique_ptr<TimescaleModel> m_timescale;
    std::unique_ptr<VeskoTimelineElEditor> m_elementEditor;
    std::unique_ptr<SceneTransitionPropertyModel> m_transition;
    QPointer<Editor> m_editor;
    std::unique_ptr<QUndoStack> m_lookStack;
    std::unique_ptr<ExtendedFunctionEditor> m_extendedFunctions;
    std::unique_ptr<IcmyEditor> m_icmy;
    std::unique_ptr<DirectColourEditor> m_directColour;
    std::unique_ptr<EditableFixtureSelector> m_fixtureSelector;
    QMetaObject::Connection m_stackConnection;
    Prompt m_prompt;
    Archive::ConstObjectPtr<Scene> m_scene;
    Look m_keptLook;
    bool m_lookLoaded = false;
    bool m_lookDynamic = false;
    bool m_editing = false;
    bool m_recording = false;
    bool m_inLookStep = false;
    int m_sceneId = -1;
    // The scene to select once the mode has gone (its filter refuses scenes).
    int m_selectAfterExit = -1;
    std::uint8_t m_sceneType = 255;
    std::uint32_t m_lookTarget = NoId;
    Pellin::Bitvector m_fixtures{2000};
    Pellin::Bitvector m_elements{2000};
    std::unique_ptr<ColourPalette> m_palette;
};
