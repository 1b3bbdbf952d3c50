#pragma once

// Small interaction endpoints for the runtime's tests: a source that caches
// a number and a sink that records what reaches it, a transform that adds
// one and its own definition class (which no factory knows until a test
// registers it), and the log lines of the interaction category.

#include "interactions/cached_value_interaction_source.h"
#include "interactions/interaction_messages.h"
#include "interactions/interaction_sink.h"
#include "interactions/interaction_transform.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_transform_definition.h"
#include "pellin_core/log_message.h"
#include "pellin_core/logging.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace InteractionTest {

// Deliveries in the order they happened, across every sink of a test.
using DeliveryLog = std::vector<std::string>;

class NumberSource : public CachedValueInteractionSource<unsigned int>
{
public:
    NumberSource(const InteractionPropertyKey& key, QString name) : CachedValueInteractionSource(key), m_name(std::move(name)) {}

    int takes = 0;

protected:
    void describe(unsigned int value, QStringList& messages) override
    {
        ++takes;
        appendInteractionMessage(messages, QString("%1 shows %2").arg(m_name).arg(value));
    }
    InteractionValue toValue(unsigned int value) const override { return InteractionValue::number(value); }

private:
    QString m_name;
};

class RecordingSink : public InteractionSink
{
public:
    RecordingSink(const InteractionPropertyKey& key, std::string name, DeliveryLog* log = nullptr)
        : InteractionSink(key)
        , m_name(std::move(name))
        , m_log(log)
    {
    }

    void deliver(const InteractionValue& value, QStringList& messages) override
    {
        values.push_back(value);
        received.push_back(messages);
        if (m_log)
            m_log->push_back(m_name + " " + std::to_string(value.toNumber().value_or(0xFFFFFFFFu)));
        appendInteractionMessage(messages, QString("%1 took it").arg(QString::fromStdString(m_name)));
        if (flushFirst)
            flushInteractionMessages(messages);
    }
    InteractionValue currentValue(QStringList&) override { return values.empty() ? InteractionValue() : values.back(); }

    std::vector<InteractionValue> values;
    // The messages each delivery arrived with.
    std::vector<QStringList> received;
    // Acts like the engine's sinks: writes its line itself.
    bool flushFirst = false;

private:
    std::string m_name;
    DeliveryLog* m_log;
};

// A transform definition class of the tests' own: number in, number out.
class PlusOneDefinition : public InteractionTransformDefinition
{
public:
    static const InteractionTransformMetaData metaData;
    static QString text() { return QStringLiteral("Plus one"); }

    PlusOneDefinition() : InteractionTransformDefinition(metaData) {}
    void load(Archive::InStream&) override {}
    void save(Archive::OutStream&) const override {}
    std::uint32_t getInstanceTag() const override { return 0x7FFFFFF0u; }
    std::shared_ptr<InteractionTransformDefinition> clone() const override
    {
        return std::make_shared<PlusOneDefinition>(*this);
    }
};

inline const InteractionTransformMetaData PlusOneDefinition::metaData{
    InteractionValueType::OnOff, InteractionValueType::OnOff, &PlusOneDefinition::text, &PlusOneDefinition::text,
    &PlusOneDefinition::text};

class PlusOneTransform : public InteractionTransform
{
public:
    using Definition = PlusOneDefinition;

    PlusOneTransform(MakeKey key, std::shared_ptr<const PlusOneDefinition> definition,
                     std::shared_ptr<InteractionSink> target)
        : InteractionTransform(key, std::move(target))
        , m_definition(std::move(definition))
    {
    }

    int calls = 0;

protected:
    InteractionValue transform(const InteractionValue& value, QStringList& messages) override
    {
        ++calls;
        appendInteractionMessage(messages, "Adding one");
        return InteractionValue::number(value.toNumber().value_or(0) + 1);
    }

private:
    std::shared_ptr<const PlusOneDefinition> m_definition;
};

// A second maker for the same definition class: registered after the first,
// it must be dropped.
class PlusTwoTransform : public PlusOneTransform
{
public:
    using PlusOneTransform::PlusOneTransform;

protected:
    InteractionValue transform(const InteractionValue& value, QStringList&) override
    {
        return InteractionValue::number(value.toNumber().value_or(0) + 2);
    }
};

// Every line of the interaction runtime's category and level.
class InteractionLog
{
public:
    InteractionLog() { Logging::installLogCallback(&capture, this); }
    ~InteractionLog() { Logging::removeLogCallback(&capture, this); }
    InteractionLog(const InteractionLog&) = delete;
    InteractionLog& operator=(const InteractionLog&) = delete;

    std::vector<std::string> lines;
    int otherLines = 0;

private:
    static void capture(std::uint32_t code, std::int64_t, const char* text, void* user)
    {
        auto* self = static_cast<InteractionLog*>(user);
        if (code != Logging::engineLogCode(LogCategory::IO, LogLevel::Normal)) {
            ++self->otherLines;
            return;
        }
        std::string line(text);
        while (!line.empty() && line.back() == '\n')
            line.pop_back();
        self->lines.push_back(line);
    }
};

// Keys of the kinds the tests use: On/Off sources and sinks on controller 19.
inline InteractionPropertyKey buttonKey(std::uint32_t index)
{
    return InteractionPropertyKey(InteractionProperties::PushButton, InteractionProperties::ControllerArray, 0, index);
}
inline InteractionPropertyKey outputKey(std::uint32_t index)
{
    return InteractionPropertyKey(InteractionProperties::DigitalOutput, InteractionProperties::ControllerArray, 0, index);
}

} // namespace InteractionTest
