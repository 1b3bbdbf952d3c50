#pragma once

// One interaction of a project: a source property drives a sink property,
// directly or through a shared transform definition.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/interaction_property_key.h"

#include <QString>

#include <cstdint>
#include <memory>

class InteractionTransformDefinition;

class InteractionBinding : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(522)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::IntegrationBindings; }

    // What keeps a binding from running; zero means it can run.
    enum Problem : std::uint32_t {
        NoInput = 1,
        NoOutput = 2,
        MissingProperties = 4,
        InvalidProperties = 8,
        SameInputAndOutput = 16,
        AlwaysIgnored = 32,
    };

    using TransformPtr = std::shared_ptr<const InteractionTransformDefinition>;

    InteractionBinding();
    InteractionBinding(const InteractionBinding& other);
    InteractionBinding& operator=(const InteractionBinding& other);
    ~InteractionBinding() override;

    // Stream form: the source and the sink keys, each in tag 521, then the
    // transform in the tag of its own type code, or the NULL tag pair.
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    // Shares the transform with the copy.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    const InteractionPropertyKey& getSource() const { return m_source; }
    const InteractionPropertyKey& getSink() const { return m_sink; }
    const TransformPtr& getTransform() const { return m_transform; }

    // A key that is not valid also drops the transform.
    void setSource(const InteractionPropertyKey& key);
    void setSink(const InteractionPropertyKey& key);
    // An attached definition must not change afterwards; edit a clone instead.
    void setTransform(TransformPtr transform) { m_transform = std::move(transform); }

    // The problem flags.
    std::uint32_t validate() const;
    // The text the bindings list shows for a set of problem flags.
    static QString getProblemText(std::uint32_t problems);

private:
    InteractionPropertyKey m_source;
    InteractionPropertyKey m_sink;
    TransformPtr m_transform;
};

// Reads a transform in the binding's form: the NULL tag pair gives null,
// otherwise the tag's code must name a transform definition class.
std::shared_ptr<InteractionTransformDefinition> readTransformDefinition(Archive::InStream& in);
