#pragma once

// Transform definitions: the stored, editable description of how a binding
// turns its source's value into a value for its sink. One class per kind of
// transform (each in its own header), each with its own type code and static
// class data (the value types it accepts and produces and its texts).
//
// A definition attached to a binding is shared and never changes: an edit
// clones it, changes the clone and attaches the clone.

#include "archive/object_base.h"
#include "model/interfaces/interaction_value_type.h"

#include <QString>

#include <cstdint>
#include <memory>

// The class data of one transform definition class.
struct InteractionTransformMetaData
{
    InteractionValueType inputType;
    InteractionValueType outputType;
    QString (*getName)();
    QString (*getDescription)();
    QString (*getEditPrompt)();
};

// The root of the transform definitions; a family of its own, so a stored
// code only ever creates one of these classes.
class InteractionTransformDefinition
{
public:
    using ArchiveRoot = InteractionTransformDefinition;

    virtual void load(Archive::InStream& in) = 0;
    virtual void save(Archive::OutStream& out) const = 0;
    virtual std::uint32_t getInstanceTag() const = 0;
    virtual ~InteractionTransformDefinition() = default;
    // A new definition of the same class with equal parameters.
    virtual std::shared_ptr<InteractionTransformDefinition> clone() const = 0;

    const InteractionTransformMetaData& getMetaData() const { return *m_metaData; }
    InteractionValueType getInputType() const { return m_metaData->inputType; }
    InteractionValueType getOutputType() const { return m_metaData->outputType; }
    QString getName() const { return m_metaData->getName(); }
    QString getDescription() const { return m_metaData->getDescription(); }
    QString getEditPrompt() const { return m_metaData->getEditPrompt(); }

protected:
    explicit InteractionTransformDefinition(const InteractionTransformMetaData& metaData) : m_metaData(&metaData) {}
    InteractionTransformDefinition(const InteractionTransformDefinition&) = default;
    InteractionTransformDefinition& operator=(const InteractionTransformDefinition&) = default;

private:
    const InteractionTransformMetaData* m_metaData;
};

// The members every transform definition class declares.
#define INTERACTION_TRANSFORM_DEFINITION(Class, code)                                                       \
public:                                                                                                     \
    ARCHIVE_TYPE_CODE(code)                                                                                 \
    static const InteractionTransformMetaData metaData;                                                     \
    static QString getName();                                                                               \
    static QString getDescription();                                                                        \
    static QString getEditPrompt();                                                                         \
    Class() : InteractionTransformDefinition(metaData) {}                                                   \
    void load(Archive::InStream& in) override;                                                              \
    void save(Archive::OutStream& out) const override;                                                      \
    std::shared_ptr<InteractionTransformDefinition> clone() const override                                  \
    {                                                                                                       \
        return std::make_shared<Class>(*this);                                                              \
    }                                                                                                       \
    /* Equal parameters. */                                                                              \
    bool operator==(const Class& other) const;

// An id that names no scene or tag.
inline constexpr std::uint32_t NoInteractionTarget = 0xFFFFFFFFu;
