/*
 * Checks that package files are read whole up to a byte limit and refused beyond it, without
 * waiting on special files or reserving the limit's worth of memory. Most tests call
 * IoM::readBounded on a path in a temporary folder and look at three things: the result code, the
 * bytes and the capacity of the byte array. Others go through loadLuaFile or a whole
 * IoMPackageFolder to see the same limits arrive as error messages. FIFOs and a /proc file stand
 * for inputs whose reported size says nothing about their content.
 */
#include "io_modules/packages/iom_lua_file.h"
#include "io_modules/packages/iom_package_files.h"
#include "io_modules/packages/iom_package_folder.h"
#include "package_writer.h"
#include "support/temp_dir.h"

#include <QFile>

#include <lua5.3/lauxlib.h>
#include <lua5.3/lua.h>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedReadTestFile {

using IoM::ReadResult;

// A read that waited for a FIFO's writer would never return; the run ends
// with a message instead of hanging until the test's time-out.
class Watchdog
{
public:
    // The handler is installed before the alarm is armed, since the default action of SIGALRM
    // would end the process without the message.
    Watchdog()
    {
        std::signal(SIGALRM, &expired);
        ::alarm(60);
    }
    ~Watchdog()
    {
        ::alarm(0);
        // The alarm is already cancelled here; restoring the default action first would leave a
        // moment in which a late alarm kills the run.
        std::signal(SIGALRM, SIG_DFL);
    }
    // A copy's destructor would cancel the one process-wide alarm while the original still relied
    // on it.
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    // Runs as a signal handler, so it keeps to write and _exit, which are async-signal-safe; stdio
    // or gtest calls could deadlock here.
    static void expired(int)
    {
        const char message[] = "a bounded read waited for a FIFO's writer\n";
        // One is subtracted to leave out the terminating zero. The result is stored because some C
        // libraries warn when the result of write is ignored.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
        ::_exit(1);
    }
};

class BoundedRead : public ::testing::Test
{
protected:
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = dir.file(name);
        IoMTest::writeFile(path, bytes);
        return path;
    }

    QString fifo(const QString& name) const
    {
        const QString path = dir.file(name);
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    TestSupport::TempDir dir;
};

TEST_F(BoundedRead, FilesUpToTheBoundAreReadWholeAndLargerOnesRefused)
{
    // The sizes below are derived from the real limit, so the cases follow it if it changes.
    constexpr qint64 bound = IoM::maxJsonFileBytes;
    struct Case
    {
        const char* name;
        qint64 size;
        ReadResult result;
    };
    const Case cases[] = {
        {"empty", 0, ReadResult::Ok},
        {"one byte", 1, ReadResult::Ok},
        {"small", 1000, ReadResult::Ok},
        {"one below the bound", bound - 1, ReadResult::Ok},
        {"exactly the bound", bound, ReadResult::Ok},
        {"one past the bound", bound + 1, ReadResult::TooLarge},
        {"far past the bound", 3 * bound, ReadResult::TooLarge},
    };
    for (const Case& c : cases) {
        QByteArray content(c.size, 'j');
        // Different first and last characters make a shifted or cut read compare unequal. The size
        // test keeps the empty case from indexing out of range.
        if (c.size > 1) {
            content[0] = '{';
            content[c.size - 1] = '}';
        }
        const QString path = write(QStringLiteral("f.json"), content);
        // Starting with old content shows that a read replaces the array, and that a refusal
        // empties it rather than leaving stale bytes.
        QByteArray bytes("left over");
        EXPECT_EQ(IoM::readBounded(path, bound, bytes), c.result) << c.name;
        if (c.result == ReadResult::Ok)
            EXPECT_EQ(bytes, content) << c.name;
        else
            EXPECT_TRUE(bytes.isEmpty()) << c.name;
        // Never more than the file, and never the bound for a small file.
        EXPECT_LE(bytes.capacity(), bytes.size() + 64) << c.name;
    }
}

TEST_F(BoundedRead, ASmallFileHoldsItsSizeNotTheBound)
{
    const QByteArray content(100, 'x');
    const QString path = write(QStringLiteral("icon.png"), content);
    QByteArray bytes;
    ASSERT_EQ(IoM::readBounded(path, IoM::maxIconBytes, bytes), ReadResult::Ok);
    EXPECT_EQ(bytes, content);
    EXPECT_LT(bytes.capacity(), 1024);

    // The script read keeps what it read as the script's bytes.
    const QString script = write(QStringLiteral("main.lua"), "return 1\n");
    lua_State* state = luaL_newstate();
    QString error;
    const bool loaded = IoM::loadLuaFile(script, false, state, bytes, error, QStringLiteral("main.lua"));
    // The state is closed before the assertion, so a failed load does not leak it.
    lua_close(state);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(bytes, QByteArray("return 1\n"));
    EXPECT_LT(bytes.capacity(), 1024);
}

TEST_F(BoundedRead, MissingFilesAndFoldersAreUnreadable)
{
    QByteArray bytes("left over");
    EXPECT_EQ(IoM::readBounded(dir.file(QStringLiteral("absent")), 100, bytes), ReadResult::Unreadable);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(IoM::readBounded(dir.path(), 100, bytes), ReadResult::Unreadable);
    EXPECT_EQ(IoM::readBounded(QString(), 100, bytes), ReadResult::Unreadable);
    // A name cut short at a zero character would name another file.
    write(QStringLiteral("a"), "abc");
    EXPECT_EQ(IoM::readBounded(dir.file(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"), 100, bytes),
              ReadResult::Unreadable);
}

TEST_F(BoundedRead, AFifoIsRefusedWithoutWaitingOrReading)
{
    const Watchdog watchdog;
    const QString path = fifo(QStringLiteral("pipe.json"));
    QByteArray bytes;
    // No writer: an ordinary open would wait for one.
    EXPECT_EQ(IoM::readBounded(path, IoM::maxJsonFileBytes, bytes), ReadResult::Unreadable);

    // A writer with more than the bound waiting in the pipe: none of it is taken.
    const int pipe = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
    // Opening a FIFO with O_RDWR makes this descriptor both reader and writer on Linux, so the
    // open succeeds without a peer.
    ASSERT_GE(pipe, 0);
    // Twice the bound of 4096 used below, yet small enough for a default Linux pipe to take in one
    // non-blocking write.
    const QByteArray waiting(8192, 'x');
    ASSERT_EQ(::write(pipe, waiting.constData(), static_cast<size_t>(waiting.size())), waiting.size());
    EXPECT_EQ(IoM::readBounded(path, 4096, bytes), ReadResult::Unreadable);
    EXPECT_TRUE(bytes.isEmpty());
    int pending = 0;
    // FIONREAD gives the number of unread bytes. Still finding 8192 proves the refused read took
    // none of them.
    ASSERT_EQ(::ioctl(pipe, FIONREAD, &pending), 0);
    EXPECT_EQ(pending, waiting.size());
    ::close(pipe);

    // Scripts: a FIFO is no script file, and the check does not wait either.
    const QString script = fifo(QStringLiteral("main.lua"));
    lua_State* state = luaL_newstate();
    QString error;
    EXPECT_FALSE(IoM::loadLuaFile(script, false, state, bytes, error, QStringLiteral("main.lua")));
    lua_close(state);
    EXPECT_EQ(error, QStringLiteral("File could not be found"));
}

// A file of the kernel's reports its size as 0 yet holds text: to the read it
// is a file that grew after its size was taken, deterministically.
TEST_F(BoundedRead, AFileHoldingMoreThanItsSizeSaidIsReadOnlyUpToTheBound)
{
    const QString path = QStringLiteral("/proc/self/status");
    QFile probe(path);
    // Skips where the file is absent or reports a real size, since the case under test would not
    // arise there.
    if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0)
        GTEST_SKIP() << "no process status file whose size reads 0";
    const QByteArray all = probe.readAll();
    ASSERT_GT(all.size(), 256);

    QByteArray bytes("left over");
    EXPECT_EQ(IoM::readBounded(path, 64, bytes), ReadResult::TooLarge);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(IoM::readBounded(path, all.size() - 1, bytes), ReadResult::TooLarge);

    constexpr qint64 bound = 1024 * 1024;
    ASSERT_EQ(IoM::readBounded(path, bound, bytes), ReadResult::Ok);
    EXPECT_TRUE(bytes.startsWith("Name:")) << bytes.left(40).toStdString();
    EXPECT_GT(bytes.size(), 256);
    // Grown as the text arrived, not to the bound.
    EXPECT_LT(bytes.capacity(), 4 * bytes.size());
}

TEST_F(BoundedRead, TheLoaderReadsAManifestAndAScriptOfExactlyTheBound)
{
    IoMTest::PackageWriter package(dir.file(QStringLiteral("pkg")));
    package.writeValid(false);
    QByteArray manifest = IoMTest::PackageWriter::manifest();
    // JSON permits trailing spaces, so padding brings the manifest to exactly the limit without
    // changing its meaning.
    manifest += QByteArray(IoM::maxJsonFileBytes - manifest.size(), ' ');
    package.write(QStringLiteral("package.json"), manifest);
    QByteArray script = "return {}\n";
    // "return {}" with its newline is 10 bytes; newlines fill the rest, which Lua skips as white
    // space.
    script += QByteArray(IoM::maxScriptBytes - script.size(), '\n');
    package.write(QStringLiteral("main.lua"), script);
    {
        IoMPackageFolder folder(dir.file(QStringLiteral("pkg")));
        folder.load();
        EXPECT_TRUE(folder.isValid()) << folder.getFileErrors().join('\n').toStdString();
    }

    // One byte more: each refused with its own message.
    const auto errorsAfterLoad = [&] {
        // A new folder object for each load, so errors of an earlier load cannot show up in a
        // later one.
        IoMPackageFolder folder(dir.file(QStringLiteral("pkg")));
        folder.load();
        EXPECT_FALSE(folder.isValid());
        return folder.getFileErrors();
    };
    package.write(QStringLiteral("package.json"), manifest + ' ');
    QStringList errors = errorsAfterLoad();
    EXPECT_TRUE(errors.contains(
        QStringLiteral("File at %1 is larger than 4194304 bytes").arg(package.path(QStringLiteral("package.json")))))
        << errors.join('\n').toStdString();

    package.write(QStringLiteral("package.json"), manifest);
    package.write(QStringLiteral("main.lua"), script + '\n');
    errors = errorsAfterLoad();
    // The manifest was restored to its valid size, so the script's message must be the sole error.
    // The manifest case above merely looks for its message among those reported.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Error parsing Lua script at path main.lua specified in package.json. "
                                                 "[File is larger than 8388608 bytes]")});
}

} // namespace BoundedReadTestFile
