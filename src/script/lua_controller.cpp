/*
 * Keeps one compiled Lua chunk per (array, object) key and runs it when a trigger asks, or runs
 * command-line text in the same Lua state. Activation and change sets feed source through
 * compileLocked into m_compiled and m_names; runQuickScript finds the entry there and runScript
 * loads it, runs it through callBounded and reads the truth value off the coroutine. Command lines
 * bypass the cache but share the memory check, callBounded and the closing collection. m_mutex is
 * not recursive, so public entry points take it once and call private helpers that expect it held.
 * Without an activated state, compiling records an error and running fails.
 */
#include "script/lua_controller.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/project_arrays.h"
#include "model/core/trigger.h"
#include "model/core/trigger_action.h"
#include "model/core/trigger_action_records.h"
#include "model/core/trigger_condition.h"
#include "model/core/trigger_event.h"
#include "model/core/trigger_script.h"
#include "pellin_core/log_message.h"
#include "script/script_api.h"
#include "script/script_clock.h"
#include "script/script_libraries.h"
#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>
#include <lua5.3/lualib.h>

#include <string>

namespace {

// Threshold in KB for the full collection after a run: at 100 the garbage is left alone, at 101 it
// is collected.
constexpr int collectAboveKB = 100;
// Doubles as the translation key: the chunk name uses the translated text, while m_names keeps
// this literal.
constexpr const char* quickScriptName = "Quick Script";

QByteArray doublePercent(QByteArray text)
{
    return text.replace("%", "%%");
}

// Wrapped as a Lua C function so that lua_pcall can catch an error raised by a finalizer during
// the collection.
int collectGarbage(lua_State* state)
{
    lua_gc(state, LUA_GCCOLLECT, 0);
    return 0;
}

// lua_dump calls this once per piece of the chunk, so pieces are appended; a non-zero return would
// stop the dump early.
int dumpWriter(lua_State*, const void* bytes, size_t size, void* user)
{
    static_cast<std::string*>(user)->append(static_cast<const char*>(bytes), size);
    return 0;
}

// Loads a chunk under the script budget; false with the message on top.
bool loadGuarded(lua_State* state, const QByteArray& bytes, const char* name, const char* mode)
{
    LuaBudget::GuestSection guest(state);
    return luaL_loadbufferx(state, bytes.constData(), static_cast<size_t>(bytes.size()), name, mode) == LUA_OK;
}

template <class T>
Archive::ConstObjectPtr<T> typed(const Archive::PointerBase& pointer)
{
    return Archive::ConstObjectPtr<T>(pointer);
}

// Returns a pointer into the condition itself, so it must not outlive the object. Null means the
// condition is not a script, which differs from a script with empty text.
const QString* quickScriptOf(const TriggerCondition& condition)
{
    return condition.getData().getType() == CONDITION_SCRIPT ? &condition.getData().text : nullptr;
}

const QString* quickScriptOf(const TriggerAction& action)
{
    if (action.getData().getType() != ACTION_RUN_SCRIPT)
        return nullptr;
    // The type tag alone is not relied on: when the data does not yield the record, the action
    // counts as having no Quick Script.
    const auto* record = action.getData().as<TriggerActions::RunScriptAction>();
    return record ? &record->text : nullptr;
}

// Gives the user-visible trigger number for log lines, or -1 when the trigger cannot be found.
std::int32_t triggerNumberOf(std::uint32_t triggerId, Archive::DatabaseId databaseId)
{
    const auto trigger = Archive::findObject<Trigger>(triggerId, databaseId);
    return trigger ? static_cast<std::int32_t>(trigger->getUserId().userNumber) : -1;
}

} // namespace

// Fields a kind does not use are ignored, so keys differing only there are the same map key. For
// kind 64, number 5 with sub-numbers 1 and 2 are equal; for an unlisted kind, numbers 0x10005 and
// 5 are equal because both have the low bits 5. For kind 8, (1, 2) sorts before (1, 3), which
// sorts before (2, 0).
bool LuaController::UniverseKey::operator<(const UniverseKey& other) const
{
    if (kind != other.kind)
        return kind < other.kind;
    switch (kind) {
    case 8:
    case 128:
    case 256:
        return number != other.number ? number < other.number : subNumber < other.subNumber;
    case 64:
    case 512:
        return number < other.number;
    default:
        return (number & 0xFFFFu) < (other.number & 0xFFFFu);
    }
}

LuaController::LuaController() = default;

LuaController::~LuaController()
{
    deactivate();
}

LuaController& LuaController::get()
{
    static LuaController runner;
    return runner;
}

// Calling this while a state exists keeps that state and its budget, attaches the context again
// and recompiles the project. When no state can be created it returns before anything is compiled.
void LuaController::activate(Archive::DatabaseId databaseId)
{
    std::lock_guard lock(m_mutex);
    if (!m_state) {
        // The budget starts fresh and gets its cap before the state is created on it, so the cap
        // is already set when newState receives the budget.
        m_budget = LuaBudget {};
        m_budget.cap = allocationCapBytes;
        m_state = LuaBudget::newState(&m_budget);
        if (!m_state) {
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "SCRIPT: Failed to create the script state");
            return;
        }
    }
    {
        // This section ends before compilation starts, since compileLocked opens its own for each
        // script.
        LuaBudget::HostSection host(m_state);
        openLibraries();
        m_context.databaseId = databaseId;
        // Interface functions called from a script reach the lookup tables through this pointer,
        // and those lookups take only m_lookupMutex.
        m_context.lookups = this;
        ScriptApi::ScriptContext::attach(m_state, &m_context);
        ScriptApi::registerFunctions(m_state, ScriptApi::currentVersion, nullptr);
        lua_settop(m_state, 0);
    }
    // The Locked variant is required here: compileAll would take m_mutex a second time and
    // deadlock.
    compileAllLocked(databaseId);
}

void LuaController::setEngineServices(ScriptApi::EngineServices* services)
{
    std::lock_guard lock(m_mutex);
    m_context.services = services;
}

// The pointer is stored twice: m_context serves scripts under the mutex, while the atomic m_tables
// lets referenceTables read it without locking.
void LuaController::setReferenceTables(const ScriptApi::ReferenceTables* tables)
{
    std::lock_guard lock(m_mutex);
    m_tables = tables;
    m_context.tables = tables;
}

void LuaController::releaseEngineServices(const ScriptApi::EngineServices* services)
{
    std::lock_guard lock(m_mutex);
    // The comparison keeps a late release by an earlier owner from clearing services that were set
    // after it.
    if (m_context.services == services)
        m_context.services = nullptr;
}

void LuaController::openLibraries()
{
    openScriptLibraries(m_state);
}

// Expects m_mutex to be held. Does nothing without a state, so deactivating twice, or destroying
// after deactivating, is harmless.
void LuaController::closeState()
{
    if (!m_state)
        return;
    // Finalizers run at close: keep them inside the time budget.
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    lua_close(m_state);
    m_state = nullptr;
}

// Everything derived from the state goes with it: the parser's globals vanish on close, so
// m_parserLoaded must be reset or the next activation would look for parse without loading the
// script.
void LuaController::deactivate()
{
    std::lock_guard lock(m_mutex);
    closeState();
    m_parserLoaded = false;
    m_compiled.clear();
    m_names.clear();
    // Lock order is m_mutex first, then m_lookupMutex. A lookup from inside a run follows the same
    // order, because the run already holds m_mutex.
    std::lock_guard tables(m_lookupMutex);
    m_universeIndexes.clear();
    m_powerSupplies.clear();
    m_remoteDevices.clear();
}

void LuaController::setEngineClock(EngineClock clock)
{
    std::lock_guard lock(m_mutex);
    m_engineClock = std::move(clock);
}

void LuaController::setRunTimeLimit(std::chrono::milliseconds limit)
{
    std::lock_guard lock(m_mutex);
    m_runTimeLimit = limit;
}

LuaController::CompiledScript LuaController::compileScript(
    std::uint32_t arrayId, std::uint32_t objectId, const QString& source)
{
    // The name is looked up before m_mutex is taken; the overload called below does the locking.
    const QString displayName =
        arrayId == ProjectArrays::TriggerScript ? TextUtils::triggerScriptName(objectId) : QString();
    return compileScript(arrayId, objectId, source, displayName);
}

LuaController::CompiledScript LuaController::compileScript(
    std::uint32_t arrayId, std::uint32_t objectId, const QString& source, const QString& displayName)
{
    std::lock_guard lock(m_mutex);
    return compileLocked(arrayId, objectId, source, displayName);
}

// Expects m_mutex to be held. It replaces the entry for the key whether compilation succeeds or
// not, so a script edited into a broken state cannot keep running its old chunk. The returned copy
// lets callers log the error.
LuaController::CompiledScript LuaController::compileLocked(
    std::uint32_t arrayId, std::uint32_t objectId, const QString& source, const QString& displayName)
{
    const Key key(arrayId, objectId);
    CompiledScript entry;
    QString chunkName = "???";
    if (arrayId == ProjectArrays::Condition || arrayId == ProjectArrays::Action)
        chunkName = QCoreApplication::translate("LuaController", quickScriptName);
    else if (arrayId == ProjectArrays::TriggerScript)
        chunkName = displayName;
    // Written together with m_compiled, and eraseLocked removes both, so every cached entry has a
    // name when runQuickScript asks for it.
    m_names[key] = arrayId == ProjectArrays::TriggerScript ? displayName : QString::fromLatin1(quickScriptName);
    if (!m_state) {
        // The failure is cached like any other, so compileError can report it and
        // hasCompiledScript stays false.
        entry.error = "Memory Allocation Error: no script state";
        m_compiled[key] = entry;
        return entry;
    }
    const QByteArray name = chunkName.toUtf8();
    const QByteArray text = source.toUtf8();
    LuaBudget::HostSection host(m_state);
    // Each compile gets a full time budget of its own, so a project with many scripts does not
    // share one deadline among them.
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    // Compiling is bounded like a run: a huge source fails with a memory error.
    const int status = [&] {
        LuaBudget::GuestSection guest(m_state);
        // Mode "t" accepts source text only; a precompiled chunk passed as source is refused.
        return luaL_loadbufferx(m_state, text.constData(), static_cast<size_t>(text.size()), name.constData(), "t");
    }();
    if (status == LUA_OK) {
        std::string bytes;
        // The last argument, 0, keeps the debug information, so run-time errors can still name the
        // chunk and the line.
        lua_dump(m_state, &dumpWriter, &bytes, 0);
        entry.bytecode = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } else {
        const char* raw = lua_tostring(m_state, -1);
        QString message = raw ? QString::fromUtf8(raw) : QString();
        // Lua quotes a chunk name as [string "Name"]; this shortens it, so [string "Pump"]:3:
        // becomes [Pump]:3:. A name that Lua had to abbreviate does not match and stays as Lua
        // wrote it.
        message.replace("[string \"" + chunkName + "\"]", "[" + chunkName + "]");
        // Every status other than a syntax error gets the memory prefix.
        entry.error = (status == LUA_ERRSYNTAX ? "Syntax Error: " : "Memory Allocation Error: ") + message;
    }
    lua_settop(m_state, 0);
    m_compiled[key] = entry;
    return entry;
}

void LuaController::compileAll(Archive::DatabaseId databaseId)
{
    std::lock_guard lock(m_mutex);
    compileAllLocked(databaseId);
}

// Expects m_mutex to be held. Entries are overwritten key by key, and a closed database leaves the
// cache as it was. One script that fails is logged and the loop goes on.
void LuaController::compileAllLocked(Archive::DatabaseId databaseId)
{
    if (!Archive::isDatabaseOpen(databaseId))
        return;
    for (auto it = Archive::ObjectIterator<TriggerScript>::begin(databaseId); it.next();) {
        const CompiledScript entry = compileLocked(ProjectArrays::TriggerScript, it.getObjectId(), it->getSource(),
                                                   TextUtils::triggerScriptName(*it.get()));
        // Empty bytecode is a reliable sign of failure, because even an empty source compiles to a
        // chunk with a header.
        if (entry.bytecode.isEmpty())
            logMessage(LogCategory::ControllerApi, LogLevel::Normal, "SCRIPT: Failed to compile script %d [%s]",
                static_cast<int>(it->getUserId().userNumber), entry.error.toUtf8().constData());
    }
    for (auto it = Archive::ObjectIterator<TriggerCondition>::begin(databaseId); it.next();) {
        const QString* text = quickScriptOf(*it.get());
        if (!text)
            continue;
        // The display name stays empty because compileLocked names conditions and actions itself.
        const CompiledScript entry = compileLocked(ProjectArrays::Condition, it.getObjectId(), *text, {});
        if (entry.bytecode.isEmpty())
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "SCRIPT: Failed to compile condition Quick Script for trigger %d [%s]",
                triggerNumberOf(it->triggerId, databaseId), entry.error.toUtf8().constData());
    }
    for (auto it = Archive::ObjectIterator<TriggerAction>::begin(databaseId); it.next();) {
        const QString* text = quickScriptOf(*it.get());
        if (!text)
            continue;
        const CompiledScript entry = compileLocked(ProjectArrays::Action, it.getObjectId(), *text, {});
        if (entry.bytecode.isEmpty())
            logMessage(LogCategory::ControllerApi, LogLevel::Normal,
                "SCRIPT: Failed to compile action Quick Script for trigger %d [%s]",
                triggerNumberOf(it->triggerId, databaseId), entry.error.toUtf8().constData());
    }
}

// Expects m_mutex to be held. Erasing a key that is not present does nothing, so callers need not
// check first.
void LuaController::eraseLocked(std::uint32_t arrayId, std::uint32_t objectId)
{
    m_compiled.erase(Key(arrayId, objectId));
    m_names.erase(Key(arrayId, objectId));
}

namespace {

// One change of a condition or action: compile the Quick Script when the new
// object has one (unless the old one had the same), erase the entry when it
// is gone or no longer a script.
template <class T, class Compile, class Erase>
void applyQuickScriptChange(const Archive::ArrayObjectChange& change, Compile compile, Erase erase)
{
    const auto after = typed<T>(change.after);
    if (!after) {
        erase();
        return;
    }
    const QString* text = quickScriptOf(*after);
    if (!text) {
        // An object added without a script never had an entry. One that existed before may have
        // been a script, so its entry is dropped; if it was not, the erase has no effect.
        if (typed<T>(change.before))
            erase();
        return;
    }
    const auto before = typed<T>(change.before);
    const QString* oldText = before ? quickScriptOf(*before) : nullptr;
    // Unchanged text skips the compile, so edits to other fields of the object cost nothing. An
    // object that has just become a script has no old text and is compiled.
    if (!oldText || *oldText != *text)
        compile(*text);
}

} // namespace

template <class T>
void LuaController::applyQuickScriptChanges(const Archive::ArrayChangeSet& changes, std::uint32_t arrayId)
{
    // The lock covers the whole change set, so a run sees either none or all of its changes.
    std::lock_guard lock(m_mutex);
    if (!m_state)
        return;
    for (const Archive::ArrayObjectChange& change : changes)
        applyQuickScriptChange<T>(change,
            [&](const QString& text) { compileLocked(arrayId, change.objectId, text, {}); },
            [&] { eraseLocked(arrayId, change.objectId); });
}

void LuaController::onActionsChanged(const Archive::ArrayChangeSet& changes)
{
    applyQuickScriptChanges<TriggerAction>(changes, ProjectArrays::Action);
}

void LuaController::onConditionsChanged(const Archive::ArrayChangeSet& changes)
{
    applyQuickScriptChanges<TriggerCondition>(changes, ProjectArrays::Condition);
}

void LuaController::onScriptsChanged(const Archive::ArrayChangeSet& changes)
{
    std::lock_guard lock(m_mutex);
    if (!m_state)
        return;
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto after = typed<TriggerScript>(change.after);
        if (!after) {
            eraseLocked(ProjectArrays::TriggerScript, change.objectId);
            continue;
        }
        const QString name = TextUtils::triggerScriptName(*after);
        const auto before = typed<TriggerScript>(change.before);
        // Only the source decides on a recompile; a new script has no earlier version and is
        // compiled too.
        if (!before || before->getSource() != after->getSource())
            compileLocked(ProjectArrays::TriggerScript, change.objectId, after->getSource(), name);
        else
            // A rename keeps the chunk; the run's messages use the new name.
            m_names[Key(ProjectArrays::TriggerScript, change.objectId)] = name;
    }
}

bool LuaController::hasCompiledScript(std::uint32_t arrayId, std::uint32_t objectId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_compiled.find(Key(arrayId, objectId));
    // A failed compile also leaves an entry, so presence alone is not enough.
    return found != m_compiled.end() && !found->second.bytecode.isEmpty();
}

QString LuaController::compileError(std::uint32_t arrayId, std::uint32_t objectId) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_compiled.find(Key(arrayId, objectId));
    // Empty both for an unknown key and for a script that compiled; hasCompiledScript tells the
    // two apart.
    return found == m_compiled.end() ? QString() : found->second.error;
}

// Whole KB as counted by Lua, 0 without a state. Expects m_mutex to be held, since a run changes
// the count.
int LuaController::usedKB() const
{
    return m_state ? lua_gc(m_state, LUA_GCCOUNT, 0) : 0;
}

int LuaController::memoryInUseKB() const
{
    std::lock_guard lock(m_mutex);
    return usedKB();
}

// Reports the count as it stands, garbage included. Runs use overMemoryLimit instead, which
// collects before it decides.
bool LuaController::isOverMemoryLimit(int* inUse) const
{
    std::lock_guard lock(m_mutex);
    const int used = usedKB();
    if (inUse)
        *inUse = used;
    return used > memoryLimitKB();
}

void LuaController::registerScriptApi(lua_State* state, bool)
{
    ScriptApi::registerFunctions(state, ScriptApi::currentVersion, nullptr);
}

std::int32_t LuaController::lookupUniverseIndex(const UniverseKey& key) const
{
    std::lock_guard lock(m_lookupMutex);
    const auto found = m_universeIndexes.find(key);
    return found == m_universeIndexes.end() ? -1 : found->second;
}

std::int32_t LuaController::lookupPowerSupply(std::int32_t key) const
{
    std::lock_guard lock(m_lookupMutex);
    const auto found = m_powerSupplies.find(key);
    return found == m_powerSupplies.end() ? -1 : found->second;
}

std::int32_t LuaController::lookupRemoteDevice(std::uint8_t deviceType, std::uint8_t deviceNumber) const
{
    std::lock_guard lock(m_lookupMutex);
    const auto found = m_remoteDevices.find({deviceType, deviceNumber});
    return found == m_remoteDevices.end() ? -1 : found->second;
}

void LuaController::postPushRequest(const QString& first, const QString& second)
{
    LuaPushRequestEvent::post(first, second);
}

// A full collection runs finalizers, which are script code: protected and
// inside the time budget.
void LuaController::collectIfLarge()
{
    if (usedKB() <= collectAboveKB)
        return;
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    lua_pushcfunction(m_state, &collectGarbage);
    {
        LuaBudget::GuestSection guest(m_state);
        // The status is ignored on purpose: a failing finalizer must not fail the run, and its
        // error object is dropped by the settop below.
        lua_pcall(m_state, 0, 0, 0);
    }
    lua_settop(m_state, 0);
}

// Exactly 8192 KB still passes. Above that, the collection always happens, because the ceiling
// lies far above collectAboveKB: 9000 KB that shrinks to 2000 lets the script run, while 9000 KB
// of live data blocks it. Since collecting clears the stack, callers check before they push
// anything.
bool LuaController::overMemoryLimit(int& used)
{
    used = usedKB();
    if (used <= memoryLimitKB())
        return false;
    // Collect fully before refusing: garbage alone must not block scripts.
    collectIfLarge();
    used = usedKB();
    return used > memoryLimitKB();
}

// The function below count arguments runs in a coroutine of its own, so the
// hook can end it past the deadline even inside the script's own pcall (a
// yield cannot be caught); any other yield is a failure too (scripts have no
// coroutines to yield to).
bool LuaController::callBounded(int count, const char*& message)
{
    lua_State* thread = lua_newthread(m_state);
    // Moves the thread below the function and its arguments. With count 1 the stack [function,
    // argument, thread] becomes [thread, function, argument], and the next line moves the upper
    // two across. The thread stays behind on m_state, which protects it, its results and its error
    // text from collection.
    lua_insert(m_state, -(count + 2));
    lua_xmove(m_state, thread, count + 1);
    m_budget.deadline = std::chrono::steady_clock::now() + m_runTimeLimit;
    // Without this reset, a plain yield after an earlier timeout would be reported as another
    // timeout.
    m_budget.timedOut = false;
    int status = LUA_OK;
    {
        LuaBudget::GuestSection guest(m_state);
        status = lua_resume(thread, nullptr, count);
    }
    if (status == LUA_OK) {
        // The results stay on the thread, which stays on the stack.
        message = nullptr;
        return true;
    }
    if (status == LUA_YIELD)
        message = m_budget.timedOut ? "script exceeded its run time limit" : "scripts may not yield";
    else
        message = lua_type(thread, -1) == LUA_TSTRING || lua_type(thread, -1) == LUA_TNUMBER ? lua_tostring(thread, -1)
                                                                                              : nullptr;
    return false;
}

bool LuaController::runQuickScript(
    std::uint32_t arrayId, std::uint32_t objectId, TriggerEvent* event, std::int32_t triggerNumber, const char* prefix)
{
    std::lock_guard lock(m_mutex);
    const Key key(arrayId, objectId);
    const auto found = m_compiled.find(key);
    if (found == m_compiled.end()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Script does not exist", prefix);
        return false;
    }
    // The lookup always finds a name here, because an entry in m_compiled is never stored without
    // one.
    const QByteArray scriptName = doublePercent(m_names[key].toUtf8());
    if (found->second.bytecode.isEmpty() || !m_state) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Script contains no code", prefix);
        return false;
    }
    // The entry is passed by reference, which holds because m_mutex stays locked for the whole run
    // and nothing can replace or erase it meanwhile.
    return runScript(found->second, event, triggerNumber, prefix, scriptName.constData());
}

// Expects m_mutex to be held and a live state. The order matters: check memory, set the context,
// load, run, clear the context, read the result, and only then empty the stack and collect.
bool LuaController::runScript(const CompiledScript& entry, TriggerEvent* event, std::int32_t triggerNumber,
    const char* prefix, const char* scriptName)
{
    // Host code from here on, apart from the script's own run.
    LuaBudget::HostSection host(m_state);
    if (int used = 0; overMemoryLimit(used)) {
        logMessage(LogCategory::Trigger, LogLevel::Normal,
            "%s: Already exceeded script memory limits [%dKB] - script execution blocked", prefix, used);
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    // A script that stopped or slowed the collector must not carry that into
    // the next run: garbage would then only meet the allocator cap.
    lua_gc(m_state, LUA_GCRESTART, 0);
    // 200 is the Lua 5.3 default for both the pause and the step multiplier.
    lua_gc(m_state, LUA_GCSETPAUSE, 200);
    lua_gc(m_state, LUA_GCSETSTEPMUL, 200);
    updateScriptClock();
    m_context.event = event;
    m_context.triggerNumber = triggerNumber;
    lua_settop(m_state, 0);
    // The runner loads only the bytecode it dumped itself.
    if (!loadGuarded(m_state, entry.bytecode, "script", "b")) {
        // The error text lives on the Lua stack, so it is logged before the stack is cleared.
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Failed to load script [%s]", prefix, lua_tostring(m_state, -1));
        lua_settop(m_state, 0);
        m_context.event = nullptr;
        m_context.triggerNumber = -1;
        return false;
    }
    const char* message = nullptr;
    const bool ran = callBounded(0, message);
    // The context belongs to this run only: nothing may read it afterwards.
    m_context.event = nullptr;
    m_context.triggerNumber = -1;
    bool result = false;
    if (!ran) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: Failed to run script %s", prefix,
            message ? message : "(error object is not a string)");
    } else {
        // Index 1 holds the coroutine, because the stack was empty before the chunk was loaded and
        // callBounded put the thread underneath it.
        lua_State* thread = lua_tothread(m_state, 1);
        // Lua truth applies: only nil and false count as false, so a script returning 0 or an
        // empty string yields true. A script that returns nothing yields false.
        result = lua_gettop(thread) > 0 && lua_toboolean(thread, 1) != 0;
    }
    lua_settop(m_state, 0);
    collectIfLarge();
    if (ran) {
        // The time covers setup, loading, the run and the closing collection, and the memory
        // figure is taken after that collection.
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
        logMessage(LogCategory::Trigger, LogLevel::Extended,
            "%s: %s executed successfully in %lld microseconds (mem in use = %dKB)", prefix, scriptName,
            static_cast<long long>(micros), usedKB());
    }
    return result;
}

// The guards of both command-line entries: a project must be loaded and the
// state under its memory ceiling.
bool LuaController::commandLineReady(QString& error)
{
    if (!m_state) {
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to run script - no project loaded");
        return false;
    }
    LuaBudget::HostSection host(m_state);
    if (int used = 0; overMemoryLimit(used)) {
        logMessage(LogCategory::ControllerApi, LogLevel::Terse,
            "COMMANDLINE: Already exceeded script memory limits [%dKB] - script execution blocked", used);
        error = "Out of memory";
        return false;
    }
    return true;
}

// The result says whether the text ran without an error; values it returns are discarded.
bool LuaController::runCommandLine(const QString& text, QString& error)
{
    std::lock_guard lock(m_mutex);
    if (!commandLineReady(error))
        return false;
    LuaBudget::HostSection host(m_state);
    updateScriptClock();
    TriggerEvent event;
    // Without an engine clock the event keeps its default time.
    if (m_engineClock)
        event.time = m_engineClock();
    const QByteArray bytes = text.toUtf8();
    logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: %s", bytes.constData());
    lua_settop(m_state, 0);
    // The command text is also the chunk name, so error messages quote the line that was entered.
    if (!loadGuarded(m_state, bytes, bytes.constData(), "t")) {
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to load script [%s]", lua_tostring(m_state, -1));
        lua_settop(m_state, 0);
        error = "Script failed to load";
        return false;
    }
    m_context.event = &event;
    const char* message = nullptr;
    const bool ran = callBounded(0, message);
    // The event is a local of this method, so the context must let go of it before returning.
    m_context.event = nullptr;
    if (!ran) {
        // Copied into a QString here because message points into the coroutine, which the settop
        // below releases.
        error = message ? QString::fromUtf8(message) : QStringLiteral("Unknown error");
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Error in input [%s]", error.toUtf8().constData());
    }
    lua_settop(m_state, 0);
    collectIfLarge();
    return ran;
}

// The parser's globals persist in the state between calls, which is why loading it once is enough.
// Later calls ignore parserScript until deactivate resets the flag.
bool LuaController::runCommandLineParser(const QString& parserScript, const QString& input, QString& error)
{
    std::lock_guard lock(m_mutex);
    if (!commandLineReady(error))
        return false;
    LuaBudget::HostSection host(m_state);
    updateScriptClock();
    lua_settop(m_state, 0);
    if (!m_parserLoaded) {
        if (!loadGuarded(m_state, parserScript.toUtf8(), "script", "t")) {
            logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to load script [%s]", lua_tostring(m_state, -1));
            lua_settop(m_state, 0);
            error = "Script failed to load";
            return false;
        }
        const char* message = nullptr;
        const bool ran = callBounded(0, message);
        // Logged before the stack is cleared, while message is still valid; the second test of ran
        // comes after the cleanup that both outcomes need.
        if (!ran)
            logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Failed to run script [%s]", message ? message : "Unknown error");
        lua_settop(m_state, 0);
        collectIfLarge();
        if (!ran) {
            error = "Script failed to run";
            return false;
        }
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Script loaded");
        // Set only after a successful run, so a parser that failed to load or run is tried again
        // on the next line.
        m_parserLoaded = true;
    }
    // The function is fetched anew for each line, so a parse that was redefined in the meantime
    // takes effect.
    if (lua_getglobal(m_state, "parse") != LUA_TFUNCTION) {
        lua_settop(m_state, 0);
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Could not find a valid parser function");
        error = "No parse() function";
        return false;
    }
    const QByteArray line = input.toUtf8();
    logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: %s", line.constData());
    // Pushed with its explicit length, so a line containing a zero byte arrives whole.
    lua_pushlstring(m_state, line.constData(), static_cast<size_t>(line.size()));
    const char* message = nullptr;
    // Count 1 stands for the line just pushed above parse. Its return values are ignored; only an
    // error makes the call fail.
    const bool ran = callBounded(1, message);
    if (!ran) {
        error = message ? QString::fromUtf8(message) : QStringLiteral("Unknown error");
        logMessage(LogCategory::ControllerApi, LogLevel::Terse, "COMMANDLINE: Error in parser [%s]", error.toUtf8().constData());
    }
    lua_settop(m_state, 0);
    collectIfLarge();
    return ran;
}
