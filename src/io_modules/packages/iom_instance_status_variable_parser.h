#pragma once

// Reader of one entry of a configuration's "instanceStatusVariables" list.

#include "io_modules/packages/iom_json_parser_base.h"
#include "model/interfaces/io_m_instance_status_variable.h"

class IoMInstanceStatusVariableParser : public IoMJsonParserBase<IoMInstanceStatusVariable>
{
public:
    static constexpr qsizetype maxKeyLength = 20;
    static constexpr qsizetype maxLabelLength = 120;

protected:
    // The key and label are kept as read even when they break a limit, so
    // the list's duplicate checks see them.
    void parseObject(const QJsonObject& json, IoMInstanceStatusVariable& variable, QStringList& errors) override;
};
