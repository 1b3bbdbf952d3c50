#pragma once

// Which preparation steps a controller still needs before it can be used:
// security initialisation (no project yet), network settings (outside the
// subnet) and firmware (not the firmware the system drives).

#include <QObject>

#include <cstdint>

class NodeWatcher;

class NodeConfigurationChecklist : public QObject
{
    Q_OBJECT

public:
    enum Item : std::uint32_t {
        SecurityInitialisation = 0x1,
        NetworkSettings = 0x2,
        Firmware = 0x4,
    };

    explicit NodeConfigurationChecklist(NodeWatcher& watcher, QObject* parent = nullptr);

    std::uint32_t required() const { return m_required; }
    std::uint32_t remaining() const { return m_remaining; }
    // The lowest bit of required and remaining; 0 when none.
    std::uint32_t currentItem() const;
    // Written by the helper that owns the checklist when it starts on an item.
    void setCurrentItem(std::uint32_t item) { m_current = item; }
    bool isComplete() const;

signals:
    void stateChanged();

private:
    std::uint32_t items() const;
    void onKeyChanged();
    void onNodeChanged();

    NodeWatcher& m_watcher;
    std::uint32_t m_required = 0;
    std::uint32_t m_remaining = 0;
    std::uint32_t m_current = 0;
};
