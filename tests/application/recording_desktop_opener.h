#pragma once

// The desktop of a test: installed for its lifetime, it records every URL
// the program hands the desktop instead of opening it, so that xdg-open never
// runs in a test. Made as a desktop where nothing starts, it reports every
// URL as not opened.

#include "style/desktop_opener.h"

#include <QList>
#include <QUrl>

namespace AppTest {

class RecordingDesktopOpener : public DesktopOpener
{
public:
    explicit RecordingDesktopOpener(bool opens = true) : m_opens(opens) { DesktopOpener::setInstance(this); }
    ~RecordingDesktopOpener() override { DesktopOpener::setInstance(nullptr); }
    RecordingDesktopOpener(const RecordingDesktopOpener&) = delete;
    RecordingDesktopOpener& operator=(const RecordingDesktopOpener&) = delete;

    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return m_opens;
    }

private:
    bool m_opens;
};

} // namespace AppTest
