#pragma once

// The plan mode that draws scenes into spaces.

#include <QObject>


class ScenePainter : public QObject
{
    Q_OBJECT

public:
    explicit ScenePainter(QObject* parent = nullptr);
    ~ScenePainter() override;

    // Texts follow the language in use.
    void retranslate();

private:
};
