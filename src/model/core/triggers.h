#pragma once

// Triggers with their conditions, actions and scripts, the object that numbers the triggers, and
// the records their payloads carry.

#include "archive/directory.h"
#include "archive/object_base.h"
#include "archive/record_code.h"

// A trigger of object array 16: when something happens, test its conditions, then run its actions.
class Trigger : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(107)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<Trigger>(*this); }
};

// A condition of a trigger, object array 17.
class TriggerCondition : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(108)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TriggerCondition>(*this);
    }
};

// An action of a trigger, object array 18.
class TriggerAction : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(109)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TriggerAction>(*this);
    }
};

// A script that trigger actions run, object array 29.
class TriggerScript : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(187)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<TriggerScript>(*this);
    }
};

// Numbers the triggers of object array 16.
using TriggerDirectory = ArchiveDirectory<Trigger, 16u, 170>;

// A date and time pattern of the trigger and condition payloads.
class DateTimeMask
{
public:
    ARCHIVE_RECORD_CODE(DateTimeMask, 161)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A MIDI message: a status byte, a second byte and data bytes.
class MidiMessage
{
public:
    ARCHIVE_RECORD_CODE(MidiMessage, 163)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A pattern of serial input or a text that actions send.
class SerialString
{
public:
    ARCHIVE_RECORD_CODE(SerialString, 164)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// One wildcard entry of a serial string.
class TriggerWildcard
{
public:
    ARCHIVE_RECORD_CODE(TriggerWildcard, 168)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
