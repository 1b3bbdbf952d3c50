#pragma once

// The timeline element editor as the application completes it, for the
// tests of its base: each finished drag and each modification becomes one
// real command handed to the given push (a plain undo stack, or the
// engine's undo framework), only the changed elements in it; modifications
// of one kind merge while less than 3000 ms apart on an injected clock. It
// records the hooks it was called through.

#include "commands/modify_timeline_el_command.h"
#include "commands/move_timeline_el_command.h"
#include "commands/set_timeline_el_end_time_command.h"
#include "commands/set_timeline_el_start_time_command.h"
#include "editor/timeline_el_editor.h"
#include "model/programming/timeline_el.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace AppTest {

class TestTimelineElEditor : public TimelineElEditor
{
public:
    // Hands the command to the undo stack; whether it ran.
    using Push = std::function<bool(std::unique_ptr<TimelineElCommand>)>;

    TestTimelineElEditor(TimelineRowModel* model, Push push)
        : TimelineElEditor(model)
        , m_push(std::move(push))
        , m_firstKey(takeMergeKeys(6))
    {
    }

    bool isSnapToPresetsEnabled() const override { return snap; }
    bool modifySelectedElements(const QString& text, const ElementModifier& modify, int mergeKey) override
    {
        std::map<std::uint32_t, TimelineEl> changed;
        for (const auto& [index, element] : selectedElements()) {
            TimelineEl copy = element;
            modify(index, copy);
            if (!(copy == element) || copy.getPresetTemplateKey() != element.getPresetTemplateKey())
                changed.emplace(index, std::move(copy));
        }
        if (changed.empty())
            return false;
        // A new gesture when the kind differs, there is none or time passed.
        if (mergeKey == -1 || mergeKey != m_lastKind || now - m_lastEdit >= 3000)
            ++m_gesture;
        m_lastKind = mergeKey;
        m_lastEdit = now;
        const std::int32_t key = mergeKey == -1 ? -1 : m_gesture;
        return m_push(std::make_unique<ModifyTimelineElCommand>(std::uint32_t(timelineId()), changed, text, key));
    }
    void onTimelineChanged() override { calls.push_back("timeline"); }
    void onSelectionChanged() override { calls.push_back("selection"); }
    unsigned applyMove(const ElementTimesList& times) override
    {
        return push<MoveTimelineElCommand>("move", times, [](const ElementTimes& t) { return t.start; });
    }
    unsigned applySetStart(const ElementTimesList& times) override
    {
        return push<SetTimelineElStartTimeCommand>("start", times, [](const ElementTimes& t) { return t.start; });
    }
    unsigned applySetEnd(const ElementTimesList& times) override
    {
        return push<SetTimelineElEndTimeCommand>("end", times, [](const ElementTimes& t) { return t.end; });
    }

    std::int32_t firstKey() const { return m_firstKey; }
    std::int32_t keyAfter() const { return nextMergeKey(); }

    bool snap = false;
    std::int64_t now = 0;
    std::vector<std::string> calls;
    std::vector<ElementTimesList> finished;

private:
    template <class Command>
    unsigned push(const std::string& kind, const ElementTimesList& times,
                  const std::function<std::int64_t(const ElementTimes&)>& time)
    {
        calls.push_back(kind);
        finished.push_back(times);
        std::map<std::uint32_t, std::int32_t> changed;
        for (const ElementTimes& t : times)
            if (t.start != elementStart(t.index) || t.end != elementEnd(t.index))
                changed[t.index] = std::int32_t(time(t));
        if (changed.empty())
            return 0;
        auto command = std::make_unique<Command>(std::uint32_t(timelineId()), changed, TimelineElCommand::NoMerge);
        return m_push(std::move(command)) ? unsigned(changed.size()) : 0;
    }

    Push m_push;
    std::int32_t m_firstKey;
    std::int32_t m_gesture = 1000;
    int m_lastKind = -1;
    std::int64_t m_lastEdit = 0;
};

} // namespace AppTest
