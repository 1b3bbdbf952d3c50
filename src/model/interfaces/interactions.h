#pragma once

// Interaction bindings and the transform definitions that turn a source value into a sink value.

#include "archive/object_base.h"
#include "archive/record_code.h"

// A property of an interaction source or sink.
class InteractionPropertyKey
{
public:
    ARCHIVE_RECORD_CODE(InteractionPropertyKey, 521)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A binding of a source property to a sink property, object array 53.
class InteractionBinding : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(522)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<InteractionBinding>(*this);
    }
};

// The root of the transform definitions, a family of its own; a stored
// definition is known by its type code alone.
class InteractionTransformDefinition
{
public:
    using ArchiveRoot = InteractionTransformDefinition;

    virtual void load(Archive::InStream&) {}
    virtual void save(Archive::OutStream&) const {}
    virtual std::uint32_t getInstanceTag() const = 0;
    virtual ~InteractionTransformDefinition() = default;
};

class FractionPairTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(524)
};

class FractionThresholdTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(525)
};

class SceneEqualityTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(526)
};

class ScenePairTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(527)
};

class TagEqualityTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(528)
};

class TagPairTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(529)
};

class FractionRaiseLowerTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(530)
};

class TagAdvanceTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(551)
};

class SceneAdvanceTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(552)
};

class SceneLookupTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(570)
};

class SceneNumberTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(572)
};

class TagFractionTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(585)
};

class TagLookupTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(622)
};

class FlipBoolTransformDefinition : public InteractionTransformDefinition
{
public:
    ARCHIVE_TYPE_CODE(691)
};
