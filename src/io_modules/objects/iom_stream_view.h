#pragma once

// The read-only face of a stream that read and query callbacks receive: the
// script sees a `Stream` on which it can read, peek and query (and read the
// handlers), but not write, seek, reset, open, close or set a handler. It
// holds the stream for as long as the script keeps it.

#include "io_modules/objects/iom_read_only_stream.h"
#include "script/lua_ref.h"

#include <QString>

#include <cstdint>
#include <memory>

struct lua_State;

class IoMStreamView
{
public:
    explicit IoMStreamView(std::shared_ptr<IoMReadOnlyStream> stream);

    // Registers the class under the name `Stream`, reachable only through
    // the values that callbacks receive.
    static void registerClass(lua_State* state);

    Lua::Ref readBytes(std::int32_t maxSize);
    QString readString(std::int32_t maxSize);
    Lua::Ref readLineBytes(std::int32_t maxSize);
    QString readLineString(std::int32_t maxSize);
    Lua::Ref readAllBytes();
    QString readAllString();
    Lua::Ref peekBytes(std::int32_t maxSize);
    QString peekString(std::int32_t maxSize);

    std::int32_t openMode() const;
    std::int32_t bytesAvailable() const;
    std::int32_t bytesToWrite() const;
    bool atEnd() const;
    std::int32_t pos() const;
    bool readable() const;
    bool writeable() const;
    bool sequential() const;
    bool canReadLine() const;
    QString errorString() const;
    bool isOpen() const;
    Lua::Ref getReadyReadHandler() const;
    Lua::Ref getBytesWrittenHandler() const;
    Lua::Ref getAboutToCloseHandler() const;

    void readBytesAsync(std::int32_t maxSize, Lua::Ref callback);
    void readStringAsync(std::int32_t maxSize, Lua::Ref callback);
    void readLineBytesAsync(std::int32_t maxSize, Lua::Ref callback);
    void readLineStringAsync(std::int32_t maxSize, Lua::Ref callback);
    void readAllBytesAsync(Lua::Ref callback);
    void readAllStringAsync(Lua::Ref callback);
    void peekBytesAsync(std::int32_t maxSize, Lua::Ref callback);
    void peekStringAsync(std::int32_t maxSize, Lua::Ref callback);
    void openModeAsync(Lua::Ref callback);
    void bytesAvailableAsync(Lua::Ref callback);
    void bytesToWriteAsync(Lua::Ref callback);
    void atEndAsync(Lua::Ref callback);
    void posAsync(Lua::Ref callback);
    void readableAsync(Lua::Ref callback);
    void writeableAsync(Lua::Ref callback);
    void sequentialAsync(Lua::Ref callback);
    void canReadLineAsync(Lua::Ref callback);
    void errorStringAsync(Lua::Ref callback);
    void isOpenAsync(Lua::Ref callback);

private:
    std::shared_ptr<IoMReadOnlyStream> m_stream;
};
