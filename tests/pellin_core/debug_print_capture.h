/*
 * Swaps in a debug print sink that appends each text to a list, and puts the previous sink back on
 * destruction. The list and its mutex are static and so shared by all objects: a new capture also
 * empties what an earlier one collected.
 */
#pragma once

// Collects the entries of _gDebugPrint while an object lives (from any thread).

#include "pellin_core/diagnostics.h"

#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

class DebugPrintCapture
{
public:
    DebugPrintCapture()
    {
        std::lock_guard lock(mutex());
        lines().clear();
        m_previous = Pellin::setDebugPrintSink(&collect);
    }
    ~DebugPrintCapture() { Pellin::setDebugPrintSink(m_previous); }
    DebugPrintCapture(const DebugPrintCapture&) = delete;
    DebugPrintCapture& operator=(const DebugPrintCapture&) = delete;

    // Returns a copy made under the lock, so the caller can read it while other threads go on
    // printing.
    std::vector<std::string> getLines() const
    {
        std::lock_guard lock(mutex());
        return lines();
    }

private:
    static void collect(const char* text)
    {
        std::lock_guard lock(mutex());
        lines().push_back(text);
    }
    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> instance;
        return instance;
    }

    Pellin::DebugPrintSink m_previous = nullptr;
};

} // namespace TestSupport
