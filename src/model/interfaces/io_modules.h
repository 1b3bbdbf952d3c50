#pragma once

// IO modules, their configurations and templates, instances and the type tracker.

#include "archive/object_base.h"
#include "archive/record_code.h"

// An IO module, object array 40.
class IoModule : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(276)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<IoModule>(*this); }
};

// How a property of an IO module is edited.
class IoMPropertyEditorTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMPropertyEditorTemplate, 277)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A property of an IO module or its instances.
class IoMPropertyTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMPropertyTemplate, 278)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A trigger, condition or action template of an IO module.
class IoMTriggerConditionActionTemplate
{
public:
    ARCHIVE_RECORD_CODE(IoMTriggerConditionActionTemplate, 279)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The configuration of an IO module.
class IoMConfiguration
{
public:
    ARCHIVE_RECORD_CODE(IoMConfiguration, 280)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// An instance of an IO module, object array 41.
class IoMInstance : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(281)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<IoMInstance>(*this);
    }
};

// A contributor of an IO-module package.
class IoMContributor
{
public:
    ARCHIVE_RECORD_CODE(IoMContributor, 282)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The manifest of an IO-module package.
class IoMPackage
{
public:
    ARCHIVE_RECORD_CODE(IoMPackage, 283)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// The IO-module types the project uses.
class IoMTypeTracker : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(284)
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<IoMTypeTracker>(*this);
    }
};

// The project-wide identity of an IO-module trigger, condition or action.
class IoMTypeKey
{
public:
    ARCHIVE_RECORD_CODE(IoMTypeKey, 331)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};

// A status variable of IO-module instances.
class IoMInstanceStatusVariable
{
public:
    ARCHIVE_RECORD_CODE(IoMInstanceStatusVariable, 420)
    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
