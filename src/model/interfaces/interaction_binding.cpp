#include "model/interfaces/interaction_binding.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "archive/type_registry.h"
#include "model/interfaces/interaction_properties.h"
#include "model/interfaces/interaction_property_registry.h"
#include "model/interfaces/interaction_transform_definition.h"

#include <QStringList>

#include <stdexcept>

InteractionBinding::InteractionBinding() = default;
InteractionBinding::InteractionBinding(const InteractionBinding& other) = default;
InteractionBinding& InteractionBinding::operator=(const InteractionBinding& other) = default;
InteractionBinding::~InteractionBinding() = default;

std::shared_ptr<InteractionTransformDefinition> readTransformDefinition(Archive::InStream& in)
{
    const std::uint32_t code = in.peekTag();
    if (code == Archive::TagNull) {
        in.beginTag(Archive::TagNull);
        in.endTag(Archive::TagNull);
        return nullptr;
    }
    // Only a class of the transform family is accepted: any other registered
    // code is refused before anything reads its fields.
    const Archive::TypeEntry& entry = Archive::typeEntryOf(code);
    if (entry.create && *entry.family != typeid(InteractionTransformDefinition))
        throw std::runtime_error(
            QStringLiteral("Unexpected type code %1 where a transform definition was expected")
                .arg(code)
                .toStdString());
    Archive::CreatedObject created = Archive::createObjectOfType(code, typeid(InteractionTransformDefinition));
    std::shared_ptr<InteractionTransformDefinition> definition = created.release<InteractionTransformDefinition>();
    in.beginTag(code);
    definition->load(in);
    in.endTag(code);
    return definition;
}

void InteractionBinding::load(Archive::InStream& in)
{
    Archive::readRecord(in, m_source);
    Archive::readRecord(in, m_sink);
    m_transform = readTransformDefinition(in);
}

void InteractionBinding::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, m_source);
    Archive::writeRecord(out, m_sink);
    Archive::writeMember(out, m_transform.get());
}

std::unique_ptr<Archive::ObjectBase> InteractionBinding::clone() const
{
    return std::make_unique<InteractionBinding>(*this);
}

void InteractionBinding::setSource(const InteractionPropertyKey& key)
{
    m_source = key;
    if (!key.isValid())
        m_transform.reset();
}

void InteractionBinding::setSink(const InteractionPropertyKey& key)
{
    m_sink = key;
    if (!key.isValid())
        m_transform.reset();
}

std::uint32_t InteractionBinding::validate() const
{
    std::uint32_t problems = 0;
    if (!m_source.isValid())
        problems |= NoInput;
    if (!m_sink.isValid())
        problems |= NoOutput;
    // Comparing the two ends means something only when both exist: a binding
    // still missing an end is reported for that alone.
    if (problems != 0)
        return problems;

    if (m_source == m_sink)
        problems |= SameInputAndOutput;
    const InteractionValueType sourceType = InteractionPropertyRegistry::valueTypeOf(m_source.propertyId);
    const InteractionValueType sinkType = InteractionPropertyRegistry::valueTypeOf(m_sink.propertyId);
    if (!m_transform) {
        if (sourceType != sinkType)
            problems |= MissingProperties;
        else if ((sourceType == InteractionValueType::Tag || sourceType == InteractionValueType::Scene)
                 && !m_source.sameProvider(m_sink))
            problems |= AlwaysIgnored;
    } else if (sourceType != m_transform->getInputType() && sinkType != m_transform->getOutputType()) {
        // Only a transform that fits neither end is flagged here; the editor
        // offers only transforms that fit both.
        problems |= InvalidProperties;
    }
    return problems;
}

QString InteractionBinding::getProblemText(std::uint32_t problems)
{
    QStringList texts;
    if (problems & NoInput) {
        texts << Interactions::tr("No input.");
        if (problems & NoOutput)
            texts << Interactions::tr("No output.");
    } else if (problems & NoOutput) {
        texts << Interactions::tr("No output.");
    } else {
        if (problems & SameInputAndOutput)
            texts << Interactions::tr("The input and output are the same.");
        if (problems & AlwaysIgnored)
            texts << Interactions::tr("This output will always ignore this input.");
        if (problems & MissingProperties)
            texts << Interactions::tr("Missing properties.");
        if (problems & InvalidProperties)
            texts << Interactions::tr("Invalid properties.");
    }
    return texts.join(QLatin1Char(' '));
}
