#pragma once

// The plan mode that sets the order of fixtures by drawing through them.

#include <QObject>


class FixtureOrderEditor : public QObject
{
    Q_OBJECT

public:
    explicit FixtureOrderEditor(QObject* parent = nullptr);
    ~FixtureOrderEditor() override;

    // Texts follow the language in use.
    void retranslate();

private:
};
