/*
 * Judges one faulted run by its result, the file it left and the names beside it, with EXPECTs so
 * that the remaining calls are still tried, and sums the runs up for a closing message.
 */
#include "failing_call_tally.h"

#include "fault_child.h"

#include <gtest/gtest.h>

namespace SaveFault {

void FailingCallTally::check(long at, int result, const std::string& call, const std::string& found,
                             const QStringList& leftovers)
{
    EXPECT_TRUE(result == Saved || result == SavedOnRetry) << "call " << at << " (" << call << "): " << result;
    EXPECT_NE(found, "other") << "call " << at << " (" << call << ") left a third file";
    if (result == Saved) {
        m_tolerated.insert(call);
        EXPECT_EQ(found, "new") << "call " << at << " (" << call << "): " << m_claim << " said it succeeded";
    } else {
        ++m_failed;
    }
    // A path that fails cleans up after itself.
    EXPECT_TRUE(leftovers.isEmpty()) << "call " << at << " (" << call << ") left "
                                     << leftovers.join(QLatin1Char(' ')).toStdString();
}

std::string FailingCallTally::toleratedKinds() const
{
    std::string kinds;
    // Each kind brings its own leading space, and the set sorts them without repeats: close,
    // unlink, close gives " close unlink".
    for (const std::string& call : m_tolerated)
        kinds += ' ' + call;
    return kinds;
}

} // namespace SaveFault
