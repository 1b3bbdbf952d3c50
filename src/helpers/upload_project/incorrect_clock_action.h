#pragma once

// What the user chose about a controller clock that looks wrong before an
// upload: set the clock first, or upload the project anyway.

#include <QMetaType>
#include <QVariant>

enum class IncorrectClockAction : int { SetClock = 0, UploadAnyway = 1 };

Q_DECLARE_METATYPE(IncorrectClockAction)

// The choice a menu value carries; anything that is not a known choice counts
// as setting the clock, so a wrong clock is never ignored by accident.
inline IncorrectClockAction incorrectClockAction(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<IncorrectClockAction>())
        return value.value<IncorrectClockAction>() == IncorrectClockAction::UploadAnyway
                   ? IncorrectClockAction::UploadAnyway
                   : IncorrectClockAction::SetClock;
    return IncorrectClockAction::SetClock;
}
