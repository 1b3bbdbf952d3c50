#pragma once

// The base of the commands that resize layouts (the canvas's width, height
// and "size to background image"). A subclass proposes a size per layout;
// the pusher's adjuster may change the proposal (the canvas raises it to hold
// what is placed on the layout); only a size that differs from the current
// one is recorded. A recorded side below 1 or beyond the limit of its layout
// (16384 for a layout a controller shows, 81920 otherwise) makes the command
// invalid, with a message naming the limits. Redo and undo exchange the
// recorded sizes with the layouts' sizes; the layout's space follows with a
// rectangle outline.

#include "pellin_widgets/app/archive_command.h"

#include <cstdint>
#include <functional>
#include <map>

namespace TarnelOperations {
class OperationMessages;
} // namespace TarnelOperations

// Called with the layout id and the proposed width and height, which it may
// change. An empty adjuster leaves the proposal as it is.
using LayoutSizeAdjuster = std::function<void(std::uint32_t layoutId, std::int64_t& width, std::int64_t& height)>;

class AbstractSetLayoutSizeCommand : public ArchiveCommand
{
public:
    static constexpr std::int64_t ControllerLayoutLimit = 16384;
    static constexpr std::int64_t LayoutLimit = 81920;

    struct Size
    {
        std::int64_t width = 0;
        std::int64_t height = 0;
        bool operator==(const Size&) const = default;
    };

    // Shows its message when it refuses a size.
    bool isValid() const override;

    // Per layout, ascending: before the first run the new sizes, after each
    // run the sizes the run replaced.
    const std::map<std::uint32_t, Size>& sizes() const { return m_sizes; }

protected:
    AbstractSetLayoutSizeCommand(const QString& text, LayoutSizeAdjuster adjuster,
                                 TarnelOperations::OperationMessages* messages, QUndoCommand* parent);

    // The size a layout takes when nothing adjusts it; the current size for
    // an absent layout, which is never recorded.
    static Size currentSize(std::uint32_t layoutId);
    // Adjusts the proposal and records it when it differs from the current size.
    void propose(std::uint32_t layoutId, Size proposal);
    bool sameLayouts(const AbstractSetLayoutSizeCommand& other) const;

    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();
    void refuse(const QString& text, const QString& detail) const;

    LayoutSizeAdjuster m_adjust;
    TarnelOperations::OperationMessages* m_messages;
    std::map<std::uint32_t, Size> m_sizes;
};
