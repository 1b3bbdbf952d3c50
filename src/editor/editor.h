#pragma once

// The live parameter editor: while a scene's look is edited it holds, for
// every fixture element of the open project, the value the look gives each of
// the element's functions; it knows which functions and named ranges the
// selected elements offer, turns a choice of range and position into DMX
// values and effect settings, sends the changed look elements to live-edit
// layer 1 of the playback engine at once, and exchanges whole looks with its
// look provider (the scene editor) for commit, undo and redo. One exists for
// the process; the application engine installs it and binds it to each
// opened project. Everything runs on the GUI thread; the engine is reached
// only through the `LiveLookOutput`.

#include "editor/editable_function.h"
#include "editor/icmy_spec.h"
#include "editor/live_look_output.h"
#include "editor/value_spec.h"
#include "model/core/dali_el.h"
#include "model/programming/lkel.h"
#include "model/programming/look.h"
#include "operations/value_cache.h"
#include "pellin_core/id_set.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
template <class T>
class ArrayChange;
} // namespace Archive
class Fixture;
class FixtureElementCache;
class FixtureModelElement;
class IdChangeSet;
class LookProvider;
class Parameter;
class ParamRange;

using centisecs = std::int32_t;

class Editor : public QObject
{
    Q_OBJECT

public:
    // The project's capacity of fixture elements: one bit each in the selections.
    static constexpr std::uint32_t ElementCapacity = 2000;
    static constexpr centisecs NoFadeTime = 0x7FFFFFFF;

    // From a fixture element's id to the order number of its fixture,
    // 0xFFFFFFFF when the element or its fixture has none.
    using FixtureOrderLookup = std::function<std::uint32_t(std::uint32_t elementId)>;
    // The selected fixture elements (object array 3).
    using SelectionSource = std::function<Pellin::Bitvector()>;

    // The result flags of the set, release and capture operations.
    enum Result : int {
        EffectInitialisedOrSkipped = 1, // effect settings made up, or a selected element lacked the range
        ValueInitialised = 2,           // an unset value was given its default, or a release ran
        PairedRangesChanged = 4,        // front-ends rebuild their controls
    };

    // Look elements by element, then function; one per pair. An edit builds
    // one over every selected element at each step of a drag, so its nodes
    // come from a pool the edit owns.
    struct LkelLess
    {
        bool operator()(const Lkel& a, const Lkel& b) const
        {
            return std::make_pair(a.getElementId(), a.getParameterId())
                   < std::make_pair(b.getElementId(), b.getParameterId());
        }
    };
    using ChangeSet = std::pmr::set<Lkel, LkelLess>;

    // A uniformity result over the selection: state 0 none seen, 2 all the
    // same (value holds it), 1 mixed.
    struct Uniformity
    {
        int state = 0;
        bool value = false;
        void fold(bool v);
    };

    // A DALI element's bytes with its fade code and converted flag, as read out.
    struct DaliElementValues
    {
        std::map<std::uint8_t, std::uint8_t> bytes;
        std::uint16_t fadeAndFlags = 0; // fade code in the low byte, converted in the high one
    };
    // Bytes to apply to DALI elements; fade code 255 keeps each element's.
    struct DaliRequest
    {
        std::map<std::uint8_t, std::uint8_t> bytes;
        std::uint8_t fadeCode = DaliEl::NoFadeTime;
    };

    using TunableValues = std::map<std::uint32_t, std::map<std::uint32_t, std::set<std::uint32_t>>>;
    using ParamRangeInfo = std::tuple<QString, std::uint32_t, std::uint8_t>; // name, width, flags

    Editor(SelectionSource selection, FixtureOrderLookup fixtureOrder, std::unique_ptr<LiveLookOutput> output);
    ~Editor() override;

    // Replaces the process's editor with a new one and returns it. The
    // output is where live looks go: the program's playback engine
    // (EngineLiveLookOutput) or a test's recorder; never null.
    static Editor& create(SelectionSource selection, FixtureOrderLookup fixtureOrder,
                          std::unique_ptr<LiveLookOutput> output);
    // Null before the first install.
    static Editor* instance();

    std::uint32_t fixtureOrder(std::uint32_t elementId) const;

    // ---- project binding and caches ----
    // Empties every cache, releases live-edit layer 1 and drops the provider.
    void clear();
    void rebuildCaches();
    void selectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    // A fixture added, removed or given another model rebuilds the caches.
    void fixturesChanged(const Archive::ArrayChangeSignal& signal);
    // The same from the commit's typed change set, which the application's
    // other recipients share, rather than checking every object's class.
    void fixturesChanged(const Archive::ArrayChange<Fixture>& changes);
    void fixtureElementsChanged(const Archive::ArrayChangeSignal& signal);

    // ---- editable functions and ranges ----
    void rebuildSelection();
    static int pairedFunction(int functionId);
    // Sets the bits of the editable functions matching the category filter (bits 0-8).
    void getEditableFunctions(std::uint32_t filter, Pellin::Bitvector& out) const;
    void getEditableParamRanges(std::uint32_t functionId, std::vector<ParamRangeInfo>& out) const;
    static int getDefaultParamRange(const std::vector<ParamRangeInfo>& ranges);
    Uniformity tunableState() const;
    bool isTunable(const FixtureElementCache& cache) const;
    Uniformity convertedState() const;
    bool elementHasValues(std::uint32_t elementId) const;
    Pellin::Bitvector selectedElements() const;
    bool fixtureHasValues(std::uint32_t fixtureId) const;
    bool categoryHasValues(int category) const;
    const std::vector<EditableFunction>& editableFunctions() const { return m_editableFunctions; }
    const std::map<std::uint32_t, std::set<std::uint32_t>>& tunableFunctions() const { return m_tunableFunctions; }
    const std::map<std::uint32_t, std::set<std::uint32_t>>& tunableElements() const { return m_tunableElements; }
    bool intensityAsColour() const { return m_intensityAsColour; }
    const Pellin::Bitvector& dmxSelection() const { return m_dmxSelection; }
    const Pellin::Bitvector& daliSelection() const { return m_daliSelection; }

    // ---- reading values ----
    bool getValue(const ElementValues& values, const FixtureElementCache& cache, std::uint32_t functionId,
                  ValueSpec& out) const;
    void getValues(std::uint32_t functionId, std::vector<ValueSpec>& out) const;
    void getValuePairs(std::uint32_t f1, std::uint32_t f2, std::vector<std::pair<ValueSpec, ValueSpec>>& out) const;
    void getValueTriples(std::uint32_t f1, std::uint32_t f2, std::uint32_t f3,
                         std::vector<std::tuple<ValueSpec, ValueSpec, ValueSpec>>& out) const;
    void getIcmyValues(std::vector<IcmySpec>& out, bool withIntensity) const;
    void getTunableValues(TunableValues& out) const;
    void getLiveTunableValues(TunableValues& out);
    void getDaliElements(std::vector<DaliElementValues>& out) const;
    static bool getDaliValue(const DaliEl& dali, std::uint32_t functionId, ValueSpec& out);
    static bool getDaliFraction(const DaliEl& dali, std::uint32_t functionId, std::uint32_t& out);
    static std::uint32_t byteToFraction(std::uint8_t byte);
    static std::uint8_t fractionToByte(std::uint32_t fraction);

    // ---- setting values ----
    int setValue(std::uint32_t f, const ValueSpec& wanted);
    int setValuePair(std::uint32_t f1, std::uint32_t f2, const ValueSpec& s1, const ValueSpec& s2);
    int setValueTriple(std::uint32_t f1, std::uint32_t f2, std::uint32_t f3, const ValueSpec& s1,
                       const ValueSpec& s2, const ValueSpec& s3);
    void setCurrentFunction(int functionId);
    int currentFunction() const { return m_currentFunction; }
    int sequenceNumber() const { return m_sequenceNumber; }
    int releaseFunction(std::uint32_t functionId);
    int releaseFunctions(const std::vector<std::uint32_t>& functionIds);
    int releaseCategory(int category);
    int captureLiveValues(int category);
    void publish();

    // ---- colour and DALI ----
    int setIcmyValues(const IcmySpec& wanted, bool withColour, bool withColourTemperature);
    int setTunableValue(std::uint32_t modelId, std::uint32_t functionId, std::uint32_t fraction);
    void setDaliValues(const DaliRequest& request);
    int setDaliElementValues(std::uint32_t elementId, const DaliRequest& request, const FixtureElementCache& cache,
                             bool colour);

    // ---- look exchange ----
    void setLookProvider(std::shared_ptr<LookProvider> provider);
    bool hasLookProvider() const { return m_lookProvider != nullptr; }
    void reload();
    void reloadAndNotify();
    void loadLook(const Look& look);
    void fillLook(Look& look) const;
    void swapLook(Look& look);
    void setLiveOutputSuspended(bool suspended);
    void setFadeTime(centisecs fadeTime);
    centisecs fadeTime() const { return m_fadeTime; }
    void setSkew(std::uint16_t type, std::uint16_t direction);

    // ---- inspection ----
    const ValueCache& valueCache() const { return m_valueCache; }
    const std::map<std::uint32_t, DaliEl>& daliCache() const { return m_daliCache; }

    // Conversions between a value and its look element.
    static Lkel lkelFromValue(const FunctionValue& value, std::uint32_t elementId, std::uint32_t functionId);
    static Lkel releaseLkel(std::uint32_t elementId, std::uint32_t functionId);
    static void valueFromLkel(const Lkel& element, FunctionValue& value);

signals:
    void lookModified(int sequenceNum);
    void fadeTimeChanged(centisecs fadeTime);
    void rebuildEditorRequest();
    void reloaded();

private:
    struct EditTarget
    {
        std::uint32_t functionId = 0;
        const ValueSpec* wanted = nullptr;
        const EditRange* range = nullptr; // the chosen editable range, or none
    };
    class LoadTracker;

    // selection state
    EditableFunction* findEditableFunction(std::uint32_t functionId);
    const EditableFunction* findEditableFunction(std::uint32_t functionId) const;
    std::vector<EditRange>* findOrAddEditableFunction(std::uint32_t functionId, bool dali);
    bool addEditableParamRanges(std::uint32_t elementId, const FixtureElementCache& cache, std::uint32_t functionId,
                                const Parameter& parameter);
    void addSpinRange(std::uint32_t elementId, std::uint32_t functionId, const QString& name);
    void removeEditableParamRanges(std::uint32_t elementId, std::uint32_t functionId);
    int updatePairedRanges(std::uint32_t elementId, const FixtureElementCache& cache, std::uint32_t modeFunction,
                           int oldValue, int newValue);
    std::int32_t categoryMask(std::uint32_t functionId) const;
    void refreshCategoryMasks();

    // setting
    int applyEdit(ChangeSet& changes, const std::vector<EditTarget>& targets);
    bool matchRanges(std::uint32_t elementId, const FixtureElementCache& cache, const std::vector<EditTarget>& targets,
                     const std::vector<const Parameter*>& parameters, std::vector<const ParamRange*>& ranges,
                     std::uint32_t& firstFraction) const;
    int editValue(std::uint32_t elementId, const FixtureElementCache& cache, ElementValues& values,
                  std::uint32_t functionId, FunctionValue& value, const ValueSpec& wanted, const ParamRange* range,
                  const Parameter& parameter, std::uint32_t count, ChangeSet& changes);
    void initialiseEffect(const ElementValues& values, std::uint32_t functionId, FunctionValue& value,
                          const ParamRange* range) const;
    int moveModeRange(std::uint32_t elementId, const FixtureElementCache& cache, ElementValues& values,
                      std::uint32_t modeFunction, const Parameter& modeParameter, const ParamRange* range,
                      ChangeSet& changes);
    void insertValue(std::uint32_t elementId, std::uint32_t functionId, FunctionValue& value, ElementValues& values,
                     ChangeSet& changes);
    void insertLkel(ChangeSet& changes, const Lkel& element) const;
    void rebuildLookFromChanges(const ChangeSet& changes);
    int releaseInto(const std::vector<std::uint32_t>& functionIds, ChangeSet& changes);
    int setValues(const std::vector<std::uint32_t>& functionIds, const std::vector<ValueSpec>& wantedValues);
    void convertForDirectColour(ChangeSet& changes, std::uint32_t elementId, ElementValues& values,
                                const FixtureModelElement& modelElement);
    bool unconvertSelected(ChangeSet& changes);
    void bumpSequence() { ++m_sequenceNumber; }

    // look exchange
    void showWholeLook();
    void resetValues();

    SelectionSource m_selection;
    FixtureOrderLookup m_fixtureOrder;
    std::unique_ptr<LiveLookOutput> m_output;

    int m_currentFunction = -1;
    int m_sequenceNumber = 0;
    Pellin::Bitvector m_dmxSelection;
    Pellin::Bitvector m_daliSelection;
    std::vector<EditableFunction> m_editableFunctions; // by function id
    std::map<std::uint32_t, std::set<std::uint32_t>> m_tunableFunctions; // model id -> functions
    std::map<std::uint32_t, std::set<std::uint32_t>> m_tunableElements;  // model id -> elements
    bool m_intensityAsColour = false;
    ValueCache m_valueCache;
    std::map<std::uint32_t, DaliEl> m_daliCache;
    Look m_liveLook;
    std::shared_ptr<LookProvider> m_lookProvider;
    QMetaObject::Connection m_providerConnection;
    bool m_liveOutputSuspended = false;
    centisecs m_fadeTime = NoFadeTime;
    std::uint16_t m_skew[4] = {0xFFFF, 0xFFFF, 0, 1};
    std::map<std::uint32_t, std::int32_t> m_categoryMasks; // function id -> category mask
};
