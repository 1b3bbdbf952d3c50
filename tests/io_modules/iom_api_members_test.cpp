// The members of the module, instance and module-view objects across every
// API version a module can declare: each member exists in every version, and
// one newer than the module answers with its own "requires API version"
// error while the older members keep working. Real Lua states of real
// modules, one module per version, probed by their own scripts.

#include "io_modules/iom_runtime_manager.h"
#include "io_modules/packages/iom_api_versions.h"
#include "iom_runtime_project.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace IoMRuntimeTest {
namespace {

// Each probe prints its tag, the object's name, then one result per member:
// what the member gave, or the error it raised.
const char* const probeLibrary = R"(
    local function try(f)
        local ok, result = pcall(f)
        return tostring(result)
    end
    function report(tag, what, results) print(tag .. ' ' .. what .. ' ' .. table.concat(results, '|')) end
    function probe_module(object)
        local handler = function() end
        return {
            try(function() return object:property('speed') end),
            try(function() return type(object.shared_table) end),
            try(function()
                object.net_up = handler object.net_down = handler object.cleanup = handler object.initialize = handler
                return object.net_up == handler and object.net_down == handler and object.cleanup == handler
                    and object.initialise == handler
            end),
            try(function() object.time_change = handler return object.time_change == handler end),
            try(function() return object.name end),
            try(function() return type(object.version) end),
            try(function() return type(object.api_version) end),
            try(function() return type(object:property_object('speed')) end),
            try(function() return type(object:property_object('speed', true)) end),
            try(function() return type(object:trigger('none')) end),
        }
    end
    function probe_view(object)
        return {
            try(function() return object:property('speed') end),
            try(function() return type(object.shared_table) end),
            try(function() return object.name end),
            try(function() return type(object.version) end),
            try(function() return type(object.api_version) end),
        }
    end
    function probe_instance(object)
        local handler = function() end
        return {
            try(function() return type(object.trigger) .. type(object.condition) .. type(object.action) end),
            try(function()
                object.net_up = handler object.broadcast_event = handler object.initialise = handler
                return object.net_up == handler and object.broadcast_event == handler and object.initialize == handler
            end),
            try(function() object.time_change = handler return object.time_change == handler end),
            try(function() object:set_status('state', 'on') return object:get_status('state') end),
            try(function() return type(object:property_object('address')) end),
            try(function() return type(object:property_object('address', true)) end),
        }
    end
)";

struct Expected
{
    std::string module;
    std::string view;
    std::string instance;
};

bool atLeast(const SoftwareVersion& version, int major, int minor)
{
    return !(version < SoftwareVersion(major, minor, 0));
}

std::string gate(bool allowed, const std::string& result, const std::string& member, const char* version)
{
    return allowed ? result : member + " requires API version " + version + " or newer";
}

Expected expectedFor(const SoftwareVersion& version)
{
    const bool v21 = atLeast(version, 2, 1);
    const bool v22 = atLeast(version, 2, 2);
    const bool v25 = atLeast(version, 2, 5);
    Expected expected;
    expected.module = "5|table|true|" + gate(v21, "true", "time_change", "2.1") + "|" + gate(v22, "Relay", "name", "2.2")
                      + "|" + gate(v22, "string", "version", "2.2") + "|" + gate(v22, "string", "api_version", "2.2") + "|"
                      + gate(v25, "userdata", "property_object", "2.5") + "|userdata|nil";
    expected.view = "5|table|" + gate(v22, "Relay", "name", "2.2") + "|" + gate(v22, "string", "version", "2.2") + "|"
                    + gate(v22, "string", "api_version", "2.2");
    expected.instance = "functionfunctionfunction|true|" + gate(v21, "true", "time_change", "2.1") + "|"
                        + gate(v22, "on", "set_status", "2.2") + "|" + gate(v25, "userdata", "property_object", "2.5")
                        + "|userdata";
    return expected;
}

class ApiMembersTest : public Project
{
protected:
    IoMRuntimeManager manager;
};

TEST_F(ApiMembersTest, EveryMemberAnswersByTheModulesVersion)
{
    std::vector<SoftwareVersion> versions(IoM::supportedApiVersions().begin(), IoM::supportedApiVersions().end());
    // Pre-releases count as older than their release.
    versions.push_back(SoftwareVersion(2, 1, 0, SoftwareVersion::ReleaseCandidate, 1));
    versions.push_back(SoftwareVersion(2, 2, 0, SoftwareVersion::Beta, 2));
    versions.push_back(SoftwareVersion(2, 5, 0, SoftwareVersion::ReleaseCandidate, 3));
    versions.push_back(SoftwareVersion(2, 0, 5));

    std::map<std::string, SoftwareVersion> tags;
    Archive::ObjectId moduleId = 1;
    for (const SoftwareVersion& version : versions) {
        const std::string tag = "m" + std::to_string(moduleId);
        tags.emplace(tag, version);
        ModuleSpec spec;
        spec.api = version;
        spec.moduleScript = QByteArray(probeLibrary) + "report('" + tag.c_str() + "', 'module', probe_module(module))";
        // API 1 scripts know their instance as `module` and have no view of
        // the module.
        spec.instanceScript = QByteArray(probeLibrary) + "local tag = '" + tag.c_str() + R"('
            if instance then
                report(tag, 'view', probe_view(module))
                report(tag, 'instance', probe_instance(instance))
            else
                report(tag, 'instance', probe_instance(module))
            end)";
        addModule(moduleId, spec);
        declare(moduleId);
        addInstance(100 + moduleId, moduleId);
        ++moduleId;
    }
    manager.loadAll({modulesFolder(), {}, {}});

    std::map<std::string, std::string> seen;
    for (const std::string& line : printed()) {
        const std::size_t first = line.find(' ');
        const std::size_t second = line.find(' ', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        seen[line.substr(0, second)] = line.substr(second + 1);
    }
    for (const auto& [tag, version] : tags) {
        SCOPED_TRACE(version.toString(true).toStdString());
        const Expected expected = expectedFor(version);
        EXPECT_EQ(seen[tag + " module"], expected.module);
        EXPECT_EQ(seen[tag + " instance"], expected.instance);
        if (atLeast(version, 2, 0))
            EXPECT_EQ(seen[tag + " view"], expected.view);
        else
            EXPECT_EQ(seen.count(tag + " view"), 0u);
    }
}

} // namespace
} // namespace IoMRuntimeTest
