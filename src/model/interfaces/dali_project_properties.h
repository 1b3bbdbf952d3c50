/*
 * Wraps the test settings as a project object that can be streamed and cloned, and passes access
 * to the single schedules on to them.
 */
#pragma once

// The project's emergency-test settings, the single object 9 of project array 0.

#include "archive/object_base.h"
#include "model/core/project_arrays.h"
#include "model/interfaces/dali_test_schedule.h"
#include "model/interfaces/dali_test_settings.h"

class DaliProjectProperties : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(181)
    static constexpr Archive::ArrayId _getArrayId() { return ProjectArrays::Misc; }
    static constexpr Archive::ObjectId SingleObjectId = 9;

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Returns a reference into this object, so it must not outlive the object, and it shows later
    // changes made through either setter.
    const DaliTestSettings& getTestSettings() const { return m_testSettings; }
    void setTestSettings(const DaliTestSettings& settings) { m_testSettings = settings; }
    // The function-test (0) or duration-test (1) schedule; set ignores other values.
    const DaliTestSchedule& testSchedule(int which) const { return m_testSettings.getSchedule(which); }
    // Replaces one schedule inside the settings and leaves the rest of them as they are.
    void setTestSchedule(int which, const DaliTestSchedule& schedule) { m_testSettings.setSchedule(which, schedule); }

private:
    DaliTestSettings m_testSettings;
};
