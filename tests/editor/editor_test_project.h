/*
 * Sets up an editor over a project that can be inspected from both ends. A test commits models and
 * fixtures, rebuilds the editor's caches, binds a look with `provide()` and calls `select()`; its
 * edits then show up in the value cache and in the commands recorded by `RecordingOutput`. The
 * order matters, because a fixture added after the caches were built is unknown to them. The
 * editor owns the recorder while the project keeps a plain pointer to it, and the editor reads the
 * selection and the fixture order through callbacks into the project.
 */
#pragma once

// A real project for the live parameter editor: the built-in function table,
// fixture models and fixtures (DMX and DALI) added in committed edits, an
// `Editor` over a selection the test sets, a recording stand-in for the
// playback engine's live-edit layer (the command numbers and copies of the
// looks sent), a look provider holding a test's look, and a catcher of the
// editor's non-fatal reports.

#include "archive/typed_access.h"
#include "editor/editor.h"
#include "editor/live_look_output.h"
#include "editor/look_provider.h"
#include "model/programming/built_in_function.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/function.h"
#include "operations/operations_project.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/id_change_set.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EditorTest {

// What the editor sent to the engine, in order.
class RecordingOutput : public LiveLookOutput
{
public:
    struct Sent
    {
        int command = 0; // 10 show, 11 release, 100 wait, 110 space
        // The space id for command 110, and 1 or 0 for immediate or not for command 10; the other
        // two commands leave it 0.
        std::int32_t argument = 0;
        // Filled for command 10 and left empty for the others. It is a copy, so later edits don't
        // alter what was recorded.
        Look look;
    };

    void releaseLiveLook() override { sent.push_back({11, 0, {}}); }
    void setLiveSpace(std::int32_t spaceId) override { sent.push_back({110, spaceId, {}}); }
    void setLiveLook(const Look& look, bool immediate) override { sent.push_back({10, immediate ? 1 : 0, look}); }
    void waitForCommands() override { sent.push_back({100, 0, {}}); }
    // Leaves the caller's value untouched when the test has put nothing in `engineValues` for the
    // pair.
    void getElementValue(std::uint32_t elementId, std::uint32_t functionId, FunctionValue& value) override
    {
        const auto it = engineValues.find({elementId, functionId});
        if (it != engineValues.end())
            value = it->second;
    }
    // Bit 32 says that there is a value and the low bits carry it, so a played 0 differs from
    // nothing played: a value of 25 gives 0x100000019, a value of 0 gives 0x100000000, and no
    // entry gives 0.
    std::uint64_t getOutputValue(std::uint32_t elementId, std::uint32_t functionId) override
    {
        const auto it = engineValues.find({elementId, functionId});
        return it == engineValues.end() ? 0 : ((std::uint64_t(1) << 32) | it->second.value);
    }

    std::vector<int> commands() const
    {
        std::vector<int> numbers;
        for (const Sent& s : sent)
            numbers.push_back(s.command);
        return numbers;
    }
    // Searches from the newest command back, skipping releases, waits and space changes. The
    // pointer goes into `sent`, so it ends with the next command or `clear()`; it is null when no
    // look was sent.
    const Look* lastLook() const
    {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->command == 10)
                return &it->look;
        return nullptr;
    }

    std::vector<Sent> sent;
    // Keyed by element id, then function id. Tests fill it to play the engine's part, and both
    // getters above read from it.
    std::map<std::pair<std::uint32_t, std::uint32_t>, FunctionValue> engineValues;
};

// Hands the editor a look the test holds.
class TestLookProvider : public LookProvider
{
public:
    explicit TestLookProvider(Look look = Look(), int space = -1)
        : m_look(std::make_shared<Look>(std::move(look))), m_space(space)
    {
    }
    LookReference getLook() const override
    {
        ++loads;
        return LookReference(m_look, m_look.get());
    }
    int getSpaceId() const override { return m_space; }
    // Replaces the look from outside, as opening another scene does.
    void replace(Look look)
    {
        // The new look is in place before the signal goes out, so a slot that calls `getLook()` at
        // once gets the new one. A reference taken earlier from `look()` doesn't follow the
        // change.
        m_look = std::make_shared<Look>(std::move(look));
        emit lookChanged();
    }
    Look& look() { return *m_look; }

    // Mutable because `getLook()` is const and still counts its calls.
    mutable int loads = 0;

private:
    std::shared_ptr<Look> m_look;
    int m_space;
};

// Collects the non-fatal reports while it lives.
class ReportCatcher
{
public:
    ReportCatcher()
    {
        lines().clear();
        // The lambda captures nothing, so it reaches the collected lines through the static
        // function. That is why they are shared by the whole process and why the constructor
        // empties them first.
        m_previous = Pellin::setDebugPrintSink([](const char* text) { lines().push_back(text); });
    }
    // Puts back the sink found at construction, so catchers that overlap must end in the reverse
    // order of their making.
    ~ReportCatcher() { Pellin::setDebugPrintSink(m_previous); }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> collected;
        return collected;
    }
    bool saw(const std::string& part) const
    {
        for (const std::string& line : lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

private:
    Pellin::DebugPrintSink m_previous = nullptr;
};

// Both ends belong to the range: 10 to 19 covers ten values, and its top is written as 19.
inline ParamRange range(std::uint16_t low, std::uint16_t high, const char* name, std::uint16_t flags = 0,
                        std::uint16_t modeBits = 0)
{
    ParamRange r(low, high, QString::fromUtf8(name), flags);
    r.mode.bits = modeBits;
    return r;
}

inline Parameter parameter(std::vector<ParamRange> ranges, std::uint16_t defaultValue = 0,
                           Parameter::Type type = Parameter::Ltp8Bit)
{
    Parameter p;
    p.type = type;
    p.defaultValue = defaultValue;
    p.ranges = std::move(ranges);
    return p;
}

inline Parameter full(std::uint16_t defaultValue = 0)
{
    return parameter({range(0, 255, "Full", ParamRange::Proportional)}, defaultValue);
}

// The ids are cut to 16 bits for the element and 8 for the function, so a test must keep to ids
// that fit: element 65536 would turn into 0.
inline Lkel value(std::uint32_t element, std::uint32_t function, std::uint16_t v)
{
    Lkel e;
    e.setElementId(static_cast<std::uint16_t>(element));
    e.setParameterId(static_cast<std::uint8_t>(function));
    e.setType(LKEL_VALUE);
    e.setValue(v);
    return e;
}

class EditorProject : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        // Functions the project already has are skipped, so no id is added twice. The family
        // number becomes a single bit: family 3 gives 8.
        edit([] {
            for (const BuiltInFunction& f : builtInFunctionTable())
                if (!committed<Function>(f.id))
                    add(std::make_shared<Function>(f.name, 1 << f.family), f.id);
        });
        // The pointer is taken before the move, since the unique_ptr is empty afterwards. It stays
        // good for as long as the editor lives.
        auto recording = std::make_unique<RecordingOutput>();
        output = recording.get();
        editor = std::make_unique<Editor>([this] { return selection; },
                                          [this](std::uint32_t e) {
                                              const auto it = orders.find(e);
                                              // An element the test gave no order gets the largest
                                              // 32-bit number, which puts it behind the ordered
                                              // ones and level with others that have none.
                                              return it == orders.end() ? 0xFFFFFFFFu : it->second;
                                          },
                                          std::move(recording));
        // Gives the selection room for element ids below the editor's capacity, which `select()`
        // then sets without resizing.
        selection.resize(Editor::ElementCapacity);
    }
    // Members are destroyed in reverse order of declaration, so `orders` and `selection` would go
    // before the editor whose callbacks read them. Ending the editor here avoids that; `output`
    // must not be used afterwards.
    void TearDown() override { editor.reset(); }

    // A model whose elements have the given parameters; its id.
    static Archive::ObjectId addModel(Archive::ObjectId id, std::vector<std::map<std::uint32_t, Parameter>> elements,
                                      std::uint16_t flags = 0)
    {
        auto model = std::make_shared<FixtureModel>();
        std::uint16_t index = 0;
        for (auto& parameters : elements) {
            FixtureModelElement element;
            // The position in the vector is the element index, which is what `addFixture()` counts
            // by when it links a fixture's elements to the model's.
            element.elementIndex = index++;
            element.flags = flags;
            element.parameters = std::move(parameters);
            model->addElement(element);
        }
        return add(model, id);
    }
    // A fixture of the model with consecutive element ids from firstElement.
    static void addFixture(Archive::ObjectId id, Archive::ObjectId firstElement, Archive::ObjectId modelId,
                           std::size_t elements = 1, std::uint8_t daliKind = Fixture::NotDali)
    {
        auto fixture = std::make_shared<Fixture>();
        fixture->setModelId(modelId);
        fixture->setDaliColourKind(daliKind);
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < elements; ++i) {
            // Each element names the fixture and its place in it, and the fixture lists the
            // element ids: three elements from 10 on are 10, 11 and 12 with places 0, 1 and 2.
            ids.push_back(static_cast<std::uint32_t>(firstElement + i));
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(id, static_cast<std::uint16_t>(i));
            add(element, static_cast<Archive::ObjectId>(firstElement + i));
        }
        fixture->setElementIds(ids);
        add(fixture, id);
    }

    void select(std::initializer_list<std::uint32_t> elements)
    {
        // The former selection is dropped, not added to. The bits change before the editor is
        // told, so its callback already returns the new selection during the notification.
        selection.reset();
        for (std::uint32_t e : elements)
            selection.set(e);
        IdChangeSet selected;
        selected.entry(3) = selection;
        editor->selectionChanged(IdChangeSet(), selected);
    }
    // Binds a provider of the look (after the caches are built).
    std::shared_ptr<TestLookProvider> provide(Look look = Look())
    {
        auto provider = std::make_shared<TestLookProvider>(std::move(look));
        editor->setLookProvider(provider);
        return provider;
    }
    // Asks for an element that is in the cache and has the function. A function that has no value
    // yet still has an entry here, whose `isSet()` is false.
    const FunctionValue& cached(std::uint32_t element, std::uint32_t function) const
    {
        return editor->valueCache().find(element)->values.at(function);
    }

    // Owned by `editor`, so it is gone once `TearDown()` has run.
    RecordingOutput* output = nullptr;
    std::unique_ptr<Editor> editor;
    Pellin::Bitvector selection;
    std::map<std::uint32_t, std::uint32_t> orders;
};

} // namespace EditorTest
