#pragma once

// What the read-only face of a stream (IoMStreamView) offers the read and
// query callbacks: reading, peeking and querying, each also with a
// completion callback, and reading the handlers; no writing, seeking,
// resetting, opening, closing or setting a handler. IoMStream provides it;
// the face knows only this, so the stream that makes faces of itself is not
// included by them.

#include "script/lua_ref.h"

#include <QString>

#include <cstdint>

class IoMReadOnlyStream
{
public:
    virtual Lua::Ref readBytes(std::int32_t maxSize) = 0;
    virtual QString readString(std::int32_t maxSize) = 0;
    virtual Lua::Ref readLineBytes(std::int32_t maxSize) = 0;
    virtual QString readLineString(std::int32_t maxSize) = 0;
    virtual Lua::Ref readAllBytes() = 0;
    virtual QString readAllString() = 0;
    virtual Lua::Ref peekBytes(std::int32_t maxSize) = 0;
    virtual QString peekString(std::int32_t maxSize) = 0;

    virtual std::int32_t openMode() const = 0;
    virtual std::int32_t bytesAvailable() const = 0;
    virtual std::int32_t bytesToWrite() const = 0;
    virtual bool atEnd() const = 0;
    virtual std::int32_t pos() const = 0;
    virtual bool readable() const = 0;
    virtual bool writeable() const = 0;
    virtual bool sequential() const = 0;
    virtual bool canReadLine() const = 0;
    virtual QString errorString() const = 0;
    virtual bool isOpen() const = 0;
    virtual Lua::Ref getReadyReadHandler() const = 0;
    virtual Lua::Ref getBytesWrittenHandler() const = 0;
    virtual Lua::Ref getAboutToCloseHandler() const = 0;

    // The completion-callback forms: the callback receives a read-only face.
    virtual void readBytesAsync(std::int32_t maxSize, Lua::Ref callback) = 0;
    virtual void readStringAsync(std::int32_t maxSize, Lua::Ref callback) = 0;
    virtual void readLineBytesAsync(std::int32_t maxSize, Lua::Ref callback) = 0;
    virtual void readLineStringAsync(std::int32_t maxSize, Lua::Ref callback) = 0;
    virtual void readAllBytesAsync(Lua::Ref callback) = 0;
    virtual void readAllStringAsync(Lua::Ref callback) = 0;
    virtual void peekBytesAsync(std::int32_t maxSize, Lua::Ref callback) = 0;
    virtual void peekStringAsync(std::int32_t maxSize, Lua::Ref callback) = 0;
    virtual void openModeAsync(Lua::Ref callback) = 0;
    virtual void bytesAvailableAsync(Lua::Ref callback) = 0;
    virtual void bytesToWriteAsync(Lua::Ref callback) = 0;
    virtual void atEndAsync(Lua::Ref callback) = 0;
    virtual void posAsync(Lua::Ref callback) = 0;
    virtual void readableAsync(Lua::Ref callback) = 0;
    virtual void writeableAsync(Lua::Ref callback) = 0;
    virtual void sequentialAsync(Lua::Ref callback) = 0;
    virtual void canReadLineAsync(Lua::Ref callback) = 0;
    virtual void errorStringAsync(Lua::Ref callback) = 0;
    virtual void isOpenAsync(Lua::Ref callback) = 0;

protected:
    IoMReadOnlyStream() = default;
    ~IoMReadOnlyStream() = default;
    IoMReadOnlyStream(const IoMReadOnlyStream&) = delete;
    IoMReadOnlyStream& operator=(const IoMReadOnlyStream&) = delete;
};
