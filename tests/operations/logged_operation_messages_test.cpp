// The operations' messages for callers without a user: one log line each.

#include "operations/logged_operation_messages.h"

#include "support/log_capture.h"

#include <gtest/gtest.h>

namespace LoggedOperationMessagesTestFile {

using Icon = TarnelOperations::OperationMessages::Icon;

// The title is put in front with a colon and the detail is added at the end in parentheses. An
// empty title or detail drops its punctuation too, so the first line starts with the text and the
// other two end with it.
TEST(LoggedOperationMessages, EachMessageIsOneProjectLineWithItsTitleAndDetail)
{
    TarnelOperations::LoggedOperationMessages messages;
    LogCapture log;
    messages.show({QString(), QStringLiteral("There is insufficient capacity to create the fixture(s)."),
                   QStringLiteral("You can only create 2 more fixture(s) in this project."), Icon::None});
    messages.show({QStringLiteral("New Remote Device"), QStringLiteral("Main does not support remote devices."),
                   QString(), Icon::Warning});
    messages.show(
        {QStringLiteral("Unsupported fixture types"), QStringLiteral("Pr\u00fcfen."), QString(), Icon::Critical});

    // Asserted and not just expected, because the checks below index three lines.
    ASSERT_EQ(log.lines.size(), 3u);
    // Icon::None and Icon::Warning both log at the Terse level; Icon::Critical keeps a level of
    // its own.
    const std::uint32_t terse = Logging::engineLogCode(LogCategory::Project, LogLevel::Terse);
    EXPECT_EQ(log.lines[0].code, terse);
    EXPECT_EQ(log.lines[0].text, "There is insufficient capacity to create the fixture(s). "
                                 "(You can only create 2 more fixture(s) in this project.)");
    EXPECT_EQ(log.lines[1].code, terse);
    EXPECT_EQ(log.lines[1].text, "New Remote Device: Main does not support remote devices.");
    EXPECT_EQ(log.lines[2].code, Logging::engineLogCode(LogCategory::Project, LogLevel::Critical));
    EXPECT_EQ(log.lines[2].text, "Unsupported fixture types: Pr\u00fcfen.");
}

// The text has to reach the log as data. Used as a printf format, %s and %n would fetch arguments
// that were never passed.
TEST(LoggedOperationMessages, APercentSignInATextIsLoggedAsItStands)
{
    TarnelOperations::LoggedOperationMessages messages;
    LogCapture log;
    messages.show({QString(), QStringLiteral("100% %s %n"), QString(), Icon::None});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "100% %s %n");
}

} // namespace LoggedOperationMessagesTestFile
