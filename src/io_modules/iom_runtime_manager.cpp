/*
 * Hosts the project's IO modules and their instances on one thread and serves the requests that
 * other threads post as Qt events. loadAll builds a Context with the shared services, one runtime
 * per module and one per instance, and each instance runs inside its module's Lua state. From then
 * on event() takes a request, handleEvent() routes it to a life-cycle step or to a single
 * instance, and answers travel back through the promise in the event. That nesting sets the order
 * everywhere: modules come up before their instances and go down after them. Archive edits are
 * collected under a lock and applied later as an unload and reload of the objects concerned, while
 * m_state decides which steps and answers are allowed.
 */
#include "io_modules/iom_runtime_manager.h"

#include "archive/typed_access.h"
#include "io_modules/iom_action_event.h"
#include "io/trigger_manager.h"
#include "io_modules/iom_broadcast_event.h"
#include "io_modules/iom_clear_match_data_event.h"
#include "io_modules/iom_description_event.h"
#include "io_modules/iom_event.h"
#include "io_modules/iom_heartbeat_event.h"
#include "io_modules/iom_issue_tracker_event.h"
#include "io_modules/iom_lua_api.h"
#include "io_modules/iom_match_event.h"
#include "io_modules/iom_refresh_event.h"
#include "io_modules/iom_runtime_instance.h"
#include "io_modules/iom_runtime_module.h"
#include "io_modules/iom_test_condition_event.h"
#include "io_modules/objects/iom_http.h"
#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_runtime_context.h"
#include "io_modules/objects/iom_status_publisher.h"
#include "io_modules/packages/iom_api_versions.h"
#include "io_modules/packages/iom_lua_file.h"
#include "io_modules/packages/iom_package_files.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_condition.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread_sanitizer.h"
#include "script/lua_budget.h"

#include <QCoreApplication>

#include <map>
#include <set>

// Holds what a single loadAll produced, so dropping the one pointer to it tears down the whole
// runtime. The methods that use it test that pointer first and do nothing, or answer neutrally,
// while it is null.
struct IoMRuntimeManager::Context
{
    // Declared first, destroyed last: the modules' states use the services.
    std::unique_ptr<IoMRuntimeContext> services;
    // Both tables are keyed by the archive's object id, and being ordered maps they make handlers
    // run in ascending id order within each table.
    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeModule>> modules;
    std::map<std::uint32_t, std::unique_ptr<IoMRuntimeInstance>> instances;

    ~Context()
    {
        // Instances live in their module's state: they go first.
        while (!instances.empty())
            instances.erase(instances.begin());
        while (!modules.empty())
            modules.erase(modules.begin());
    }
};

namespace {

// Sorts each change by whether an object existed before and after it. Before empty and after set
// means added, both set means modified, only before set means removed; an entry with neither side
// set goes into no set, as nothing needs loading or unloading for it.
void classify(const Archive::ArrayChangeSet& changes, std::set<std::uint32_t>& added, std::set<std::uint32_t>& modified,
              std::set<std::uint32_t>& removed)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const bool after = change.after.holdsObject();
        const bool before = change.before.holdsObject();
        if (after && !before)
            added.insert(change.objectId);
        else if (after && before)
            modified.insert(change.objectId);
        else if (before)
            removed.insert(change.objectId);
    }
}

// An API version older than 2.0 (2.0.0 pre-releases included).
bool olderThanTwo(const SoftwareVersion& version)
{
    return !IoM::isApiAtLeast(version, 2, 0);
}

// The folder is keyed by the package's uuid, not the module's object id, so modules whose packages
// carry the same uuid share one folder on disk.
QString moduleFolder(const QString& modulesFolder, const IoModule& module)
{
    return modulesFolder + QLatin1Char('/') + module.getPackage().uuid.toString();
}

// The text goes in as an argument of "%s" and not as the format itself, because exception messages
// may contain percent signs.
void logFailure(const char* text)
{
    logMessage(LogCategory::Trigger, LogLevel::Normal, "%s", text);
}

// The instance and template type number of the IO-module trigger, condition
// or action at the address; -1 and 0xFFFF for anything else.
std::pair<std::int32_t, std::uint16_t> addressedTemplate(const IoMObjectAddress& address)
{
    // The object is fetched once and then tried as each of the three types in turn. Callers must
    // test the instance for -1 before converting it to unsigned, where it would become 4294967295
    // and be looked up as an ordinary id.
    const Archive::PointerBase object = Archive::get(address.arrayId, address.objectId, address.databaseId);
    if (const auto trigger = Archive::ConstObjectPtr<Trigger>(object))
        return {trigger->getIoModuleInstance(), trigger->getIoModuleTypeKey()};
    if (const auto condition = Archive::ConstObjectPtr<TriggerCondition>(object))
        return {condition->getIoModuleInstance(), condition->getIoModuleTypeKey()};
    if (const auto action = Archive::ConstObjectPtr<TriggerAction>(object))
        return {action->getIoModuleInstance(), action->getIoModuleTypeKey()};
    return {-1, 0xFFFF};
}

} // namespace

IoMRuntimeManager::IoMRuntimeManager()
{
    // The sink's functions capture this manager and every instance gets a copy of the sink, so no
    // instance may outlive the manager. The destructor keeps to that by dropping the context
    // itself.
    m_triggerSink.isReady = [this] { return isReady(); };
    m_triggerSink.engineTime = [this] { return getEngineTime(); };
    m_triggerSink.enqueue = [this](std::unique_ptr<TriggerEvent> event) {
        return triggers().enqueueEvent(std::move(event));
    };
}

IoMRuntimeManager::~IoMRuntimeManager()
{
    // The requests still queued are dropped first, releasing their waiters
    // before the cleanup handlers run (a slow one must not hold them) and
    // while the counter the refresh requests count themselves in exists.
    QCoreApplication::removePostedEvents(this);
    // Destructors are noexcept by default, so an exception leaving this one would end the program;
    // it is logged here instead.
    try {
        cleanupAll();
        // unique_ptr::reset clears the pointer before it deletes, so a lookup made from a clean-up
        // handler during the teardown finds no context and gets null rather than a half-destroyed
        // table.
        m_context.reset();
    } catch (const std::exception& error) {
        logFailure(error.what());
    }
}

// loadAll sets the pointer before it creates any module, so code reached from a module or instance
// can rely on it.
TriggerManager& IoMRuntimeManager::triggers() const
{
    return *m_triggers;
}

bool IoMRuntimeManager::isReady() const
{
    // Read once, so that the three comparisons judge the same value even if the state changes in
    // between. Empty and CleanedUp count as not ready.
    const State state = m_state.load();
    return state == Loaded || state == Initialising || state == Running;
}

// Replaces whatever was loaded before with the modules and instances the archive holds now. Main
// scripts run during the load, but the initialise handlers wait for initialiseAll; until the end
// the state is Empty, so isReady() is false for a script that asks while loading.
void IoMRuntimeManager::loadAll(const IoM::Configuration& configuration)
{
    // The old runtime goes down first, while the configuration and trigger manager it was built
    // with are still in place.
    m_context.reset();
    m_state = Empty;
    // The context must be in m_context, with its services, before the loops below: loadModule and
    // loadInstance return at once without one, and module runtimes are built on the services.
    auto context = std::make_unique<Context>();
    context->services = std::make_unique<IoMRuntimeContext>(QCoreApplication::instance());
    m_context = std::move(context);
    {
        std::lock_guard lock(m_folderLock);
        // The configuration and the remembered certificate paths change under one lock, so a
        // getter cannot return a path found by the previous configuration's function.
        m_configuration = configuration;
        m_certificatePath.reset();
        m_certificatePath2.reset();
    }
    // Before any module state is made: each binds its controller interface to it.
    // Made only when a load names none: the program's runtime always serves
    // the playback engine's manager and makes no script runner of its own.
    if (!configuration.triggers && !m_ownTriggers)
        m_ownTriggers = std::make_unique<TriggerManager>();
    m_triggers = configuration.triggers ? configuration.triggers : m_ownTriggers.get();
    m_hasContext = true;
    m_engineTime = 0;
    // A database without the IO-module arrays has no modules; one whose
    // arrays fail to read loads what it could.
    try {
        // Modules are loaded in a first pass because loadInstance gives up on an instance whose
        // module has no runtime yet.
        if (Archive::getArray(IoModule::_getArrayId()) && Archive::getArray(IoMInstance::_getArrayId())) {
            for (auto module = Archive::ObjectIterator<IoModule>::begin(); module.next();)
                loadModule(module.getObjectId());
            for (auto instance = Archive::ObjectIterator<IoMInstance>::begin(); instance.next();)
                loadInstance(instance.getObjectId());
        }
    } catch (const std::exception& error) {
        logFailure(error.what());
    }
    // Reached after a read failure too: whatever was loaded by then stays and can be initialised.
    m_state = Loaded;
}

QString IoMRuntimeManager::getModulesFolder() const
{
    std::lock_guard lock(m_folderLock);
    return m_configuration.modulesFolder;
}

void IoMRuntimeManager::setModulesFolder(const QString& folder)
{
    // Affects later loads only. A module or instance already loaded keeps the folder string it was
    // constructed with.
    std::lock_guard lock(m_folderLock);
    m_configuration.modulesFolder = folder;
}

namespace {

// Remembers the first answer, including an empty one: the optional tells "not asked yet" from
// "asked and found nothing", so a search without result is not repeated until loadAll resets it.
// Callers hold m_folderLock, which guards both the function and the remembered value, and the
// search runs under that lock.
QString foundOnce(const std::function<QString()>& find, std::optional<QString>& found)
{
    if (!found)
        found = find ? find() : QString();
    return *found;
}

} // namespace

QString IoMRuntimeManager::getCertificatePath() const
{
    std::lock_guard lock(m_folderLock);
    return foundOnce(m_configuration.certificatePath, m_certificatePath);
}

QString IoMRuntimeManager::getCertificatePath2() const
{
    std::lock_guard lock(m_folderLock);
    return foundOnce(m_configuration.certificatePath2, m_certificatePath2);
}

IoMRuntimeContext* IoMRuntimeManager::services() const
{
    return m_context ? m_context->services.get() : nullptr;
}

IoMRuntimeModule* IoMRuntimeManager::findModule(std::uint32_t moduleId) const
{
    if (!m_context)
        return nullptr;
    const auto found = m_context->modules.find(moduleId);
    return found == m_context->modules.end() ? nullptr : found->second.get();
}

IoMRuntimeInstance* IoMRuntimeManager::findInstance(std::uint32_t instanceId) const
{
    if (!m_context)
        return nullptr;
    const auto found = m_context->instances.find(instanceId);
    return found == m_context->instances.end() ? nullptr : found->second.get();
}

// Finds and compiles the module or instance main script. On success bytes and scrambled are what
// the caller hands on to runScript; on failure the reason is logged here and the caller only has
// to give up.
bool IoMRuntimeManager::compileScript(lua_State* state, const IoModule& module, ScriptKind kind, QByteArray& bytes,
                                      bool& scrambled)
{
    const QString fileName =
        kind == InstanceScript ? module.getPackage().getInstanceMain() : module.getPackage().getModuleMain();
    const QString folder = moduleFolder(getModulesFolder(), module);
    // Only a file inside the module's folder is ever read.
    QString path;
    // The plain file name wins when both forms exist. If neither lies inside the folder, path is
    // empty and scrambled stays true for the load below.
    scrambled = false;
    if (IoM::locateInside(folder, fileName, &path) != IoM::PathState::Inside) {
        // A missing script may be there scrambled; a path that leaves the
        // folder finds nothing.
        scrambled = true;
        if (IoM::locateInside(folder, IoM::scrambledFileName(fileName), &path) != IoM::PathState::Inside)
            path.clear();
    }
    QString error;
    bool compiled = false;
    {
        // The compile of a project file counts against the state's cap.
        LuaBudget::GuestSection guest(state);
        compiled = IoM::loadLuaFile(path, scrambled, state, bytes, error, module.getPackage().name);
    }
    if (compiled)
        return true;
    // Picks the wording by script kind and API version. An instance script of a 1.x module is
    // called just "main script", while from 2.0 on it is the "instance main script". The English
    // text is also the key for the translation lookup, so rewording it loses the existing
    // translations.
    const char* format = nullptr;
    if (kind == ModuleScript)
        format = "Compilation of module main script for IO module %1 failed [%2].";
    else if (olderThanTwo(module.getPackage().ioModuleApiVersion))
        format = "Compilation of main script for IO module %1 failed [%2].";
    else
        format = "Compilation of instance main script for IO module %1 failed [%2].";
    // The two-argument form of arg() fills both places in one pass, so a module name that itself
    // contains "%2" is not replaced by the error text.
    IoMLuaUtils::logObjectFailure(
        QCoreApplication::translate("QObject", format).arg(module.getPackage().name, error));
    return false;
}

void IoMRuntimeManager::loadModule(std::uint32_t moduleId)
{
    // A module that is already loaded is left as it is; reloading takes an unloadModule first.
    if (!m_context || m_context->modules.count(moduleId))
        return;
    const auto module = Archive::findObject<IoModule>(moduleId);
    if (!module)
        return;
    auto runtime = std::make_unique<IoMRuntimeModule>(moduleId, moduleFolder(getModulesFolder(), *module),
                                                      *m_context->services, triggers(), &IoM::registerLuaApi);
    // A module without a main script still gets a runtime, because its instances need the Lua
    // state. One whose script does not compile is dropped before it enters the table, and its
    // instances are then skipped by loadInstance.
    if (!module->getPackage().getModuleMain().isEmpty()) {
        QByteArray bytes;
        bool scrambled = false;
        if (!compileScript(runtime->getLuaState(), *module, ModuleScript, bytes, scrambled))
            return;
        runtime->runScript(bytes, scrambled);
    }
    // Entered only after the script has run, so findModule does not return the module while its
    // own main script is executing.
    m_context->modules.emplace(moduleId, std::move(runtime));
}

void IoMRuntimeManager::loadInstance(std::uint32_t instanceId)
{
    if (!m_context || m_context->instances.count(instanceId))
        return;
    const auto instance = Archive::findObject<IoMInstance>(instanceId);
    if (!instance)
        return;
    // Both are needed: the archive object names the script and folder, the runtime supplies the
    // Lua state. The state is missing when the module's own script failed to compile.
    const auto module = Archive::findObject<IoModule>(instance->getModuleId());
    IoMRuntimeModule* runtimeModule = findModule(instance->getModuleId());
    if (!module || !runtimeModule)
        return;
    QByteArray bytes;
    bool scrambled = false;
    if (!compileScript(runtimeModule->getLuaState(), *module, InstanceScript, bytes, scrambled))
        return;
    auto runtime = std::make_unique<IoMRuntimeInstance>(runtimeModule->getLuaState(), instanceId,
                                                        moduleFolder(getModulesFolder(), *module),
                                                        m_context->services->statusPublisher());
    // Has to precede runScript, since the script may already broadcast or use its triggers while
    // it runs.
    runtime->setTriggerSink(m_triggerSink);
    runtime->runScript(bytes, scrambled, *runtimeModule);
    // Until this point the instance cannot be found by id, so no request or broadcast reaches it
    // before its script has assigned the handlers.
    m_context->instances.emplace(instanceId, std::move(runtime));
}

void IoMRuntimeManager::unloadInstance(std::uint32_t instanceId)
{
    if (!m_context)
        return;
    const auto found = m_context->instances.find(instanceId);
    if (found == m_context->instances.end())
        return;
    // Out of the table before its clean-up handler runs.
    std::unique_ptr<IoMRuntimeInstance> instance = std::move(found->second);
    m_context->instances.erase(found);
    // Copied, because getSandboxId() returns a reference into the object that the next line
    // destroys.
    const QUuid sandbox = instance->getSandboxId();
    // The destructor runs the clean-up handler if it has not run yet.
    instance.reset();
    // After the clean-up handler, which may have made requests of its own.
    // The module's state stays, with the replies of its other instances.
    m_context->services->http().releaseRepliesOf(sandbox);
}

void IoMRuntimeManager::unloadModule(std::uint32_t moduleId)
{
    IoMRuntimeModule* module = findModule(moduleId);
    if (!module)
        return;
    // An instance left behind would run in a closed state.
    std::vector<std::uint32_t> orphans;
    for (const auto& [id, instance] : m_context->instances)
        if (instance->getLuaState() == module->getLuaState())
            orphans.push_back(id);
    for (std::uint32_t id : orphans)
        unloadInstance(id);
    const auto found = m_context->modules.find(moduleId);
    std::unique_ptr<IoMRuntimeModule> runtime = std::move(found->second);
    // Off the table first; the module's runtime is then destroyed when this function returns.
    m_context->modules.erase(found);
}

void IoMRuntimeManager::queueObjectChange(const Archive::ArrayChangeSignal& changes)
{
    // Only records the change, merged with those still waiting, so several commits can be handled
    // by one applyObjectChanges. Changes to arrays other than the two for modules and instances
    // are ignored.
    if (!changes.getChanges())
        return;
    std::lock_guard lock(m_changeLock);
    if (changes.getArrayId() == IoModule::_getArrayId())
        Archive::mergeArrayChanges(m_pendingModules, *changes.getChanges());
    else if (changes.getArrayId() == IoMInstance::_getArrayId())
        Archive::mergeArrayChanges(m_pendingInstances, *changes.getChanges());
}

// Brings the runtime in line with the archive. A modified object is unloaded and loaded afresh,
// not patched. If module 4 changes and has instances 7 and 9, the steps are: unload 7 and 9,
// unload 4, load 4, load 7 and 9.
void IoMRuntimeManager::applyObjectChanges()
{
    // Take the pending changes and let go of the lock before reading the
    // archive: a committing thread holds the archive's lock while it queues.
    Archive::ArrayChangeSet pendingModules;
    Archive::ArrayChangeSet pendingInstances;
    {
        std::lock_guard lock(m_changeLock);
        // Without a context the changes stay pending for a later call.
        if ((m_pendingModules.empty() && m_pendingInstances.empty()) || !m_context)
            return;
        std::swap(pendingModules, m_pendingModules);
        std::swap(pendingInstances, m_pendingInstances);
    }
    std::set<std::uint32_t> addedModules, modifiedModules, removedModules;
    classify(pendingModules, addedModules, modifiedModules, removedModules);
    std::set<std::uint32_t> addedInstances, modifiedInstances, removedInstances;
    classify(pendingInstances, addedInstances, modifiedInstances, removedInstances);

    // Every instance of a changed module is rebuilt with it: the instances
    // the archive holds now, and those loaded from its earlier form.
    if (!modifiedModules.empty()) {
        for (auto instance = Archive::ObjectIterator<IoMInstance>::begin(); instance.next();)
            if (modifiedModules.count(instance->getModuleId()))
                modifiedInstances.insert(instance.getObjectId());
        for (const auto& [id, runtime] : m_context->instances)
            for (std::uint32_t moduleId : modifiedModules)
                if (const IoMRuntimeModule* module = findModule(moduleId);
                    module && module->getLuaState() == runtime->getLuaState())
                    modifiedInstances.insert(id);
    }

    // The instances of a removed module go down before it, for good.
    for (const auto& [id, runtime] : m_context->instances)
        for (std::uint32_t moduleId : removedModules)
            if (const IoMRuntimeModule* module = findModule(moduleId);
                module && module->getLuaState() == runtime->getLuaState())
                removedInstances.insert(id);

    // Removal outranks modification: an id in both sets is unloaded and not loaded again. Added
    // ids need no unloading, and one that also counts as modified is loaded once, since these are
    // sets.
    std::set<std::uint32_t> unloadInstances = removedInstances;
    unloadInstances.insert(modifiedInstances.begin(), modifiedInstances.end());
    std::set<std::uint32_t> loadInstances = addedInstances;
    for (std::uint32_t id : modifiedInstances)
        if (!removedInstances.count(id))
            loadInstances.insert(id);
    std::set<std::uint32_t> unloadModules = removedModules;
    unloadModules.insert(modifiedModules.begin(), modifiedModules.end());
    std::set<std::uint32_t> loadModules = addedModules;
    for (std::uint32_t id : modifiedModules)
        if (!removedModules.count(id))
            loadModules.insert(id);

    // Handlers are called only in the Running state. In Loaded or CleanedUp the new objects just
    // run their scripts and wait for initialiseAll to call them with the rest.
    const bool running = m_state == Running;
    for (std::uint32_t id : unloadInstances) {
        // Net-down comes before the unload because unloading destroys the object, which brings the
        // clean-up handler; a script thus sees its network go down before it is cleaned up.
        if (IoMRuntimeInstance* instance = findInstance(id); running && instance)
            instance->handlers().callNetDown(true);
        unloadInstance(id);
    }
    for (std::uint32_t id : unloadModules) {
        if (IoMRuntimeModule* module = findModule(id); running && module)
            module->handlers().callNetDown(true);
        unloadModule(id);
    }
    for (std::uint32_t id : loadModules) {
        loadModule(id);
        // Looked up again after the load, since loadModule returns nothing and may have failed to
        // compile the script.
        if (IoMRuntimeModule* module = findModule(id); running && module) {
            module->handlers().callInitialise();
            module->handlers().callNetUp(true);
        }
    }
    // Runs after all modules are loaded and initialised, so an instance finds its module's state
    // ready.
    for (std::uint32_t id : loadInstances) {
        loadInstance(id);
        if (IoMRuntimeInstance* instance = findInstance(id); running && instance) {
            instance->handlers().callInitialise();
            instance->handlers().callNetUp(true);
        }
    }
}

void IoMRuntimeManager::initialiseAll()
{
    // Accepts a fresh load or a runtime that was cleaned up, which allows another start without
    // reloading. A second request while Running is ignored.
    if (!m_context || (m_state != Loaded && m_state != CleanedUp))
        return;
    m_state = Initialising;
    for (const auto& [id, module] : m_context->modules)
        module->handlers().callInitialise();
    for (const auto& [id, instance] : m_context->instances)
        instance->handlers().callInitialise();
    m_state = Running;
}

void IoMRuntimeManager::cleanupAll()
{
    // Does nothing unless Running, so the destructor may call it after a CleanupAll request
    // without cleaning up twice.
    if (!m_context || m_state != Running)
        return;
    for (const auto& [id, instance] : m_context->instances)
        instance->handlers().callCleanup();
    for (const auto& [id, module] : m_context->modules)
        module->handlers().callCleanup();
    // From here isReady() is false, and description and issue requests get empty answers.
    m_state = CleanedUp;
}

// Records whether a clean-up handler is still pending anywhere, then marks the runtime idle. The
// pending flag is stored first, so that idle is not announced ahead of the answer that belongs to
// it.
void IoMRuntimeManager::settle()
{
    bool pending = false;
    if (m_context) {
        for (const auto& [id, instance] : m_context->instances)
            pending = pending || instance->handlers().isCleanupPending();
        for (const auto& [id, module] : m_context->modules)
            pending = pending || module->handlers().isCleanupPending();
    }
    m_cleanupPending = pending;
    m_busy = false;
}

void IoMRuntimeManager::networkUp(bool flag)
{
    if (!m_context)
        return;
    // Modules hear of the network before their instances here and after them in networkDown, so an
    // instance's net-up and net-down handlers both run while its module is up.
    for (const auto& [id, module] : m_context->modules)
        module->handlers().callNetUp(flag);
    for (const auto& [id, instance] : m_context->instances)
        instance->handlers().callNetUp(flag);
}

void IoMRuntimeManager::networkDown(bool flag)
{
    if (!m_context)
        return;
    for (const auto& [id, instance] : m_context->instances)
        instance->handlers().callNetDown(flag);
    for (const auto& [id, module] : m_context->modules)
        module->handlers().callNetDown(flag);
}

void IoMRuntimeManager::timeChanged()
{
    if (!m_context)
        return;
    for (const auto& [id, module] : m_context->modules)
        module->handlers().callTimeChange();
    for (const auto& [id, instance] : m_context->instances)
        instance->handlers().callTimeChange();
}

void IoMRuntimeManager::tick(std::int64_t engineTime)
{
    // Stored even without a context, so the engine time stays current while nothing is loaded.
    m_engineTime = engineTime;
    ++m_ticks;
    if (!m_context)
        return;
    m_context->services->refresh(engineTime);
    // Collection is done in steps, one per module and tick, which spreads its cost over time.
    for (const auto& [id, module] : m_context->modules)
        module->collectGarbageStep();
}

IoMStatusValues IoMRuntimeManager::statusOfInstances() const
{
    // A null context gives an empty set of values. The const_cast is needed because
    // statusPublisher() is not a const member; only a snapshot is taken from it.
    const IoMRuntimeContext* context = services();
    return context ? const_cast<IoMRuntimeContext*>(context)->statusPublisher().snapshot() : IoMStatusValues();
}

bool IoMRuntimeManager::event(QEvent* event)
{
    // Posted from other threads through Qt's queue (see thread_sanitizer.h).
    Pellin::threadSanitizerAcquire(event);
    // Event types other than the runtime's own go to QObject, which handles its standard events
    // there. A new request type must be added to this list as well as to handleEvent, or it never
    // arrives.
    const QEvent::Type type = event->type();
    if (type != IoMEvent::type() && type != IoMRefreshEvent::type() && type != IoMMatchEvent::type()
        && type != IoMClearMatchDataEvent::type() && type != IoMTestConditionEvent::type()
        && type != IoMActionEvent::type() && type != IoMBroadcastEvent::type() && type != IoMDescriptionEvent::type()
        && type != IoMHeartbeatEvent::type() && type != IoMIssueTrackerEvent::type())
        return QObject::event(event);
    // Nothing a project or a script holds may end the runtime's event loop;
    // a request whose answer could not be given breaks its promise, which
    // releases its waiter.
    m_busy = true;
    try {
        handleEvent(event);
    } catch (const std::exception& error) {
        logFailure(error.what());
    }
    // Reached after a failed request too, so m_busy does not stay set.
    settle();
    return true;
}

// Carries out one request. Those that hold a promise are answered even when the addressed instance
// does not exist, because their waiter would otherwise get a broken promise; clear and action
// requests for an absent instance are simply dropped.
void IoMRuntimeManager::handleEvent(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == IoMEvent::type()) {
        const auto* request = static_cast<IoMEvent*>(event);
        switch (request->getKind()) {
        case InitialiseAll: initialiseAll(); break;
        case CleanupAll: cleanupAll(); break;
        case NetworkUp: networkUp(request->getFlag()); break;
        case NetworkDown: networkDown(request->getFlag()); break;
        case TimeChanged: timeChanged(); break;
        case ApplyObjectChanges: applyObjectChanges(); break;
        default: break;
        }
    } else if (type == IoMRefreshEvent::type()) {
        auto* refresh = static_cast<IoMRefreshEvent*>(event);
        tick(refresh->getEngineTime());
        refresh->finish();
    } else if (type == IoMMatchEvent::type()) {
        auto* match = static_cast<IoMMatchEvent*>(event);
        IoMMatchEvent::Result result;
        if (IoMRuntimeInstance* instance = findInstance(match->getInstanceId()))
            result.matched = instance->matchTrigger(match->getMatchId(), match->getTrigger(), match->getVariables());
        // The variables go back to the waiter whether or not an instance was found or matched.
        result.variables = std::move(match->getVariables());
        match->getPromise().set_value(std::move(result));
    } else if (type == IoMClearMatchDataEvent::type()) {
        const auto* clear = static_cast<IoMClearMatchDataEvent*>(event);
        if (IoMRuntimeInstance* instance = findInstance(clear->getInstanceId()))
            instance->clearTriggerMatch(clear->getTypeNumber(), clear->getMatchId());
    } else if (type == IoMTestConditionEvent::type()) {
        auto* test = static_cast<IoMTestConditionEvent*>(event);
        bool result = false;
        const std::int32_t instanceId = test->getCondition().instance;
        if (IoMRuntimeInstance* instance = instanceId == -1 ? nullptr : findInstance(static_cast<std::uint32_t>(instanceId)))
            result = instance->testCondition(test->getCondition(), test->getEvent()) != test->getInvert();
        test->getPromise().set_value(result);
    } else if (type == IoMActionEvent::type()) {
        auto* action = static_cast<IoMActionEvent*>(event);
        const std::int32_t instanceId = action->getAction().instance;
        if (IoMRuntimeInstance* instance = instanceId == -1 ? nullptr : findInstance(static_cast<std::uint32_t>(instanceId)))
            instance->doAction(action->getAction(), action->getEvent());
    } else if (type == IoMBroadcastEvent::type()) {
        const auto& variables = static_cast<IoMBroadcastEvent*>(event)->getVariables();
        if (variables.empty()) {
            logMessage(LogCategory::Trigger, LogLevel::Debug, "Empty broadcast event received");
            return;
        }
        std::int32_t sender = 0;
        // The last value must convert to an integer to name the sender; otherwise the broadcast is
        // dropped. For example 5, 7, 3 comes from instance 3, and the other instances receive 5,
        // 7.
        if (!variables.back().toInt(sender) || !m_context)
            return;
        // A broadcast is for the other instances: the sender appended its own
        // identifier, which no handler sees.
        const std::vector<ScriptApi::Variant> values(variables.begin(), variables.end() - 1);
        // Ids are collected first and looked up again before each call, so the loop does not
        // depend on the table staying unchanged while handlers run, and an instance that has gone
        // is skipped.
        std::vector<std::uint32_t> receivers;
        for (const auto& [id, instance] : m_context->instances)
            if (static_cast<std::int32_t>(id) != sender)
                receivers.push_back(id);
        for (std::uint32_t id : receivers)
            if (IoMRuntimeInstance* instance = findInstance(id))
                instance->callBroadcastEventHandler(values);
    } else if (type == IoMDescriptionEvent::type()) {
        auto* description = static_cast<IoMDescriptionEvent*>(event);
        QString text;
        if (isReady()) {
            const IoMObjectAddress& address = description->getAddress();
            const auto [instanceId, typeNumber] = addressedTemplate(address);
            if (IoMRuntimeInstance* instance = instanceId == -1 ? nullptr : findInstance(static_cast<std::uint32_t>(instanceId)))
                text = instance->getDescription(address.arrayId, typeNumber, address.objectId);
            else
                for (const auto& [id, module] : m_context->modules)
                    if (const auto answer = module->getTriggerDescription(address.arrayId, typeNumber, address.objectId)) {
                        text = *answer;
                        break;
                    }
        }
        description->getPromise().set_value(text);
    } else if (type == IoMHeartbeatEvent::type()) {
        // Everything before it handled: the runtime is settled when its waiter goes on.
        settle();
        // event() settles again only after this function returns, which would be too late for a
        // waiter woken here that looks at the busy flag.
        static_cast<IoMHeartbeatEvent*>(event)->getPromise().set_value();
    } else if (type == IoMIssueTrackerEvent::type()) {
        auto* issues = static_cast<IoMIssueTrackerEvent*>(event);
        QList<QString> list;
        if (isReady()) {
            const IoMObjectAddress& address = issues->getAddress();
            const auto [instanceId, typeNumber] = addressedTemplate(address);
            // Unlike descriptions, issues have no fallback to the modules: without an instance the
            // list is empty.
            if (IoMRuntimeInstance* instance = instanceId == -1 ? nullptr : findInstance(static_cast<std::uint32_t>(instanceId)))
                list = instance->getIssues(address.arrayId, typeNumber, address.objectId);
        }
        issues->getPromise().set_value(list);
    }
}
