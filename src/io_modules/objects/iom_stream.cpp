/*
 * Turns script calls into calls on the current QIODevice and device signals into script handler
 * calls. Reads of all kinds go through readRaw, which applies the size rules, and their callers
 * only convert the bytes to a table or a string. Without a device, operations return a neutral
 * result instead of failing. The "_async" forms call their plain counterpart first and hand its
 * result to completeReadOnly or complete. Handlers and callbacks both run through
 * IoMLuaUtils::callHandler, and the stream must be owned by a shared_ptr for either to work.
 */
#include "io_modules/objects/iom_stream.h"

#include "io_modules/objects/iom_lua_utils.h"
#include "io_modules/objects/iom_stream_view.h"
#include "script/lua_class.h"

#include <QIODevice>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Limits a 64-bit device count to what a script integer of 32 bits holds: 3000000000 becomes
// 2147483647 instead of wrapping to a negative number. A device's -1 for an error passes through
// unchanged.
std::int32_t toScriptCount(qint64 value)
{
    return static_cast<std::int32_t>(std::clamp<qint64>(value, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The state passed in may belong to a coroutine, which Lua can collect while the stream lives on,
// so the result of mainThread is kept instead.
IoMStream::IoMStream(lua_State* state)
    : m_state(IoMLuaUtils::mainThread(state))
{
}

IoMStream::~IoMStream()
{
    // The device belongs to the derived class, which has released it.
    m_aboutToCloseHandler = Lua::Ref();
    m_bytesWrittenHandler = Lua::Ref();
    m_readyReadHandler = Lua::Ref();
}

// Replaces the device; null only removes the old one. The pointer is not owned, so the old device
// must still exist here, and its owner has to call this with null before deleting it. Passing the
// current device again detaches and reattaches it without doubling the connections.
void IoMStream::setDevice(QIODevice* device)
{
    if (m_device) {
        detachDevice(m_device);
        // The null slot removes every connection of this signal from the device to this stream,
        // including those a derived class made itself.
        disconnect(m_device, &QIODevice::readyRead, this, nullptr);
        disconnect(m_device, &QIODevice::bytesWritten, this, nullptr);
        disconnect(m_device, &QIODevice::aboutToClose, this, nullptr);
        m_device = nullptr;
    }
    // Runs while m_device is still null, so an override has to use its argument, not getDevice. It
    // is called for a null device too, while detachDevice only gets a real one.
    attachDevice(device);
    if (device) {
        connect(device, &QIODevice::readyRead, this, &IoMStream::onReadyRead);
        connect(device, &QIODevice::bytesWritten, this, &IoMStream::onBytesWritten);
        connect(device, &QIODevice::aboutToClose, this, &IoMStream::onAboutToClose);
    }
    m_device = device;
}

void IoMStream::attachDevice(QIODevice*) {}

void IoMStream::detachDevice(QIODevice*) {}

// Each handler call holds the stream, so a handler may drop the script's
// last reference to it: the stream then goes after the handler returns.
void IoMStream::onReadyRead()
{
    const std::shared_ptr<IoMStream> self = weak_from_this().lock();
    // The lock yields null when no shared_ptr owns the stream any more, where shared_from_this
    // would throw out of the slot.
    if (!self)
        return;
    // The handler is passed as a copy, so a script that assigns a new handler from inside this one
    // does not release the function being run. The other two slots do the same.
    IoMLuaUtils::callHandler(Lua::Ref(m_readyReadHandler), QStringLiteral("Stream ready read handler"), self);
}

void IoMStream::onBytesWritten(qint64 bytes)
{
    const std::shared_ptr<IoMStream> self = weak_from_this().lock();
    if (!self)
        return;
    IoMLuaUtils::callHandler(Lua::Ref(m_bytesWrittenHandler), QStringLiteral("Stream bytes written handler"), self,
                             toScriptCount(bytes));
}

void IoMStream::onAboutToClose()
{
    // A device closed while the stream is being destroyed calls nothing.
    const std::shared_ptr<IoMStream> self = weak_from_this().lock();
    if (!self)
        return;
    IoMLuaUtils::callHandler(Lua::Ref(m_aboutToCloseHandler), QStringLiteral("Stream about to close handler"), self);
}

// The single path for reads. The order of the checks matters: All ignores maxSize and so returns
// before it is tested, and the size tests come before the device is asked what it holds.
QByteArray IoMStream::readRaw(ReadKind kind, std::int32_t maxSize)
{
    if (!m_device)
        return {};
    if (kind == ReadKind::All)
        return m_device->readAll();
    // A size of 0 reads nothing for Read and Peek but is a valid request for Line. Negative sizes
    // give an empty result for all three.
    if (maxSize < 0 || (maxSize == 0 && kind != ReadKind::Line))
        return {};
    const qint64 held = m_device->bytesAvailable();
    if (held <= 0)
        return {};
    switch (kind) {
    case ReadKind::Read:
        // A request for 1000000 bytes with 12 held becomes read(12), so the result array is never
        // sized from the script's number alone.
        return m_device->read(std::min<qint64>(maxSize, held));
    case ReadKind::Peek:
        return m_device->peek(std::min<qint64>(maxSize, held));
    case ReadKind::Line:
        // 0 asks for the whole line, which the device bounds itself.
        return m_device->readLine(maxSize == 0 ? 0 : std::min<qint64>(maxSize, held + 1));
    // Already answered above; listed so that the switch names each ReadKind.
    case ReadKind::All:
        break;
    }
    return {};
}

Lua::Ref IoMStream::readBytes(std::int32_t maxSize)
{
    return IoMLuaUtils::makeByteTable(m_state, readRaw(ReadKind::Read, maxSize), false);
}

// maxSize counts bytes, not characters. The letter "é" takes two bytes in UTF-8, so a size of 1
// takes half of it, and fromUtf8 puts a replacement character in its place.
QString IoMStream::readString(std::int32_t maxSize)
{
    return QString::fromUtf8(readRaw(ReadKind::Read, maxSize));
}

Lua::Ref IoMStream::readLineBytes(std::int32_t maxSize)
{
    return IoMLuaUtils::makeByteTable(m_state, readRaw(ReadKind::Line, maxSize), false);
}

QString IoMStream::readLineString(std::int32_t maxSize)
{
    return QString::fromUtf8(readRaw(ReadKind::Line, maxSize));
}

// The 0 is only a filler, since readRaw does not look at the size for ReadKind::All.
Lua::Ref IoMStream::readAllBytes()
{
    return IoMLuaUtils::makeByteTable(m_state, readRaw(ReadKind::All, 0), false);
}

QString IoMStream::readAllString()
{
    return QString::fromUtf8(readRaw(ReadKind::All, 0));
}

// Peeking leaves the bytes in the device, so a following read returns them again.
Lua::Ref IoMStream::peekBytes(std::int32_t maxSize)
{
    return IoMLuaUtils::makeByteTable(m_state, readRaw(ReadKind::Peek, maxSize), true);
}

QString IoMStream::peekString(std::int32_t maxSize)
{
    return QString::fromUtf8(readRaw(ReadKind::Peek, maxSize));
}

// Returns the count the device accepted, -1 when its write fails, and 0 when there is no device.
std::int32_t IoMStream::writeString(const std::string& text)
{
    if (!m_device)
        return 0;
    // Written as a zero-terminated text: a zero character ends it.
    const std::size_t end = text.find('\0');
    // For the five characters a, b, zero, c, d the search stops at index 2 and two bytes are
    // written.
    const QByteArray bytes(text.data(), static_cast<qsizetype>(end == std::string::npos ? text.size() : end));
    return toScriptCount(m_device->write(bytes));
}

// Collects the table's entries from index 1 up to the first one that is not a number, then writes
// them in one call. {72, 105, "x", 33} sends two bytes. A numeric string also ends the list,
// because the type is tested before any conversion.
std::int32_t IoMStream::writeBytes(const Lua::Ref& table)
{
    if (!m_device || !table.isTable())
        return 0;
    QByteArray bytes;
    lua_State* state = table.state();
    {
        // The inner block ends this object's lifetime before the device write, which can set off
        // signals and with them script handlers.
        LuaBudget::HostSection host(state);
        table.push(state);
        for (lua_Integer n = 1;; ++n) {
            // The raw access bypasses metamethods, so no script code runs during the walk. The
            // table stays on top of the stack between rounds, which is why index -1 finds it each
            // time.
            lua_rawgeti(state, -1, n);
            if (lua_type(state, -1) != LUA_TNUMBER) {
                lua_pop(state, 1);
                break;
            }
            int isInteger = 0;
            // A float with an integral value converts, so 2.0 gives 2, while 2.5 clears isInteger.
            const lua_Integer value = lua_tointegerx(state, -1, &isInteger);
            lua_pop(state, 1);
            if (!isInteger) {
                // The value is off the stack already; this removes the table, so the stack is
                // balanced when the exception leaves. Nothing has been written at this point.
                lua_pop(state, 1);
                throw std::runtime_error("number has no integer representation");
            }
            // Only the low eight bits are kept: 300 becomes 44 and -1 becomes 255.
            bytes.append(static_cast<char>(value & 0xFF));
        }
        lua_pop(state, 1);
    }
    return toScriptCount(m_device->write(bytes));
}

bool IoMStream::seek(std::int32_t pos)
{
    return m_device && m_device->seek(pos);
}

bool IoMStream::reset()
{
    return m_device && m_device->reset();
}

bool IoMStream::open(std::int32_t mode)
{
    // The script's number is used as Qt's flag bits unchanged, so modes combine by addition:
    // WRITE_ONLY_MODE with TRUNCATE_MODE is 2 + 8 = 10.
    return m_device && m_device->open(QIODevice::OpenMode(mode));
}

void IoMStream::close()
{
    // An open device emits aboutToClose from within this call, so the script's handler runs before
    // close returns. m_device stays set, and the stream can be opened again.
    if (m_device)
        m_device->close();
}

std::int32_t IoMStream::openMode() const
{
    // The 0 for a missing device equals NOT_OPEN_MODE, so such a stream looks closed to a script.
    return m_device ? static_cast<std::int32_t>(m_device->openMode().toInt()) : 0;
}

std::int32_t IoMStream::bytesAvailable() const
{
    return m_device ? toScriptCount(m_device->bytesAvailable()) : 0;
}

std::int32_t IoMStream::bytesToWrite() const
{
    return m_device ? toScriptCount(m_device->bytesToWrite()) : 0;
}

bool IoMStream::atEnd() const
{
    // Unlike the other yes-or-no queries this one is true without a device, so a script loop that
    // reads until the end stops.
    return !m_device || m_device->atEnd();
}

std::int32_t IoMStream::pos() const
{
    return m_device ? toScriptCount(m_device->pos()) : 0;
}

bool IoMStream::readable() const
{
    return m_device && m_device->isReadable();
}

bool IoMStream::writeable() const
{
    // Tests the write bit alone: READ_WRITE_MODE gives 3 & 2 = 2 and counts as writeable,
    // READ_ONLY_MODE gives 1 & 2 = 0 and does not.
    return m_device && (m_device->openMode() & QIODevice::WriteOnly);
}

bool IoMStream::sequential() const
{
    return m_device && m_device->isSequential();
}

bool IoMStream::canReadLine() const
{
    return m_device && m_device->canReadLine();
}

QString IoMStream::errorString() const
{
    return m_device ? m_device->errorString() : QString();
}

bool IoMStream::isOpen() const
{
    return m_device && m_device->isOpen();
}

// The result arrives as an argument, so the operation is finished before the callback is checked.
// read_bytes_async(4, nil) still takes up to four bytes from the device.
template <class R>
void IoMStream::completeReadOnly(const char* name, const Lua::Ref& callback, const R& result)
{
    // A callback that is no function is reported without building the view.
    const auto view = callback.isFunction() ? std::make_shared<IoMStreamView>(shared_from_this()) : nullptr;
    IoMLuaUtils::callHandler(callback, QString::fromLatin1(name), view, result);
}

template <class R>
void IoMStream::complete(const char* name, const Lua::Ref& callback, const R& result)
{
    // Holds the stream until the callback has returned, even if the callback drops the script's
    // last reference. It throws when no shared_ptr owns the stream.
    const std::shared_ptr<IoMStream> self = shared_from_this();
    IoMLuaUtils::callHandler(callback, QString::fromLatin1(name), self, result);
}

void IoMStream::readBytesAsync(std::int32_t maxSize, Lua::Ref callback)
{
    completeReadOnly("read_bytes_async callback", callback, readBytes(maxSize));
}
void IoMStream::readStringAsync(std::int32_t maxSize, Lua::Ref callback)
{
    completeReadOnly("read_string_async callback", callback, readString(maxSize));
}
void IoMStream::readLineBytesAsync(std::int32_t maxSize, Lua::Ref callback)
{
    completeReadOnly("read_line_bytes_async callback", callback, readLineBytes(maxSize));
}
void IoMStream::readLineStringAsync(std::int32_t maxSize, Lua::Ref callback)
{
    completeReadOnly("read_line_string_async callback", callback, readLineString(maxSize));
}
void IoMStream::readAllBytesAsync(Lua::Ref callback)
{
    completeReadOnly("read_all_bytes_async callback", callback, readAllBytes());
}
void IoMStream::readAllStringAsync(Lua::Ref callback)
{
    completeReadOnly("read_all_string_async callback", callback, readAllString());
}
void IoMStream::peekBytesAsync(std::int32_t maxSize, Lua::Ref callback)
{
    completeReadOnly("peek_bytes_async callback", callback, peekBytes(maxSize));
}
void IoMStream::peekStringAsync(std::int32_t maxSize, Lua::Ref callback)
{
    completeReadOnly("peek_string_async callback", callback, peekString(maxSize));
}
// The forms that change the device rather than read from it or query it use complete, so their
// callback receives the full stream and can go on writing or seeking.
void IoMStream::writeStringAsync(const std::string& text, Lua::Ref callback)
{
    complete("write_string_async callback", callback, writeString(text));
}
void IoMStream::writeBytesAsync(Lua::Ref bytes, Lua::Ref callback)
{
    complete("write_bytes_async callback", callback, writeBytes(bytes));
}
void IoMStream::seekAsync(std::int32_t pos, Lua::Ref callback)
{
    complete("seek_async callback", callback, seek(pos));
}
void IoMStream::resetAsync(Lua::Ref callback)
{
    complete("reset_async callback", callback, reset());
}
// A failed open has no separate error path: the callback gets false and can ask the stream for
// error_string.
void IoMStream::openAsync(std::int32_t mode, Lua::Ref callback)
{
    complete("open_async callback", callback, open(mode));
}
// From here on the forms wrap plain queries, and their callbacks get the read-only view.
void IoMStream::openModeAsync(Lua::Ref callback)
{
    completeReadOnly("open_mode_async callback", callback, openMode());
}
void IoMStream::bytesAvailableAsync(Lua::Ref callback)
{
    completeReadOnly("bytes_available_async callback", callback, bytesAvailable());
}
void IoMStream::bytesToWriteAsync(Lua::Ref callback)
{
    completeReadOnly("bytes_to_write_async callback", callback, bytesToWrite());
}
void IoMStream::atEndAsync(Lua::Ref callback)
{
    completeReadOnly("at_end_async callback", callback, atEnd());
}
void IoMStream::posAsync(Lua::Ref callback)
{
    completeReadOnly("pos_async callback", callback, pos());
}
void IoMStream::readableAsync(Lua::Ref callback)
{
    completeReadOnly("readable_async callback", callback, readable());
}
void IoMStream::writeableAsync(Lua::Ref callback)
{
    completeReadOnly("writeable_async callback", callback, writeable());
}
void IoMStream::sequentialAsync(Lua::Ref callback)
{
    completeReadOnly("sequential_async callback", callback, sequential());
}
void IoMStream::canReadLineAsync(Lua::Ref callback)
{
    completeReadOnly("can_read_line_async callback", callback, canReadLine());
}
void IoMStream::errorStringAsync(Lua::Ref callback)
{
    completeReadOnly("error_string_async callback", callback, errorString());
}
void IoMStream::isOpenAsync(Lua::Ref callback)
{
    completeReadOnly("is_open_async callback", callback, isOpen());
}

void IoMStream::registerClass(const Lua::Namespace& apiNamespace)
{
    // Registered on the state, not inside the API namespace, so that the views completeReadOnly
    // passes to callbacks have a class.
    IoMStreamView::registerClass(apiNamespace.state());
    // No "new" function is registered, unlike for Stopwatch. The mode constants have to keep the
    // values of Qt's open mode flags, since open and openMode do not translate them. The three
    // handlers are the only properties with a setter; the queries are read-only.
    apiNamespace.beginClass<IoMStream>("Stream")
        .addStaticConstant("NOT_OPEN_MODE", 0)
        .addStaticConstant("READ_ONLY_MODE", 1)
        .addStaticConstant("WRITE_ONLY_MODE", 2)
        .addStaticConstant("READ_WRITE_MODE", 3)
        .addStaticConstant("APPEND_MODE", 4)
        .addStaticConstant("TRUNCATE_MODE", 8)
        .addProperty("ready_read_handler", &IoMStream::getReadyReadHandler, &IoMStream::setReadyReadHandler)
        .addProperty("bytes_written_handler", &IoMStream::getBytesWrittenHandler, &IoMStream::setBytesWrittenHandler)
        .addProperty("about_to_close_handler", &IoMStream::getAboutToCloseHandler, &IoMStream::setAboutToCloseHandler)
        .addFunction("read_bytes", &IoMStream::readBytes)
        .addFunction("read_string", &IoMStream::readString)
        .addFunction("read_line_bytes", &IoMStream::readLineBytes)
        .addFunction("read_line_string", &IoMStream::readLineString)
        .addFunction("read_all_bytes", &IoMStream::readAllBytes)
        .addFunction("read_all_string", &IoMStream::readAllString)
        .addFunction("peek_bytes", &IoMStream::peekBytes)
        .addFunction("peek_string", &IoMStream::peekString)
        .addFunction("write_string", &IoMStream::writeString)
        .addFunction("write_bytes", &IoMStream::writeBytes)
        .addFunction("seek", &IoMStream::seek)
        .addFunction("reset", &IoMStream::reset)
        .addFunction("open", &IoMStream::open)
        .addFunction("close", &IoMStream::close)
        .addProperty("open_mode", &IoMStream::openMode)
        .addProperty("bytes_available", &IoMStream::bytesAvailable)
        .addProperty("bytes_to_write", &IoMStream::bytesToWrite)
        .addProperty("at_end", &IoMStream::atEnd)
        .addProperty("pos", &IoMStream::pos)
        .addProperty("readable", &IoMStream::readable)
        .addProperty("writeable", &IoMStream::writeable)
        .addProperty("sequential", &IoMStream::sequential)
        .addProperty("can_read_line", &IoMStream::canReadLine)
        .addProperty("error_string", &IoMStream::errorString)
        .addProperty("is_open", &IoMStream::isOpen)
        .addFunction("read_bytes_async", &IoMStream::readBytesAsync)
        .addFunction("read_string_async", &IoMStream::readStringAsync)
        .addFunction("read_line_bytes_async", &IoMStream::readLineBytesAsync)
        .addFunction("read_line_string_async", &IoMStream::readLineStringAsync)
        .addFunction("read_all_bytes_async", &IoMStream::readAllBytesAsync)
        .addFunction("read_all_string_async", &IoMStream::readAllStringAsync)
        .addFunction("peek_bytes_async", &IoMStream::peekBytesAsync)
        .addFunction("peek_string_async", &IoMStream::peekStringAsync)
        .addFunction("write_string_async", &IoMStream::writeStringAsync)
        .addFunction("write_bytes_async", &IoMStream::writeBytesAsync)
        .addFunction("seek_async", &IoMStream::seekAsync)
        .addFunction("reset_async", &IoMStream::resetAsync)
        .addFunction("open_async", &IoMStream::openAsync)
        .addFunction("open_mode_async", &IoMStream::openModeAsync)
        .addFunction("bytes_available_async", &IoMStream::bytesAvailableAsync)
        .addFunction("bytes_to_write_async", &IoMStream::bytesToWriteAsync)
        .addFunction("at_end_async", &IoMStream::atEndAsync)
        .addFunction("pos_async", &IoMStream::posAsync)
        .addFunction("readable_async", &IoMStream::readableAsync)
        .addFunction("writeable_async", &IoMStream::writeableAsync)
        .addFunction("sequential_async", &IoMStream::sequentialAsync)
        .addFunction("can_read_line_async", &IoMStream::canReadLineAsync)
        .addFunction("error_string_async", &IoMStream::errorStringAsync)
        .addFunction("is_open_async", &IoMStream::isOpenAsync);
}
