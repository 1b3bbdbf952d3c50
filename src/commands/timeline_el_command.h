#pragma once

// The base of the commands that edit the elements of one timeline. Each run
// opens the timeline for editing (a timeline that no longer exists makes the
// run a no-op), collects the build keys its edits report for the whole life
// of the command, tells the editor's row model what changed once the edit has
// committed, and then queues the keys with the timeline builder. A run that
// will remove frame arrays first waits until the builder is idle, so that no
// worker writes a frame array that is about to go.
//
// Commands of one editing gesture share a merge key (the editor's gesture
// counter); two commands merge when they edit the same timeline with the same
// key other than -1. Merging takes nothing from the newer command: the older
// one already holds the values from before the gesture, and undoing it brings
// them back.

#include "archive/object_base.h"
#include "editor/timeline_el_edit_callback_interface.h"
#include "model/programming/timeline_build_keys.h"
#include "pellin_widgets/app/archive_command.h"

#include <cstdint>
#include <functional>
#include <optional>

class Timeline;

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

class TimelineElCommand : public ArchiveCommand
{
public:
    static constexpr std::int32_t NoMerge = -1;

    TimelineElCommand(const QString& text, std::uint32_t timelineId, std::int32_t mergeKey,
                      QUndoCommand* parent = nullptr);

    // Not owned; null for none. Attached after construction.
    void setCallback(TimelineElEditCallbackInterface* callback) { m_callback = callback; }
    TimelineElEditCallbackInterface* callback() const { return m_callback; }
    // Who shows the refusals of isValid (capacity, limits); null shows nothing.
    void setMessages(TarnelOperations::OperationMessages* messages) { m_messages = messages; }

    std::uint32_t timelineId() const { return m_timelineId; }
    std::int32_t mergeKey() const { return m_mergeKey; }
    // Every key the command's runs reported.
    const TimelineOperations& buildKeys() const { return m_keys; }

    bool mergeNext(const QUndoCommand* other) override;

    // How the runs wait for an idle timeline builder; the builder's own wait
    // by default. For tests.
    static void setIdleWaiter(std::function<void()> waiter);

protected:
    // Inside the transaction, with the timeline opened for editing.
    virtual void redoOn(Timeline& timeline) = 0;
    virtual void undoOn(Timeline& timeline) = 0;
    // After the commit, with the callback attached.
    virtual void notify(TimelineElEditCallbackInterface& callback) = 0;
    // Whether the coming run removes frame-array objects; asked once per run.
    virtual bool removesFrameArrays() { return false; }

    void doRedo() final;
    void doUndo() final;
    void beforeEdit() override;
    void afterEdit() final;
    void finishEdit() override;

    TimelineOperations& keys() { return m_keys; }
    // The timeline as the project last committed it; null when gone.
    Archive::ConstObjectPtr<Timeline> committedTimeline() const;
    // A refusal of isValid told to the user.
    void refuse(const QString& text, const QString& detail = QString()) const;
    TarnelOperations::OperationMessages* messages() const { return m_messages; }
    // Before a run with the state from before it: whether it undoes.
    bool runningUndo() const { return state() == Done; }

private:
    void runOn(void (TimelineElCommand::*step)(Timeline&));

    std::uint32_t m_timelineId;
    std::int32_t m_mergeKey;
    TimelineOperations m_keys;
    TimelineElEditCallbackInterface* m_callback = nullptr;
    TarnelOperations::OperationMessages* m_messages = nullptr;
    // The timeline's length from before the last run: an edit that
    // stretched the timeline gives its length back when it is undone, and
    // takes it again when it is redone.
    std::optional<std::int32_t> m_swappedLength;
};
