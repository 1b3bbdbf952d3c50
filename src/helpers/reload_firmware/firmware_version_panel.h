#pragma once

// The versions a firmware reload is about, as four lines: a caption and the
// device's firmware version (in the style's warning colour), a caption and
// the version the program ships (which a page may hide).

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
    // The style's warning colour for the device's version.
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
};
