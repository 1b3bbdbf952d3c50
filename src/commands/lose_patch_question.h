#pragma once

// The question asked before a fixture type change drops the fixture's patch:
// "Changing type will remove patch." under the command's title, with
// "Lose Patch" and Cancel. Modal, GUI thread.

class QString;
class QWidget;

namespace Commands {

// True only when the user chose "Lose Patch".
bool confirmLosePatch(QWidget* parent, const QString& title);

} // namespace Commands
