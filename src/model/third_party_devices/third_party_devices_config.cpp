/*
 * Dispatches each operation on a device configuration to the alternative it holds, and reads and
 * writes that alternative behind a one-byte number. The visits list a handler for each type of the
 * variant, so a new alternative does not compile until it is handled in them. Loading is a
 * hand-written switch instead, and needs its own case. It also accepts the older layout, where the
 * name came first.
 */
#include "model/third_party_devices/third_party_devices_config.h"

#include "archive/stream.h"
#include "pellin_core/diagnostics.h"

#include <stdexcept>

namespace ThirdPartyDevices {

namespace {

const char* const SourcePath = "third_party_devices/third_party_devices_config";
const char* const UnhandledVariantText = "Unhandled ThirdPartyDevices::DeviceConfig stream in variant index";

// The last archive version that stored the name before the alternative and no common part.
constexpr quint16 LastUntaggedNameVersion = 769;

// These numbers are stored in archives, so an existing one must keep its meaning.
enum Alternative : quint8 {
    EmptyAlternative = 0,
    AdvatekAlternative = 1,
};

// Joins several lambdas into one callable whose overloads std::visit picks from by the type held.
template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
// Aggregate deduction is C++20, but clang 14 does not do it yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

void DeviceConfigCommon::load(Archive::InStream& in)
{
    in >> modified >> name;
}

void DeviceConfigCommon::save(Archive::OutStream& out) const
{
    out << modified << name;
}

const QString& DeviceConfig::getName() const
{
    // The result is a reference, so the empty name has to outlive the call; a local string would
    // leave it dangling.
    static const QString emptyName;
    return std::visit(Overloaded{[](const std::monostate&) -> const QString& { return emptyName; },
                                 [](const Advatek::DeviceConfig& config) -> const QString& { return config.getName(); }},
                      m_config);
}

void DeviceConfig::setName(const QString& text)
{
    std::visit(Overloaded{[](std::monostate&) {}, [&text](Advatek::DeviceConfig& config) { config.setName(text); }},
               m_config);
}

bool DeviceConfig::isModified() const
{
    return std::visit(Overloaded{[](const std::monostate&) { return false; },
                                 [](const Advatek::DeviceConfig& config) { return config.isModified(); }},
                      m_config);
}

void DeviceConfig::clearModified()
{
    std::visit(Overloaded{[](std::monostate&) {}, [](Advatek::DeviceConfig& config) { config.clearModified(); }},
               m_config);
}

bool DeviceConfig::sameDevice(const DeviceConfig& other) const
{
    return std::visit(Overloaded{[&other](const std::monostate&) { return other.isEmpty(); },
                                 [&other](const Advatek::DeviceConfig& config) {
                                     // Null when the other configuration is empty, which makes an
                                     // Advatek and an empty one differ.
                                     const Advatek::DeviceConfig* theirs = other.getAdvatek();
                                     return theirs && theirs->getModel() == config.getModel();
                                 }},
                      m_config);
}

void DeviceConfig::load(Archive::InStream& in)
{
    QString oldName;
    // The old name stands before the alternative, so it is read even when the alternative turns
    // out to be empty; otherwise its bytes would be taken for the alternative. Version 769 takes
    // this path, 770 does not.
    if (in.version <= LastUntaggedNameVersion)
        in >> oldName;
    quint8 alternative = 0;
    in >> alternative;
    switch (alternative) {
    case EmptyAlternative:
        return;
    case AdvatekAlternative: {
        // Filled as a local and moved into place at the end, so an exception while reading leaves
        // the held configuration as it was.
        Advatek::DeviceConfig config;
        in.beginTag(Advatek::DeviceConfig::_getClassTag());
        config.load(in);
        in.endTag(Advatek::DeviceConfig::_getClassTag());
        if (in.version > LastUntaggedNameVersion) {
            in.beginTag(DeviceConfigCommon::_getClassTag());
            // The cast selects the common part's own load; a plain config.load would read the
            // Advatek fields again.
            static_cast<DeviceConfigCommon&>(config).load(in);
            in.endTag(DeviceConfigCommon::_getClassTag());
        } else {
            config.setName(oldName);
        }
        m_config = std::move(config);
        return;
    }
    default:
        // A stored alternative this program does not know: the object's load
        // fails rather than the program.
        reportError(UnhandledVariantText, __LINE__, SourcePath);
        // Throwing also stops the reading here, as the length and layout of an unknown
        // alternative's data cannot be told.
        throw std::runtime_error(UnhandledVariantText);
    }
}

void DeviceConfig::save(Archive::OutStream& out) const
{
    // Writes only the newer layout: alternative, tagged fields, tagged common part. The name
    // travels in the common part.
    std::visit(Overloaded{[&out](const std::monostate&) { out << static_cast<quint8>(EmptyAlternative); },
                          [&out](const Advatek::DeviceConfig& config) {
                              out << static_cast<quint8>(AdvatekAlternative);
                              out.beginTag(Advatek::DeviceConfig::_getClassTag(), true);
                              config.save(out);
                              out.endTag(Advatek::DeviceConfig::_getClassTag());
                              out.beginTag(DeviceConfigCommon::_getClassTag(), true);
                              static_cast<const DeviceConfigCommon&>(config).save(out);
                              out.endTag(DeviceConfigCommon::_getClassTag());
                          }},
               m_config);
}

} // namespace ThirdPartyDevices
