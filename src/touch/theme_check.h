#pragma once

// Whether a theme of the library can draw a station, asked before a station
// is shown in it: the theme is installed, its "theme.rcc" is a resource file
// whose header fits the file, and its "ProjectWindow.qml", with every file of
// the theme it uses, compiles. The answer is the reason in the user's words,
// empty when the theme can be used. The check registers the resources under
// a root of its own and compiles in an engine of its own, so a window that
// shows the theme already is never touched. The last answer is kept for as
// long as the theme's resource file holds the same bytes.
//
// Themes are outside input: a resource file is registered only once its
// whole tree was walked and found inside the file (`ResourceFileCheck`), as
// Qt reads the tree without checking it.

#include "touch/resource_file_check.h"
#include "touch/theme_library.h"

#include <QByteArray>
#include <QString>
#include <QUuid>

namespace Touch {

class ThemeCheck
{
public:
    explicit ThemeCheck(const ThemeLibrary& themes);

    // Empty when the theme can be used; otherwise why not.
    QString problem(const QUuid& uuid);

private:
    // The file as read: its bytes when sound, else what is wrong with it.
    QString check(const ThemeInfo& theme, const ResourceFileCheck::Read& read) const;

    const ThemeLibrary& m_themes;
    QUuid m_checked;
    QByteArray m_checkedDigest;
    ResourceFileCheck::Fault m_checkedFault = ResourceFileCheck::Fault::None;
    QString m_answer;
};

} // namespace Touch
