// The fonts Norvik registers for itself come from their own folder, never from the working
// directory: started in a folder that other users can write to, the program must not open a file
// that one of them left there.

#include "testsupport.h"

#include "common/look.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Counts the openings of one file, as the kernel reports them.
class OpenWatch
{
public:
    explicit OpenWatch(const QString &path)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(fd_ < 0 ? -1 : inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN))
    {
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool watching() const { return watch_ >= 0; }

    int openings() const
    {
        alignas(inotify_event) char buffer[4096];
        int count = 0;
        for (;;) {
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0)
                return count;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->mask & IN_OPEN)
                    ++count;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    int watch_;
};

} // namespace

class TestFontFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The font files are registered by the first font asked for, so this runs before anything
    // else in this executable asks for one.
    void nothingOpenedFromTheWorkingDirectory()
    {
        const QString tahoma = u"/usr/share/wine/fonts/tahoma.ttf"_s;
        QVERIFY2(QFile::exists(tahoma), "fonts-wine is not installed");
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A real font under the name that fontconfig would look up relative to the folder.
        // Built by hand: QFile and QDir read a path that begins with a colon as a resource.
        const QString planted = folder.path() + u"/:/non-existent"_s;
        QVERIFY(QDir().mkdir(folder.path() + u"/:"_s));
        QVERIFY(QFile::copy(tahoma, planted));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));

        const OpenWatch watch(planted);
        QVERIFY(watch.watching());
        for (const look::Face face : {look::Face::MsSansSerif, look::Face::Tahoma,
                                      look::Face::ComicSansMs}) {
            const QFont font = look::font(face, 8.25);
            QVERIFY(QFontMetrics(font).horizontalAdvance(u"Seleziona una voce"_s) > 0);
        }
        const int openings = watch.openings();

        // The watch does see an opening: the file itself is opened here, once.
        QFile probe(planted);
        QVERIFY(probe.open(QIODevice::ReadOnly));
        probe.close();
        const int probeOpenings = watch.openings();
        QVERIFY(QDir::setCurrent(before));

        QCOMPARE(probeOpenings, 1);
        QCOMPARE(openings, 0);
    }
};

NORVIK_TEST_MAIN(new TestFontFiles)
#include "tst_fontfolder.moc"
