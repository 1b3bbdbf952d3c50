#pragma once

// The program's rules for typed input, put on every field of their kind as
// it is first polished, wherever it is made: date and time fields take
// typed text where the cursor stands (SectionTypingFilter) and write their
// names in the texts' language (DateFieldNames), and integer and
// decimal spin boxes say why they did not take what was typed
// (SpinBoxRangeFilter), and so does a line edit whose validator refuses a
// character (ValidatorTypingFilter); a line edit whose text does not fit
// shows the whole text in its tool tip (WholeTextToolTip).
// Installed once on the application.

#include <QObject>

class QEvent;

class InputRulesInstaller : public QObject
{
    Q_OBJECT

public:
    explicit InputRulesInstaller(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
