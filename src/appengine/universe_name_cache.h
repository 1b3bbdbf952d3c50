#pragma once

// The display names of universes, made on first use and kept until the
// universes, their controller or the language change.

#include <QObject>

class UniverseNameCache : public QObject
{
    Q_OBJECT

public:
    explicit UniverseNameCache(QObject* parent = nullptr);
    ~UniverseNameCache() override;

    // Texts follow the language in use.
    void retranslate();

signals:
    void universeNameChanged(int universeId);
};
