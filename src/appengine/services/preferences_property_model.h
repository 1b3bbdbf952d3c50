#pragma once

// The preferences the preferences dialog edits: theme, language, beta-release
// notices and the default fade time of scenes, by preference id.

#include <QList>
#include <QObject>
#include <QVariant>

class Preferences;

class PreferencesPropertyModel : public QObject
{
    Q_OBJECT

public:
    enum Flag : int { Enabled = 1, Visible = 2 };

    // hasReleaseFeed: whether the edition has a release-feed address, which
    // offers the beta-release question.
    PreferencesPropertyModel(Preferences& preferences, bool hasReleaseFeed);

    QVariant value(int id) const;
    bool setValue(int id, const QVariant& value);
    // Enabled and visible; the beta-release question only where the edition
    // has a release feed.
    int flags(int id) const;
    QList<int> propertyIds() const;

    void notifyValueChanged(int id);
    void notifyFlagsChanged(int id);

signals:
    void valueChanged(int id, const QVariant& value);
    void flagsChanged(int id, int flags);

private:
    Preferences& m_preferences;
    bool m_hasReleaseFeed;
};
