#pragma once

// The plan mode that paints timeline elements onto fixtures with the chosen
// preset template.

#include <QObject>


class TimelineElementPainter : public QObject
{
    Q_OBJECT

public:
    explicit TimelineElementPainter(QObject* parent = nullptr);
    ~TimelineElementPainter() override;

    // Icons and colours follow the theme in use.
    void updateIcons();
    // Texts follow the language in use.
    void retranslate();

private:
};
