/*
 * Passes script calls through to the one stream held in m_stream and gives back its results
 * unchanged, with no checks, caching or conversion in this layer. Plain calls return their value
 * directly, while the calls ending in Async return nothing and hand a callback on to the stream.
 * Several views may share one stream, so what one of them does to the stream shows through the
 * others. registerClass ties the script names to these methods, and each method relies on the
 * pointer set in the constructor.
 */
#include "io_modules/objects/iom_stream_view.h"

#include "script/lua_class.h"

// Takes shared ownership of the stream. The pointer is not tested here or in the methods, which
// all dereference it, so the caller must pass a stream that is not null.
IoMStreamView::IoMStreamView(std::shared_ptr<IoMReadOnlyStream> stream)
    : m_stream(std::move(stream))
{
}

// Binds the script names to the methods. The strings are the interface scripts are written
// against, so renaming one breaks the scripts that use it, even though the C++ still compiles.
void IoMStreamView::registerClass(lua_State* state)
{
    // Registered in a table that is dropped at once: scripts meet the class
    // only in the values callbacks pass them.
    const char* const hidden = "__iom_stream_view";
    // Queries without arguments are bound as properties with a getter and no setter, so this class
    // offers no assignment to them. Their async twins need a callback argument and are therefore
    // bound as functions: `pos` is read, `pos_async` is called.
    Lua::Namespace::global(state).beginNamespace(hidden).beginClass<IoMStreamView>("Stream")
        .addFunction("read_bytes", &IoMStreamView::readBytes)
        .addFunction("read_bytes_async", &IoMStreamView::readBytesAsync)
        .addFunction("read_string", &IoMStreamView::readString)
        .addFunction("read_string_async", &IoMStreamView::readStringAsync)
        .addFunction("read_line_bytes", &IoMStreamView::readLineBytes)
        .addFunction("read_line_bytes_async", &IoMStreamView::readLineBytesAsync)
        .addFunction("read_line_string", &IoMStreamView::readLineString)
        .addFunction("read_line_string_async", &IoMStreamView::readLineStringAsync)
        .addFunction("read_all_bytes", &IoMStreamView::readAllBytes)
        .addFunction("read_all_bytes_async", &IoMStreamView::readAllBytesAsync)
        .addFunction("read_all_string", &IoMStreamView::readAllString)
        .addFunction("read_all_string_async", &IoMStreamView::readAllStringAsync)
        .addFunction("peek_bytes", &IoMStreamView::peekBytes)
        .addFunction("peek_bytes_async", &IoMStreamView::peekBytesAsync)
        .addFunction("peek_string", &IoMStreamView::peekString)
        .addFunction("peek_string_async", &IoMStreamView::peekStringAsync)
        .addProperty("open_mode", &IoMStreamView::openMode)
        .addFunction("open_mode_async", &IoMStreamView::openModeAsync)
        .addProperty("bytes_available", &IoMStreamView::bytesAvailable)
        .addFunction("bytes_available_async", &IoMStreamView::bytesAvailableAsync)
        .addProperty("bytes_to_write", &IoMStreamView::bytesToWrite)
        .addFunction("bytes_to_write_async", &IoMStreamView::bytesToWriteAsync)
        .addProperty("at_end", &IoMStreamView::atEnd)
        .addFunction("at_end_async", &IoMStreamView::atEndAsync)
        .addProperty("pos", &IoMStreamView::pos)
        .addFunction("pos_async", &IoMStreamView::posAsync)
        .addProperty("readable", &IoMStreamView::readable)
        .addFunction("readable_async", &IoMStreamView::readableAsync)
        .addProperty("writeable", &IoMStreamView::writeable)
        .addFunction("writeable_async", &IoMStreamView::writeableAsync)
        .addProperty("sequential", &IoMStreamView::sequential)
        .addFunction("sequential_async", &IoMStreamView::sequentialAsync)
        .addProperty("can_read_line", &IoMStreamView::canReadLine)
        .addFunction("can_read_line_async", &IoMStreamView::canReadLineAsync)
        .addProperty("error_string", &IoMStreamView::errorString)
        .addFunction("error_string_async", &IoMStreamView::errorStringAsync)
        .addProperty("is_open", &IoMStreamView::isOpen)
        .addFunction("is_open_async", &IoMStreamView::isOpenAsync)
        .addProperty("ready_read_handler", &IoMStreamView::getReadyReadHandler)
        .addProperty("bytes_written_handler", &IoMStreamView::getBytesWrittenHandler)
        .addProperty("about_to_close_handler", &IoMStreamView::getAboutToCloseHandler);
    // Lives until the function returns, so it covers both Lua calls that drop the table.
    LuaBudget::HostSection host(state);
    // Assigning nil to a global removes its entry. This has to come after the registration above,
    // which needs the table under this name while it adds the members.
    lua_pushnil(state);
    lua_setglobal(state, hidden);
}

// maxSize goes on as it is, zero and negative values included, so their meaning is decided by the
// stream. The same holds for the other calls that take a size.
Lua::Ref IoMStreamView::readBytes(std::int32_t maxSize)
{
    return m_stream->readBytes(maxSize);
}

// Differs from readBytes in the result type: text arrives as a QString, whereas bytes arrive as a
// Lua reference and are not turned into a QString here.
QString IoMStreamView::readString(std::int32_t maxSize)
{
    return m_stream->readString(maxSize);
}

Lua::Ref IoMStreamView::readLineBytes(std::int32_t maxSize)
{
    return m_stream->readLineBytes(maxSize);
}

QString IoMStreamView::readLineString(std::int32_t maxSize)
{
    return m_stream->readLineString(maxSize);
}

Lua::Ref IoMStreamView::readAllBytes()
{
    return m_stream->readAllBytes();
}

QString IoMStreamView::readAllString()
{
    return m_stream->readAllString();
}

// Like the reads, the peeks are not const, although the view itself keeps no read position:
// position and buffering belong to the stream.
Lua::Ref IoMStreamView::peekBytes(std::int32_t maxSize)
{
    return m_stream->peekBytes(maxSize);
}

QString IoMStreamView::peekString(std::int32_t maxSize)
{
    return m_stream->peekString(maxSize);
}

// The const of this and the later queries protects only the pointer. A shared_ptr does not pass
// constness on to its object, so the compiler would also accept a call here that changes the
// stream.
std::int32_t IoMStreamView::openMode() const
{
    return m_stream->openMode();
}

// The script interface carries counts and positions as 32-bit integers. No clamping is done here,
// so a larger value must already be dealt with in the stream's own method.
std::int32_t IoMStreamView::bytesAvailable() const
{
    return m_stream->bytesAvailable();
}

std::int32_t IoMStreamView::bytesToWrite() const
{
    return m_stream->bytesToWrite();
}

bool IoMStreamView::atEnd() const
{
    return m_stream->atEnd();
}

std::int32_t IoMStreamView::pos() const
{
    return m_stream->pos();
}

bool IoMStreamView::readable() const
{
    return m_stream->readable();
}

bool IoMStreamView::writeable() const
{
    return m_stream->writeable();
}

bool IoMStreamView::sequential() const
{
    return m_stream->sequential();
}

bool IoMStreamView::canReadLine() const
{
    return m_stream->canReadLine();
}

QString IoMStreamView::errorString() const
{
    return m_stream->errorString();
}

bool IoMStreamView::isOpen() const
{
    return m_stream->isOpen();
}

// Returns the handler held by the stream, not one of the view's own. A view made later for the
// same stream therefore reports the same handler.
Lua::Ref IoMStreamView::getReadyReadHandler() const
{
    return m_stream->getReadyReadHandler();
}

Lua::Ref IoMStreamView::getBytesWrittenHandler() const
{
    return m_stream->getBytesWrittenHandler();
}

Lua::Ref IoMStreamView::getAboutToCloseHandler() const
{
    return m_stream->getAboutToCloseHandler();
}

// The callback is neither called nor tested here, so a nil or a value that is no function reaches
// the stream as given. The view also keeps no record of the request and so has no means to cancel
// it. Both points hold for all the async methods below.
void IoMStreamView::readBytesAsync(std::int32_t maxSize, Lua::Ref callback)
{
    m_stream->readBytesAsync(maxSize, callback);
}

void IoMStreamView::readStringAsync(std::int32_t maxSize, Lua::Ref callback)
{
    m_stream->readStringAsync(maxSize, callback);
}

void IoMStreamView::readLineBytesAsync(std::int32_t maxSize, Lua::Ref callback)
{
    m_stream->readLineBytesAsync(maxSize, callback);
}

void IoMStreamView::readLineStringAsync(std::int32_t maxSize, Lua::Ref callback)
{
    m_stream->readLineStringAsync(maxSize, callback);
}

void IoMStreamView::readAllBytesAsync(Lua::Ref callback)
{
    m_stream->readAllBytesAsync(callback);
}

void IoMStreamView::readAllStringAsync(Lua::Ref callback)
{
    m_stream->readAllStringAsync(callback);
}

void IoMStreamView::peekBytesAsync(std::int32_t maxSize, Lua::Ref callback)
{
    m_stream->peekBytesAsync(maxSize, callback);
}

void IoMStreamView::peekStringAsync(std::int32_t maxSize, Lua::Ref callback)
{
    m_stream->peekStringAsync(maxSize, callback);
}

// The async queries take only a callback, since the matching properties have no arguments.
void IoMStreamView::openModeAsync(Lua::Ref callback)
{
    m_stream->openModeAsync(callback);
}

void IoMStreamView::bytesAvailableAsync(Lua::Ref callback)
{
    m_stream->bytesAvailableAsync(callback);
}

void IoMStreamView::bytesToWriteAsync(Lua::Ref callback)
{
    m_stream->bytesToWriteAsync(callback);
}

void IoMStreamView::atEndAsync(Lua::Ref callback)
{
    m_stream->atEndAsync(callback);
}

void IoMStreamView::posAsync(Lua::Ref callback)
{
    m_stream->posAsync(callback);
}

void IoMStreamView::readableAsync(Lua::Ref callback)
{
    m_stream->readableAsync(callback);
}

void IoMStreamView::writeableAsync(Lua::Ref callback)
{
    m_stream->writeableAsync(callback);
}

void IoMStreamView::sequentialAsync(Lua::Ref callback)
{
    m_stream->sequentialAsync(callback);
}

void IoMStreamView::canReadLineAsync(Lua::Ref callback)
{
    m_stream->canReadLineAsync(callback);
}

void IoMStreamView::errorStringAsync(Lua::Ref callback)
{
    m_stream->errorStringAsync(callback);
}

void IoMStreamView::isOpenAsync(Lua::Ref callback)
{
    m_stream->isOpenAsync(callback);
}
