#pragma once

// Readers of the parameters of each property editor kind, which sit beside
// "type" in the editor object: dropdown items, spin box ranges, the line
// edit's validator and the defaults of each kind.

#include "io_modules/packages/iom_json_parser_base.h"
#include "model/interfaces/io_m_property_editor_params.h"
#include "pellin_core/software_version.h"

#include <cstdint>

// The items of both dropdown kinds, checked against the property's type.
template <class T>
class IoMDropdownParamsParserBase : public IoMJsonParserBase<T>
{
public:
    explicit IoMDropdownParamsParserBase(std::uint8_t propertyType)
        : m_propertyType(propertyType)
    {
    }

protected:
    // Reads "items" into the list; the item count is the array's length,
    // whatever its entries hold.
    void readItems(const QJsonObject& json, IoMDropdownItems& items, QStringList& errors);

    std::uint8_t m_propertyType;
    std::int32_t m_itemCount = 0;
};

class IoMDropdownParamsParser : public IoMDropdownParamsParserBase<IoMDropdownParams>
{
public:
    using IoMDropdownParamsParserBase::IoMDropdownParamsParserBase;

protected:
    void parseObject(const QJsonObject& json, IoMDropdownParams& params, QStringList& errors) override;
};

class IoMMultipleDropdownParamsParser : public IoMDropdownParamsParserBase<IoMMultipleDropdownParams>
{
public:
    using IoMDropdownParamsParserBase::IoMDropdownParamsParserBase;

protected:
    void parseObject(const QJsonObject& json, IoMMultipleDropdownParams& params, QStringList& errors) override;
};

class IoMSpinboxParamsParser : public IoMJsonParserBase<IoMSpinboxParams>
{
public:
    explicit IoMSpinboxParamsParser(const SoftwareVersion& apiVersion)
        : m_apiVersion(apiVersion)
    {
    }

protected:
    void parseObject(const QJsonObject& json, IoMSpinboxParams& params, QStringList& errors) override;

private:
    SoftwareVersion m_apiVersion;
};

class IoMDoubleSpinboxParamsParser : public IoMJsonParserBase<IoMDoubleSpinboxParams>
{
public:
    explicit IoMDoubleSpinboxParamsParser(const SoftwareVersion& apiVersion)
        : m_apiVersion(apiVersion)
    {
    }

protected:
    void parseObject(const QJsonObject& json, IoMDoubleSpinboxParams& params, QStringList& errors) override;

private:
    SoftwareVersion m_apiVersion;
};

class IoMIpAddressParamsParser : public IoMJsonParserBase<IoMIpAddressParams>
{
protected:
    void parseObject(const QJsonObject& json, IoMIpAddressParams& params, QStringList& errors) override;
};

class IoMToggleParamsParser : public IoMJsonParserBase<IoMToggleParams>
{
protected:
    void parseObject(const QJsonObject& json, IoMToggleParams& params, QStringList& errors) override;
};

class IoMLineEditParamsParser : public IoMJsonParserBase<IoMLineEditParams>
{
protected:
    // The default is checked against the validator with a bounded match; a
    // validator that runs into the bound is dropped with the regex message.
    void parseObject(const QJsonObject& json, IoMLineEditParams& params, QStringList& errors) override;
};
