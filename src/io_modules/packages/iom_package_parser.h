#pragma once

// Readers of a package's manifest ("package.json") into its IoMPackage record
// and of each person entry (author, contributors) into an IoMContributor.

#include "io_modules/packages/iom_json_parser_base.h"
#include "model/interfaces/io_m_contributor.h"
#include "model/interfaces/io_m_package.h"

class IoMContributorParser : public IoMJsonParserBase<IoMContributor>
{
protected:
    void parseObject(const QJsonObject& json, IoMContributor& person, QStringList& errors) override;
};

class IoMPackageParser : public IoMJsonParserBase<IoMPackage>
{
protected:
    // Resets the record, then reads every key it knows. File paths that
    // would leave the package folder are refused with a message.
    void parseObject(const QJsonObject& json, IoMPackage& package, QStringList& errors) override;

private:
    void readPath(const QJsonObject& json, const char* key, bool optional, bool (IoMPackage::*set)(const QString&),
                  IoMPackage& package, QStringList& errors);
};
