#pragma once

// The desktop of a test: installed for its lifetime, it records every URL
// the program hands the desktop instead of opening it, so that xdg-open never
// runs in a test.

#include "style/desktop_opener.h"

#include <QList>
#include <QUrl>

namespace AppTest {

class RecordingDesktopOpener : public DesktopOpener
{
public:
    RecordingDesktopOpener() { DesktopOpener::setInstance(this); }
    ~RecordingDesktopOpener() override { DesktopOpener::setInstance(nullptr); }
    RecordingDesktopOpener(const RecordingDesktopOpener&) = delete;
    RecordingDesktopOpener& operator=(const RecordingDesktopOpener&) = delete;

    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
};

} // namespace AppTest
