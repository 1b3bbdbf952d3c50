#pragma once

// A whole number up to 32767, each text checked whole, keystroke by
// keystroke, as the program's universe and code fields check theirs
// (QIntValidator would hold a number past the top as unfinished instead).

#include <QString>
#include <QValidator>

namespace InputTest {

class UpToMostUniverseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override
    {
        if (text.isEmpty())
            return Intermediate;
        bool ok = false;
        const int number = text.toInt(&ok);
        return ok && number >= 0 && number <= 32767 ? Acceptable : Invalid;
    }
};

} // namespace InputTest
