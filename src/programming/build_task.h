#pragma once

// The work of one build record, chosen by the target of its queue entry and
// the record type: compiling a timeline's cue at one time into its cue list
// and copying it, filtered, into each controller's cue list; rendering an
// element into its frame array and cutting that into one file per
// controller; renaming a removed or restored frame array's files. Every step
// reads committed objects afresh and writes through its own transaction.

#include "programming/build_record.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

class FrameArrayRegistry;
class FrameArrayRenderStates;
class PatchCache;
class TimelineFragment;

class BuildTask
{
public:
    // Renders a frame-array element into its file: -1 failed (or a type
    // without a renderer), 0 nothing new written, 1 a new file.
    using Renderer = std::function<int(const TimelineFragment&, const std::atomic<bool>& cancel)>;

    struct Context
    {
        // The controllers' fixture elements the filter steps keep.
        PatchCache& patch;
        // The frame-array files the steps write, filter and rename.
        FrameArrayRegistry& frameArrays;
        // The frame-array folder, read when a record starts.
        std::function<QString()> folder;
        Renderer renderer;
        // Where each frame array's render is told; none: not told.
        FrameArrayRenderStates* renderStates = nullptr;
    };

    // The follow-up record, if any. May set the new-file bit of the record.
    static std::optional<BuildRecord> perform(const Context& context, std::uint32_t key, BuildRecord& record,
                                              const std::atomic<bool>& cancel);

    // The steps, for the record kinds that have work.
    static std::optional<BuildRecord> buildCue(std::uint32_t timelineId, std::int32_t time,
                                               const std::atomic<bool>& cancel);
    static void filterCue(PatchCache& patch, std::uint32_t timelineId, std::int32_t time);
    static std::optional<BuildRecord> buildFrameArray(const Context& context, BuildRecord& record,
                                                      const std::atomic<bool>& cancel);
    static void filterFrameArray(const Context& context, const QString& folder, std::uint32_t timelineId,
                                 std::uint32_t elementId, bool newFiles);
    // Enable: when the full file is gone (purged while the frame array was
    // removed), the follow-up renders it again.
    static std::optional<BuildRecord> enableFrameArray(FrameArrayRegistry& frameArrays, const QString& folder,
                                                       std::uint32_t frameArrayId);
};
