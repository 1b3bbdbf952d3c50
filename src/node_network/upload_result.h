#pragma once

// How an upload to a controller ended, as the node table's upload signal and
// the cloud upload manager report it.

enum class UploadResult : int {
    Success = 0,
    TimedOut = 1,
    ConnectionFailed = 2,
    RemoteError = 3,
    // 4, 6 and 7: transfer failures a controller reports in its acknowledgement.
    Cancelled = 5,
};
