#pragma once

// The versions a firmware reload is about, as four lines: a caption and the
// device's firmware version, a caption and the version the program ships
// (which a page may hide). The device's version is in the style's warning
// colour only while it is marked wrong: a version that is the correct one is
// never drawn as a fault beside the words that say it is correct.

#include <QString>
#include <QWidget>

#include <array>

class QLabel;

class FirmwareVersionPanel : public QWidget
{
    Q_OBJECT

public:
    explicit FirmwareVersionPanel(QWidget* parent = nullptr);

    void setDevice(const QString& caption, const QString& version);
    void setProgram(const QString& caption, const QString& version);
    void setProgramVersionVisible(bool visible);
    // Whether the device's version is the wrong one (the default).
    void setDeviceVersionWrong(bool wrong);
    bool isDeviceVersionWrong() const { return m_deviceVersionWrong; }
    // The style's warning colour for a wrong device version, the normal text
    // colour otherwise.
    void updateColours();

    QLabel* deviceCaption() const { return m_labels[0]; }
    QLabel* deviceVersion() const { return m_labels[1]; }
    QLabel* programCaption() const { return m_labels[2]; }
    QLabel* programVersion() const { return m_labels[3]; }

    // The text of a version as the node record holds it.
    static QString versionText(const std::array<std::uint8_t, 4>& bytes);
    static QString programVersionText();

private:
    std::array<QLabel*, 4> m_labels{};
    bool m_deviceVersionWrong = true;
};
