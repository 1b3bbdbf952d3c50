#pragma once

// The base of every IO-module JSON parser over its record type: callers enter
// through parse, which turns an empty object into one message and otherwise
// hands the object to the parser's own reading.

#include "io_modules/packages/iom_json_parser_core.h"

#include <QJsonObject>
#include <QStringList>

template <class T>
class IoMJsonParserBase : public IoMJsonParserCore
{
public:
    virtual ~IoMJsonParserBase() = default;

    void parse(const QJsonObject& json, T& record, QStringList& errors)
    {
        if (json.isEmpty()) {
            addError(tr("JSON document is empty"), errors);
            return;
        }
        parseObject(json, record, errors);
    }

protected:
    virtual void parseObject(const QJsonObject& json, T& record, QStringList& errors) = 0;
};
