// The package's documents, as the build generates them, say what the program itself says: the
// copyright file names the program's copyright holder and quotes its legal notice word for word,
// and the manual page gives the program's version and its contact address.

#include "app/legal.h"
#include "common/contact.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList linesOf(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

QStringList noticeLines()
{
    return legalNotice().split(u'\r');
}

} // namespace

class TestDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyrightFileQuotesTheLegalNotice()
    {
        const QStringList copyright = linesOf(NORVIK_COPYRIGHT_FILE);
        const QString holder = copyrightLine().section(u' ', 2);
        QVERIFY2(copyright.contains(u"Copyright: "_s + holder), qPrintable(holder));
        const QString contact =
            u"Upstream-Contact: "_s + makerName() + u" <"_s + contactAddress() + u'>';
        QVERIFY2(copyright.contains(contact), qPrintable(contact));
        // The disclaimer: the notice's lines from the one after the blank line to the one about
        // the user's own responsibility, each a continuation line of the licence paragraph.
        const QStringList notice = noticeLines();
        const qsizetype first = notice.indexOf(QString()) + 1;
        const qsizetype last = notice.indexOf(
            u"Il singolo utente usa il prodotto sotto la sua diretta responsabilità."_s);
        QVERIFY(first > 0 && last > first);
        for (qsizetype i = first; i <= last; ++i)
            QVERIFY2(copyright.contains(u' ' + notice[i]), qPrintable(notice[i]));
    }

    void manualPageGivesVersionAndContact()
    {
        const QStringList page = linesOf(NORVIK_MANUAL_PAGE);
        QVERIFY(!page.isEmpty());
        const QString title = page.value(page.indexOf(QRegularExpression(u"\\.TH .*"_s)));
        QVERIFY2(title.contains(u'"' + noticeLines().first() + u'"'), qPrintable(title));
        QVERIFY(page.contains(u".MT "_s + contactAddress()));
    }
};

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
