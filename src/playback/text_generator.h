#pragma once

// The process-wide service behind text effects: the current value of every
// text slot and one rendered buffer per text element of a timeline, which the
// text play elements sample pixel by pixel. One recursive lock guards all of
// it; the engine thread holds it while the fixture play elements compute, so
// a slot changed on another thread never shows half-rendered.

#include <mutex>

class TextGenerator
{
public:
    TextGenerator() = default;
    TextGenerator(const TextGenerator&) = delete;
    TextGenerator& operator=(const TextGenerator&) = delete;

    static TextGenerator& get();

    std::recursive_mutex& getTextLock() { return m_textLock; }

private:
    std::recursive_mutex m_textLock;
};
