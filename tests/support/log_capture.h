/*
 * Collects each message the log bus delivers while the object lives, so that a test can search the
 * lines by code and text afterwards. The constructor registers the static callback with the
 * object's address, which leads each message back to this object's list, and the destructor
 * removes the same pair.
 */
#pragma once

// The log bus captured for a test: every line with its message code.

#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"

#include <cstdint>
#include <string>
#include <vector>

class LogCapture
{
public:
    struct Line {
        std::uint32_t code;
        std::string text;
    };

    LogCapture() { Logging::installLogCallback(&capture, this); }
    ~LogCapture() { Logging::removeLogCallback(&capture, this); }
    // A copy would not be registered, yet its destructor would run the removal.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool has(LogCategory category, LogLevel level, const std::string& text) const
    {
        for (const Line& line : lines)
            if (line.code == Logging::engineLogCode(category, level) && line.text == text)
                return true;
        return false;
    }
    // The first line of that code that starts with the text; empty when none.
    std::string startingWith(LogCategory category, LogLevel level, const std::string& start) const
    {
        // rfind with position 0 matches only at the start of the line.
        for (const Line& line : lines)
            if (line.code == Logging::engineLogCode(category, level) && line.text.rfind(start, 0) == 0)
                return line.text;
        return {};
    }

    std::vector<Line> lines;

private:
    static void capture(std::uint32_t code, std::int64_t, const char* text, void* user)
    {
        // Trailing newlines are dropped so that tests compare the bare text.
        std::string line(text);
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        static_cast<LogCapture*>(user)->lines.push_back({code, line});
    }
};
