/*
 * Keeps the supported versions in fixed sets built on first use, and derives membership, the
 * latest version, namespace names and feature gates from them or from the version passed in.
 */
#include "io_modules/packages/iom_api_versions.h"

#include <stdexcept>
#include <string>

const std::set<SoftwareVersion>& IoM::supportedApiVersions()
{
    // The set is ordered, and latestApiVersion() takes its last element, so adding a higher
    // version here also changes what counts as latest.
    static const std::set<SoftwareVersion> versions = {
        SoftwareVersion(1, 0, 0), SoftwareVersion(2, 0, 0), SoftwareVersion(2, 1, 0), SoftwareVersion(2, 2, 0),
        SoftwareVersion(2, 2, 1), SoftwareVersion(2, 3, 0), SoftwareVersion(2, 4, 0), SoftwareVersion(2, 5, 0),
        SoftwareVersion(2, 6, 0), SoftwareVersion(2, 7, 0), SoftwareVersion(2, 8, 0)};
    return versions;
}

bool IoM::isApiVersionSupported(const SoftwareVersion& version)
{
    return supportedApiVersions().count(version) != 0;
}

SoftwareVersion IoM::latestApiVersion()
{
    return *supportedApiVersions().rbegin();
}

const SoftwareVersion& IoM::noApiVersion()
{
    // Static, so the returned reference stays valid after the call.
    static const SoftwareVersion version;
    return version;
}

bool IoM::isOlderThanLatestApiVersion(const SoftwareVersion& version)
{
    return version < latestApiVersion();
}

const std::set<std::uint16_t>& IoM::supportedControllerApiVersions()
{
    static const std::set<std::uint16_t> versions = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    return versions;
}

// Without separators the names stay distinct only while minor and patch have one digit: 2.1.10 and
// 2.11.0 would both give "iomodulesV2110".
QString IoM::apiNamespaceName(const SoftwareVersion& version)
{
    return QStringLiteral("iomodulesV%1%2%3").arg(version.getMajor()).arg(version.getMinor()).arg(version.getPatch());
}

QString IoM::controllerNamespaceName(std::uint16_t number)
{
    return QStringLiteral("controllerV") + QString::number(number);
}

bool IoM::isApiAtLeast(const SoftwareVersion& version, std::uint8_t major, std::uint8_t minor)
{
    if (version.getMajor() != major)
        return version.getMajor() > major;
    if (version.getMinor() != minor)
        return version.getMinor() > minor;
    // Reached only when major and minor are equal. For a gate of 2.4, a 2.4.0 beta fails but a
    // 2.4.1 beta passes, as does a 2.5.0 beta, which was decided above.
    return version.getPatch() > 0 || version.getKind() == SoftwareVersion::Release;
}

void IoM::checkApiAtLeast(const SoftwareVersion& version, std::uint8_t major, std::uint8_t minor, const char* feature)
{
    if (!isApiAtLeast(version, major, minor))
        throw std::runtime_error(std::string(feature) + " requires API version " + std::to_string(major) + "."
                                 + std::to_string(minor) + " or newer");
}
