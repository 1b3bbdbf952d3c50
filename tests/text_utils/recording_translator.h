#pragma once

// A translator for the text tests that marks every text it translates with its
// context and disambiguation ("[QObject|Contour type]Linear"), so that a test
// sees which context a text was looked up in. Installed for the life of the
// object.

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace TextTestSupport {

class RecordingTranslator : public QTranslator
{
public:
    RecordingTranslator() { QCoreApplication::installTranslator(this); }
    ~RecordingTranslator() override { QCoreApplication::removeTranslator(this); }

    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int) const override
    {
        return QStringLiteral("[%1|%2]%3")
            .arg(QString::fromUtf8(context), QString::fromUtf8(disambiguation ? disambiguation : ""),
                 QString::fromUtf8(sourceText));
    }
};

} // namespace TextTestSupport
