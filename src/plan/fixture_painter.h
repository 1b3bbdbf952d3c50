#pragma once

// The plan mode that places fixtures: its placement policy and the texts of
// its panel.

#include <QObject>

class VeskoAppEngine;

class FixturePainter : public QObject
{
    Q_OBJECT

public:
    explicit FixturePainter(VeskoAppEngine& engine, QObject* parent = nullptr);
    ~FixturePainter() override;

    // Texts follow the language in use.
    void retranslate();

signals:
    void policyChanged();

private:
    VeskoAppEngine& m_engine;
};
