/*
 * Turns the shell's project events into work on the engine, the open project and its database. The
 * functions keep no state of their own: shell, engine and target project come in as arguments, and
 * a null engine is accepted wherever it is passed as a pointer. Lines about repairs made by the
 * upgrade hook are left on the project, and activate() takes them from there to show them. A new
 * project travels from the helper's choices into an initialiser, which the initialise hook later
 * turns into project content. The controller export runs from file dialog to commit in one
 * function.
 */
#include "appengine/app/vesko_life_cycle.h"

#include "appengine/app/runtime_singletons.h"
#include "appengine/app/vesko_project.h"
#include "appengine/app/vesko_project_initialiser.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/application_identity.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_preferences.h"
#include "editors/scene_editor.h"
#include "fixture_library/fixture_library.h"
#include "helpers/new_project/new_project_helper.h"
#include "kinet/kinet_power_supply_library.h"
#include "model/core/pixel_matrix.h"
#include "model/legacy_streamed_data.h"
#include "model/output/controller.h"
#include "models/direct_connect_addresses_model.h"
#include "models/discovered_devices_model.h"
#include "pellin_core/io/save_file_commit.h"
#include "pellin_core/progress_handler.h"
#include "pellin_core/settings/versioned_settings.h"
#include "pellin_widgets/app/dialog_service.h"
#include "pellin_widgets/app/file_dialogs.h"
#include "pellin_widgets/app/pellin_app.h"
#include "programming/timeline_builder.h"
#include "project_file/project_file_header.h"
#include "project_file/project_session.h"
#include "upgrade/layout_upgrade.h"
#include "upgrade/legacy_project_upgrade.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>

namespace {

// The conversion's question to the power-supply library: the model a name
// stands for.
class LibraryPowerSupplies : public LegacyUpgrade::PowerSupplyModels
{
public:
    // Only a reference is kept, so the library must outlive this object; the upgrade hook creates
    // it on the stack for a single conversion.
    explicit LibraryPowerSupplies(const KinetPowerSupplyLibrary& library) : m_library(library) {}
    std::optional<QString> modelIdentifier(const QString& modelName) const override
    {
        // The name is resolved to a row first, and the answer is the name stored in that row. An
        // unknown model gives nullopt rather than an empty string, so the conversion can tell the
        // two apart.
        const QModelIndex found = m_library.indexOfName(modelName);
        if (!found.isValid())
            return std::nullopt;
        return m_library.type(found.row()).name;
    }

private:
    const KinetPowerSupplyLibrary& m_library;
};

// The editor whose custom colours a save stores; none without an engine.
const SceneEditor* sceneEditorOf(VeskoAppEngine* engine)
{
    // A borrowed pointer: the engine keeps the editor. It can be null even with an engine, which
    // prepareForSave() takes as "no colours to store".
    return engine ? engine->sceneEditor().get() : nullptr;
}

} // namespace

namespace VeskoLifeCycle {

// The hooks hold the engine pointer and a reference to the flavour, not copies, so both must live
// as long as the hooks may be called. Without an engine, upgrade and initialise stay unset, and
// validate still builds the pixel matrix caches but returns false.
ProjectOpenHooks openHooks(VeskoAppEngine* engine, const FlavourDefinition& flavour)
{
    ProjectOpenHooks hooks;
    hooks.prepare = [&flavour](TarnelEditorProject& project, bool) {
        const Archive::DatabaseId db = project.getDatabaseId();
        ensureEditionFeatures(db, flavour);
        ensureRuntimeSingletons(db);
    };
    hooks.validate = [engine](TarnelEditorProject& project) {
        // Loading leaves the pixel matrices' cells unbuilt, and the engine
        // plays a frame effect only on the cells it finds there.
        Tarnel::buildPixelMatrixCaches(project.getDatabaseId());
        // The result is true only with an engine, a project of this application's class and
        // timeline operations that could be prepared. The && chain stops at the first missing one,
        // so the engine is never handed a project of another class.
        auto* vesko = dynamic_cast<VeskoProject*>(&project);
        return engine && vesko && engine->prepareTimelineOperations(*vesko);
    };
    if (engine) {
        hooks.upgrade = [engine](TarnelEditorProject& project, quint16 storedVersion) {
            const LibraryPowerSupplies supplies(engine->kinetPowerSupplyLibrary());
            // legacyData() may hold nothing, while the upgrade wants a reference; this empty
            // object serves then and has to live until upgradeProject() returns.
            const LegacyStreamedData none;
            const std::shared_ptr<LegacyStreamedData>& legacy = project.legacyData();
            QStringList repairs;
            const FixtureLibrary& library = engine->services().fixtureLibrary();
            LegacyUpgrade::upgradeProject(storedVersion, project.getDatabaseId(), legacy ? *legacy : none,
                                          project.folderPath(), supplies, engine->operationMessages(), repairs, {},
                                          [&library](std::uint16_t id) { return library.getManufacturerName(id); });
            // Told once with the validation's repairs, after activation.
            if (auto* vesko = dynamic_cast<VeskoProject*>(&project))
                vesko->setRepairLines(repairs);
            // The result is 0 whether or not something was repaired; the repair lines travel on
            // the project instead.
            return 0;
        };
        hooks.initialise = [engine](TarnelEditorProject& project, const TarnelProjectInitialiser& initialiser) {
            // A cast to a reference throws std::bad_cast for any other initialiser class, before
            // anything has been added to the project.
            const auto& content = dynamic_cast<const VeskoProjectInitialiser&>(initialiser);
            // Integer division drops the remainder: a stored preference of 25 becomes a fade of 2,
            // and anything from 0 to 9 becomes 0.
            const int fade = engine->services().preferences().value(VeskoPreferences::DefaultFadeTime).toInt() / 10;
            VeskoNewProject::initialiseNewProject(project.getDatabaseId(), content, project.folderPath(),
                                                  engine->services().fixtureLibrary(), fade);
        };
    }
    return hooks;
}

std::unique_ptr<VeskoProjectInitialiser> newProjectInitialiser()
{
    auto initialiser = std::make_unique<VeskoProjectInitialiser>();
    // Applies only to this initial object. initialiserFor() builds a fresh one and takes the value
    // from the slot count the user chose.
    initialiser->controllerValue = Controller::ChannelsPerUniverse;
    return initialiser;
}

NewProjectHelperServices newProjectHelperServices(VeskoAppEngine& engine)
{
    // The braces fill the members by position, the nested group included, so a field added to or
    // moved in NewProjectHelperServices needs the same change here.
    return NewProjectHelperServices{engine.services().flavour(),
                                    engine.services().preferences(),
                                    VersionedSettings::instance(),
                                    {engine.services().fixtureLibrary(), engine.onlineFixtureLibrary(),
                                     engine.fixtureLibraryErrorsModel(), VersionedSettings::instance()},
                                    engine.services().cityModel(),
                                    engine.timeZoneModel(),
                                    engine.services().nodeController(),
                                    engine.nodeBeacon(),
                                    engine.discoveredDevicesModel(),
                                    &engine.cloudProviderLibrary(),
                                    CloudDeviceDiscovery::PollInterval,
                                    engine.directConnectAddressesModel().addresses()};
}

std::unique_ptr<VeskoProjectInitialiser> runNewProjectHelper(PellinApp& shell, VeskoAppEngine& engine)
{
    // The helper lives on this stack frame, so its choices are converted before the return
    // destroys it. Leaving the dialog in any way but Accepted creates no initialiser.
    NewProjectHelper helper(newProjectHelperServices(engine), shell.dialogs());
    if (helper.exec() != QDialog::Accepted)
        return nullptr;
    return initialiserFor(helper.choices(), engine.services().fixtureLibrary());
}

std::unique_ptr<VeskoProjectInitialiser> initialiserFor(const NewProjectChoices& choices, const FixtureLibrary& library)
{
    auto initialiser = std::make_unique<VeskoProjectInitialiser>();
    initialiser->projectName = choices.name;
    initialiser->author = choices.author;
    initialiser->notes = choices.notes;
    initialiser->planUnits = std::uint16_t(choices.unit);
    initialiser->layoutProperties.size = choices.canvasSize;
    initialiser->layoutProperties.gridVisible = choices.gridVisible;
    // Clamped before the conversion to a signed int: a spacing of 3000000000 becomes 2147483647
    // instead of turning negative. The same value then serves both axes.
    const int spacing = int(std::min<std::uint32_t>(choices.gridSpacing, std::uint32_t(INT32_MAX)));
    initialiser->layoutProperties.gridSpacing = QPoint(spacing, spacing);
    initialiser->backgroundElements = choices.backgroundElements;
    initialiser->location = choices.location;
    initialiser->zone = choices.zone;
    // Keys keep the order of the choices and are not checked for duplicates: a key chosen directly
    // and a UUID leading to the same entry add it twice. A UUID is looked up now, because the
    // initialiser carries keys only.
    for (const GlobalFixtureModelKey& type : choices.fixtureTypes) {
        if (type.isKey()) {
            initialiser->fixtureModelKeys.push_back(type.key());
        } else if (const FixtureLibrary::Entry* entry = library.getFixture(type.uuid())) {
            initialiser->fixtureModelKeys.push_back(entry->key);
        }
    }
    initialiser->cloudConnection = choices.cloudConnection;
    initialiser->controllerText = choices.controllerSerialNumber;
    initialiser->controllerValue = choices.controllerSlotCount;
    initialiser->directConnectAddresses = choices.directConnectAddresses;
    return initialiser;
}

bool activate(PellinApp& shell, VeskoAppEngine* engine, ProgressHandler& progress)
{
    if (!engine)
        return false;
    // Null when no project is open or it is of another class. The engine is still activated then,
    // with a null project, and there are no repairs to report.
    auto* opened = dynamic_cast<VeskoProject*>(shell.project());
    engine->activateProject(opened, shell.workingFolderPath(), progress);
    // The project's own stack: undone back to the saved step, it is the file again.
    shell.followUndoStack(engine->services().undoFramework().baseStack());
    const QStringList repairs = opened ? opened->takeRepairLines() : QStringList();
    if (!repairs.isEmpty()) {
        shell.dialogs().inform(shell.uiText(9),
                               QCoreApplication::translate("VeskoApp", "The project was repaired while it was opened."),
                               repairs.join(QLatin1Char('\n')));
    }
    return false;
}

void deactivate(VeskoAppEngine* engine, ProgressHandler& progress)
{
    if (engine)
        engine->deactivateProject(progress);
}

bool finishOpenEdits(VeskoAppEngine* engine)
{
    // True means the project may close. With no engine or no scene editor there is nothing to end,
    // and the short-circuit keeps the null pointers from being used.
    return !engine || !engine->sceneEditor() || engine->sceneEditor()->endBeforeProjectCloses();
}

bool prepareSave(PellinApp& shell, VeskoAppEngine* engine, int kind, const QString& path,
                 TarnelEditorProject& target, MessageHandler& handler)
{
    // Throws std::bad_cast when the target is not a VeskoProject, before anything in it is
    // changed.
    auto& saved = dynamic_cast<VeskoProject&>(target);
    // A project saved as new starts with its own folder and modified flag. Both are filled from
    // the open project before prepareForSave() runs, because that adds a provenance record only to
    // a modified project and the archive is later written from the target's folder.
    if (kind == 1) {
        if (auto* open = dynamic_cast<VeskoProject*>(shell.project())) {
            saved.copyCachesFrom(*open);
            saved.setModified(open->isModified());
        }
    }
    return saved.prepareForSave(path, sceneEditorOf(engine), handler);
}

void aboutToSaveAsNew(VeskoAppEngine* engine, ProgressHandler& progress)
{
    if (engine)
        engine->waitForBackgroundTasks(progress);
}

void savedAsNew(PellinApp& shell, VeskoAppEngine* engine, bool saved)
{
    // Called after a failed save as well: the engine gets the outcome together with the folder the
    // shell uses at this moment.
    if (engine)
        engine->rebindProjectFolder(saved, shell.workingFolderPath());
}

void databaseChanged(PellinApp& shell, VeskoAppEngine* engine, Archive::DatabaseId databaseId)
{
    if (databaseId == Archive::NO_ID)
        emit shell.projectPathChanged(QString());
    // A closed project leaves no path change behind: the title follows here.
    if (engine)
        engine->gui().refreshTitle();
}

bool exportControllerProject(PellinApp& shell, VeskoAppEngine* engine)
{
    auto* open = dynamic_cast<VeskoProject*>(shell.project());
    if (!open || open->getDatabaseId() == Archive::NO_ID)
        return false;
    const RememberedLocation location{&shell.settings(), QStringLiteral("File/LastControllerProject"),
                                      QStandardPaths::DocumentsLocation, QString()};
    // The copy is offered beside the project it is made from.
    QString proposed = VeskoProject::suggestedExportName(open->filePath());
    // suggestedExportName() gives a bare file name, so the project's folder is put in front:
    // "/shows/Hall.x" leads to "/shows/Hall.upload." plus the project extension. For a project
    // never saved the proposal stays empty.
    if (!proposed.isEmpty())
        proposed = QFileInfo(open->filePath()).absoluteDir().filePath(proposed);
    const QString path = shell.dialogs().chooseFileToSave(
        QCoreApplication::translate("VeskoApp", "Choose a file to save the project to"),
        QCoreApplication::translate("VeskoApp", "Project files"), VeskoIdentity::projectFileExtension, proposed,
        location);
    // No file was chosen: the export ends without a message, and nothing has been opened yet.
    if (path.isEmpty())
        return false;
    // Shows the reason and returns false, so that each failing step below can report and leave in
    // one statement.
    const auto failed = [&](const QString& reason) {
        shell.dialogs().inform(QCoreApplication::translate("VeskoApp", "Save Project for the controller"),
                               QCoreApplication::translate("VeskoApp", "The project could not be saved for the "
                                                                       "controller."),
                               reason);
        return false;
    };
    // QSaveFile collects the data in a temporary file; the chosen path is replaced only by the
    // commit at the end.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    // Waits before the header and the archive are made, since both are read from the project.
    TimelineBuilder::waitUntilIdle(nullptr);
    const ProjectFileHeader header = open->controllerCopyHeader();
    ProjectArchiveDescriptor descriptor;
    descriptor.controllerId = 0;
    descriptor.resourceKindMask = 38;
    // Written like a save: its progress shows over the main window.
    const std::unique_ptr<ProgressHandler> progress =
        engine ? engine->gui().createProgressHandler() : std::make_unique<ProgressHandler>(nullptr, nullptr, nullptr);
    QString error;
    if (!open->exportCopy(descriptor, file, &header, sceneEditorOf(engine), error, progress.get())) {
        // What has been written so far is incomplete and must not replace the chosen file.
        SaveFileCommit::discard(file);
        return failed(error);
    }
    // The commit can still fail after every write succeeded, so success is reported only after it.
    if (!SaveFileCommit::commit(file, &error))
        return failed(error);
    return true;
}

} // namespace VeskoLifeCycle
