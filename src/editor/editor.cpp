/*
 * Keeps the edited look as per-element values in a cache and trades it with a look provider and a
 * live output. Project, fixture and selection changes rebuild the caches, while reload() pulls the
 * provider's look in through loadLook() and sends the whole of it out. Single edits gather in
 * m_liveLook until publish() sends them and emits lookModified with the current sequence number.
 * fillLook() and loadLook() are the two directions of the exchange, and swapLook() combines them.
 * The selection and category masks have to be current before a look is loaded, because loading
 * consults both.
 */
#include "editor/editor.h"

#include "archive/array_change.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "editor/look_provider.h"
#include "model/core/dali_fade_time.h"
#include "model/core/project_arrays.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_element_cache.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/id_change_set.h"

#include <string>

namespace {

// The instance is a function-local static, so it is constructed on first use and holds null until
// create() has run.
std::unique_ptr<Editor>& current()
{
    static std::unique_ptr<Editor> editor;
    return editor;
}

} // namespace

LookProvider::~LookProvider() = default;

// State 1 is final: once two values differ, no later one can bring it back. Folding true, true,
// false gives states 2, 2, 1, and value stays at the first one seen.
void Editor::Uniformity::fold(bool v)
{
    if (state == 0) {
        state = 2;
        value = v;
    } else if (state == 2 && v != value) {
        state = 1;
    }
}

Editor::Editor(SelectionSource selection, FixtureOrderLookup fixtureOrder, std::unique_ptr<LiveLookOutput> output)
    : m_selection(std::move(selection))
    , m_fixtureOrder(std::move(fixtureOrder))
    , m_output(std::move(output))
{
    m_liveLook.clear();
    // Element ids index these bits directly, so with a capacity of 2000 the ids 0 to 1999 fit.
    m_dmxSelection.resize(ElementCapacity);
    m_daliSelection.resize(ElementCapacity);
}

Editor::~Editor()
{
    // Nothing may call back into a half-destroyed editor.
    if (m_providerConnection)
        QObject::disconnect(m_providerConnection);
}

Editor& Editor::create(SelectionSource selection, FixtureOrderLookup fixtureOrder,
                        std::unique_ptr<LiveLookOutput> output)
{
    // The new editor is fully constructed before the assignment destroys the old one. Pointers and
    // references obtained earlier from instance() or create() dangle afterwards.
    current() = std::make_unique<Editor>(std::move(selection), std::move(fixtureOrder), std::move(output));
    return *current();
}

Editor* Editor::instance()
{
    return current().get();
}

std::uint32_t Editor::fixtureOrder(std::uint32_t elementId) const
{
    return m_fixtureOrder ? m_fixtureOrder(elementId) : 0xFFFFFFFFu;
}

// ---- project binding and caches ----

void Editor::clear()
{
    m_valueCache.clear();
    m_daliCache.clear();
    m_dmxSelection.reset();
    m_daliSelection.reset();
    m_editableFunctions.clear();
    m_tunableFunctions.clear();
    m_tunableElements.clear();
    m_intensityAsColour = false;
    m_fadeTime = NoFadeTime;
    m_skew[0] = m_skew[1] = 0xFFFF;
    m_categoryMasks.clear();
    if (m_lookProvider) {
        // The provider is shared and may outlive the reset below. Without the disconnect its
        // lookChanged would still call reload() here.
        QObject::disconnect(m_providerConnection);
        m_lookProvider.reset();
    }
    // The layer would otherwise go on showing the last edited look on the
    // lights of the next project.
    m_output->releaseLiveLook();
}

void Editor::refreshCategoryMasks()
{
    m_categoryMasks.clear();
    auto functions = Archive::ObjectIterator<Function>::begin();
    while (functions.next())
        m_categoryMasks[functions.getObjectId()] = functions->getKind();
}

// An unknown function yields 0, so it matches no category bit.
std::int32_t Editor::categoryMask(std::uint32_t functionId) const
{
    const auto it = m_categoryMasks.find(functionId);
    return it == m_categoryMasks.end() ? 0 : it->second;
}

// The order matters: loading a look in reload() reads the category masks for the direct-colour
// marks and m_dmxSelection for the paired ranges, so both are refreshed first.
void Editor::rebuildCaches()
{
    refreshCategoryMasks();
    m_valueCache.build();
    rebuildSelection();
    reload();
    emit rebuildEditorRequest();
}

void Editor::selectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    // Selection changes of other object arrays leave the editable functions alone and cause no
    // rebuild.
    if (!deselected.containsArray(ProjectArrays::FixtureElement)
        && !selected.containsArray(ProjectArrays::FixtureElement))
        return;
    rebuildSelection();
    bumpSequence();
    emit rebuildEditorRequest();
}

void Editor::fixturesChanged(const Archive::ArrayChangeSignal& signal)
{
    fixturesChanged(Archive::ArrayChange<Fixture>(signal));
}

void Editor::fixturesChanged(const Archive::ArrayChange<Fixture>& changes)
{
    bool rebuild = !changes.added.empty() || !changes.removed.empty();
    // Only a changed model id counts among the modified fixtures, and the loop stops at the first
    // one found.
    for (auto change = changes.modified.begin(); !rebuild && change != changes.modified.end(); ++change)
        rebuild = change->first->getModelId() != change->second->getModelId();
    if (rebuild)
        rebuildCaches();
}

void Editor::fixtureElementsChanged(const Archive::ArrayChangeSignal& signal)
{
    const auto& changes = signal.getChanges();
    if (!changes)
        return;
    for (const Archive::ArrayObjectChange& change : *changes) {
        const Archive::ConstObjectPtr<FixtureElement> before(change.before);
        const Archive::ConstObjectPtr<FixtureElement> after(change.after);
        // Added and removed elements have only one of the two states and are passed over here, as
        // are elements outside the DMX selection.
        if (!before || !after || !Pellin::safeBitvectorTest(m_dmxSelection, after->getObjectId()))
            continue;
        if (before->getRangeNameMap() != after->getRangeNameMap()) {
            // One rebuild covers the whole selection, so the remaining changes need no look.
            rebuildCaches();
            return;
        }
    }
}

// ---- look exchange ----

void Editor::setLookProvider(std::shared_ptr<LookProvider> provider)
{
    if (provider == m_lookProvider)
        return;
    if (m_providerConnection)
        QObject::disconnect(m_providerConnection);
    m_lookProvider = std::move(provider);
    if (m_lookProvider)
        m_providerConnection = connect(m_lookProvider.get(), &LookProvider::lookChanged, this, &Editor::reload);
    reload();
    emit rebuildEditorRequest();
}

// The element and function entries stay in the cache; only their values and marks are cleared. The
// DALI cache, in contrast, is emptied entirely.
void Editor::resetValues()
{
    for (auto& [elementId, values] : m_valueCache.elements()) {
        values.noValues = true;
        values.convertedForDirectColour = false;
        for (auto& [functionId, value] : values.values)
            value.reset();
    }
    m_daliCache.clear();
}

void Editor::showWholeLook()
{
    Look look;
    fillLook(look);
    m_output->setLiveLook(look, true);
}

// The old live look is released first, so nothing of it lingers under the new one. Without a
// provider the space is -1 and all values are unset.
void Editor::reload()
{
    m_output->releaseLiveLook();
    m_output->setLiveSpace(m_lookProvider ? m_lookProvider->getSpaceId() : -1);
    if (m_lookProvider) {
        {
            // The inner block ends the life of the look reference before the output is fed from
            // the cache.
            const LookReference reference = m_lookProvider->getLook();
            if (reference)
                loadLook(*reference.get());
            else
                resetValues();
        }
        // While suspended the values are still loaded, and setLiveOutputSuspended(false) shows
        // them later.
        if (!m_liveOutputSuspended)
            showWholeLook();
    } else {
        resetValues();
    }
    bumpSequence();
}

void Editor::reloadAndNotify()
{
    reload();
    emit reloaded();
}

// Keeps the paired ranges of the selected elements and the direct-colour
// marks in step with the values a look brings.
class Editor::LoadTracker : public ValueCache::LoadObserver
{
public:
    explicit LoadTracker(Editor& editor) : m_editor(editor) {}

    // Sets up the per-element state that valueLoaded() relies on, so it must run before the first
    // value of each element.
    void elementStarted(std::uint32_t elementId, ElementValues& values) override
    {
        values.convertedForDirectColour = false;
        m_values = &values;
        m_elementId = elementId;
        if (m_cache.setElement(elementId))
            m_tunable = m_cache.getFixture() && m_editor.isTunable(m_cache);
        m_selected = Pellin::safeBitvectorTest(m_editor.m_dmxSelection, elementId);
    }

    void valueLoaded(std::uint32_t elementId, std::uint32_t functionId, const FunctionValue& before,
                     const FunctionValue& after, bool fromLook) override
    {
        // -1 stands for "no value" on both sides, so a released or absent function is told apart
        // from a real value of 0.
        const int oldValue = before.flags == FunctionValue::Set ? before.value : -1;
        if (m_selected) {
            const bool released = (after.flags & FunctionValue::Released) != 0;
            const int newValue = fromLook && !released ? after.value : -1;
            m_editor.updatePairedRanges(elementId, m_cache, functionId, oldValue, newValue);
        }
        // A single set value of a function with category bit 0x80 is enough to mark a tunable
        // element as converted.
        if (fromLook && after.isSet() && m_tunable && !m_values->convertedForDirectColour
            && (m_editor.categoryMask(functionId) & 0x80))
            m_values->convertedForDirectColour = true;
    }

private:
    Editor& m_editor;
    FixtureElementCache m_cache;
    ElementValues* m_values = nullptr;
    std::uint32_t m_elementId = 0;
    bool m_tunable = false;
    bool m_selected = false;
};

void Editor::loadLook(const Look& look)
{
    LoadTracker tracker(*this);
    m_valueCache.loadLook(look, false, &tracker);
    m_fadeTime = look.getFadeTime();
    m_skew[0] = look.skewType;
    m_skew[1] = look.skewDirection;
    m_skew[2] = look.skewSteps;
    m_skew[3] = look.skewGroupSize;
    m_daliCache = look.daliElements;
    for (auto& [elementId, dali] : m_daliCache) {
        const std::uint8_t code = dali.getFadeTime();
        // Codes 0 to 15 are accepted; 16, for example, is reported and replaced by no fade.
        if (code != DaliEl::NoFadeTime && code > 15) {
            // Not a DALI fade code: the element keeps its values but no fade.
            reportError("DALI fade code " + std::to_string(code) + " outside the table, element "
                            + std::to_string(elementId),
                        __LINE__, __FILE__);
            dali.setFadeTime(DaliEl::NoFadeTime);
        }
    }
}

void Editor::fillLook(Look& look) const
{
    m_valueCache.fillLook(look);
    look.setFadeTime(m_fadeTime);
    look.skewType = m_skew[0];
    look.skewDirection = m_skew[1];
    look.skewSteps = m_skew[2];
    look.skewGroupSize = m_skew[3];
    // Runs after the four skew fields have been copied in.
    look.applySkew();
    look.daliElements = m_daliCache;
}

// The current state is saved before loading overwrites it, and goes back to the caller in the same
// object. A second call with that object therefore restores the first state.
void Editor::swapLook(Look& look)
{
    const centisecs before = m_fadeTime;
    Look mine;
    fillLook(mine);
    loadLook(look);
    look = std::move(mine);
    if (m_fadeTime != before)
        emit fadeTimeChanged(m_fadeTime);
    if (!m_liveOutputSuspended) {
        m_output->releaseLiveLook();
        showWholeLook();
    }
}

void Editor::setLiveOutputSuspended(bool suspended)
{
    if (suspended == m_liveOutputSuspended)
        return;
    m_liveOutputSuspended = suspended;
    if (!m_lookProvider)
        return;
    // Edits made while suspended reached the cache but not the output, so resuming sends the whole
    // look rather than the last change.
    m_output->releaseLiveLook();
    if (!suspended)
        showWholeLook();
}

void Editor::setFadeTime(centisecs fadeTime)
{
    if (fadeTime == m_fadeTime)
        return;
    m_fadeTime = fadeTime;
    emit fadeTimeChanged(fadeTime);
    bumpSequence();
    publish();
}

void Editor::setSkew(std::uint16_t type, std::uint16_t direction)
{
    m_skew[0] = type;
    m_skew[1] = direction;
    bumpSequence();
    publish();
}

void Editor::publish()
{
    // The pending look is taken out even while suspended and is then dropped; the cache still
    // holds its values. clear() gives the moved-from member a defined empty state for the next
    // edit.
    Look look = std::move(m_liveLook);
    m_liveLook.clear();
    if (!m_liveOutputSuspended)
        m_output->setLiveLook(look, false);
    emit lookModified(m_sequenceNumber);
}
