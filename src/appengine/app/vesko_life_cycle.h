#pragma once

// How the application answers the shell at the fixed points of a project's
// life: the product's objects and validation on open, activation and
// deactivation of the engine, the save preparation and Save As New's folder
// change. The application object forwards its hooks here; the engine may be
// null (before launch), and then only the database work is done.

#include "archive/archive_error.h"

#include <QString>

#include <memory>

class FixtureLibrary;
class FlavourDefinition;
class MessageHandler;
class PellinApp;
class ProgressHandler;
class TarnelEditorProject;
class VeskoAppEngine;
class VeskoProjectInitialiser;
struct NewProjectChoices;
struct NewProjectHelperServices;
struct ProjectOpenHooks;

namespace VeskoLifeCycle {

// With an engine a new project is filled from a VeskoProjectInitialiser
// (any other initialiser fails the creation).
ProjectOpenHooks openHooks(VeskoAppEngine* engine, const FlavourDefinition& flavour);
// What File > New starts from until the new-project dialog fills it: the
// defaults, with the first controller's standard patch capacity.
std::unique_ptr<VeskoProjectInitialiser> newProjectInitialiser();
// The application's new-project step: runs the new-project helper over the
// engine, modally; the initialiser of what the user chose, or null when the
// helper was cancelled (nothing is created then).
std::unique_ptr<VeskoProjectInitialiser> runNewProjectHelper(PellinApp& shell, VeskoAppEngine& engine);
// The engine's services the new-project helper uses.
NewProjectHelperServices newProjectHelperServices(VeskoAppEngine& engine);
// A new project's content from the helper's choices. A custom type named by
// its UUID comes in under its library key; one the library no longer knows
// is left out.
std::unique_ptr<VeskoProjectInitialiser> initialiserFor(const NewProjectChoices& choices,
                                                        const FixtureLibrary& library);
// Binds the engine to the shell's open project; shows the repairs that
// validation made, once. Returns false: activation never modifies.
bool activate(PellinApp& shell, VeskoAppEngine* engine, ProgressHandler& progress);
void deactivate(VeskoAppEngine* engine, ProgressHandler& progress);
// Before the project closes or is replaced: a scene still open in the scene
// editor is committed or discarded as the user answers. False: the user
// kept it open, and the project stays.
bool finishOpenEdits(VeskoAppEngine* engine);
// kind 0 save, 1 save as new (the target takes the open project's caches
// and modified state). The target must be the application's project class.
bool prepareSave(PellinApp& shell, VeskoAppEngine* engine, int kind, const QString& path,
                 TarnelEditorProject& target, MessageHandler& handler);
void aboutToSaveAsNew(VeskoAppEngine* engine, ProgressHandler& progress);
void savedAsNew(PellinApp& shell, VeskoAppEngine* engine, bool saved);
// The main window's export of the controller copy: asks for a file (the
// folder remembered under "File/LastControllerProject") and writes the copy
// for controller 0 there through an atomic save; an existing file stays
// whole when writing fails. False when nothing was written.
bool exportControllerProject(PellinApp& shell, VeskoAppEngine* engine);
// The shell's current database changed: only its loss (no project open)
// tells the window of an empty project path; the title follows either way.
void databaseChanged(PellinApp& shell, VeskoAppEngine* engine, Archive::DatabaseId databaseId);

} // namespace VeskoLifeCycle
