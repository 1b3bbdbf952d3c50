#pragma once

// One byte-stream interface for IO-module scripts over any QIODevice:
// reading and peeking as byte tables or strings, writing, positioning,
// opening and closing, queries, and handlers for the device's signals. Every
// operation also has a form ending in "_async" that runs at once and then
// calls its callback with the stream and the result. The stream does not own
// its device; the derived class that does (a serial port, a socket, a reply)
// hands it over with setDevice. Reads never ask the device for more than it
// holds, so a script's size argument cannot make the host allocate.

#include "io_modules/objects/iom_read_only_stream.h"
#include "script/lua_ref.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

class QIODevice;
struct lua_State;

namespace Lua {
class Namespace;
}

class IoMStream : public QObject, public IoMReadOnlyStream, public std::enable_shared_from_this<IoMStream>
{
    Q_OBJECT

public:
    explicit IoMStream(lua_State* state);
    ~IoMStream() override;

    // Registers the class `Stream` with its constants and members.
    static void registerClass(const Lua::Namespace& apiNamespace);

    void setDevice(QIODevice* device);
    QIODevice* getDevice() const { return m_device; }

    Lua::Ref getReadyReadHandler() const override { return m_readyReadHandler; }
    void setReadyReadHandler(Lua::Ref handler) { m_readyReadHandler = std::move(handler); }
    Lua::Ref getBytesWrittenHandler() const override { return m_bytesWrittenHandler; }
    void setBytesWrittenHandler(Lua::Ref handler) { m_bytesWrittenHandler = std::move(handler); }
    Lua::Ref getAboutToCloseHandler() const override { return m_aboutToCloseHandler; }
    void setAboutToCloseHandler(Lua::Ref handler) { m_aboutToCloseHandler = std::move(handler); }

    // The script operations.
    Lua::Ref readBytes(std::int32_t maxSize) override;
    QString readString(std::int32_t maxSize) override;
    Lua::Ref readLineBytes(std::int32_t maxSize) override;
    QString readLineString(std::int32_t maxSize) override;
    Lua::Ref readAllBytes() override;
    QString readAllString() override;
    Lua::Ref peekBytes(std::int32_t maxSize) override;
    QString peekString(std::int32_t maxSize) override;
    std::int32_t writeString(const std::string& text);
    std::int32_t writeBytes(const Lua::Ref& bytes);
    bool seek(std::int32_t pos);
    bool reset();
    bool open(std::int32_t mode);
    void close();

    std::int32_t openMode() const override;
    std::int32_t bytesAvailable() const override;
    std::int32_t bytesToWrite() const override;
    bool atEnd() const override;
    std::int32_t pos() const override;
    bool readable() const override;
    bool writeable() const override;
    bool sequential() const override;
    bool canReadLine() const override;
    QString errorString() const override;
    bool isOpen() const override;

    // The completion-callback forms.
    void readBytesAsync(std::int32_t maxSize, Lua::Ref callback) override;
    void readStringAsync(std::int32_t maxSize, Lua::Ref callback) override;
    void readLineBytesAsync(std::int32_t maxSize, Lua::Ref callback) override;
    void readLineStringAsync(std::int32_t maxSize, Lua::Ref callback) override;
    void readAllBytesAsync(Lua::Ref callback) override;
    void readAllStringAsync(Lua::Ref callback) override;
    void peekBytesAsync(std::int32_t maxSize, Lua::Ref callback) override;
    void peekStringAsync(std::int32_t maxSize, Lua::Ref callback) override;
    void writeStringAsync(const std::string& text, Lua::Ref callback);
    void writeBytesAsync(Lua::Ref bytes, Lua::Ref callback);
    void seekAsync(std::int32_t pos, Lua::Ref callback);
    void resetAsync(Lua::Ref callback);
    void openAsync(std::int32_t mode, Lua::Ref callback);
    void openModeAsync(Lua::Ref callback) override;
    void bytesAvailableAsync(Lua::Ref callback) override;
    void bytesToWriteAsync(Lua::Ref callback) override;
    void atEndAsync(Lua::Ref callback) override;
    void posAsync(Lua::Ref callback) override;
    void readableAsync(Lua::Ref callback) override;
    void writeableAsync(Lua::Ref callback) override;
    void sequentialAsync(Lua::Ref callback) override;
    void canReadLineAsync(Lua::Ref callback) override;
    void errorStringAsync(Lua::Ref callback) override;
    void isOpenAsync(Lua::Ref callback) override;

protected:
    // Called with the new device before it is connected, and with the old
    // one before it is disconnected.
    virtual void attachDevice(QIODevice* device);
    virtual void detachDevice(QIODevice* device);

    virtual void onReadyRead();
    virtual void onBytesWritten(qint64 bytes);
    virtual void onAboutToClose();

    lua_State* luaState() const { return m_state; }

private:
    enum class ReadKind { Read, Line, All, Peek };
    // The bytes of one read, the size bounded by what the device holds.
    QByteArray readRaw(ReadKind kind, std::int32_t maxSize);
    // Calls back with the read-only face of the stream, or the stream itself.
    template <class R>
    void completeReadOnly(const char* name, const Lua::Ref& callback, const R& result);
    template <class R>
    void complete(const char* name, const Lua::Ref& callback, const R& result);

    Lua::Ref m_readyReadHandler;
    Lua::Ref m_bytesWrittenHandler;
    Lua::Ref m_aboutToCloseHandler;
    QIODevice* m_device = nullptr;
    lua_State* m_state;
};
