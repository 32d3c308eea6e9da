// Every text of the hostile corpus typed into every input field of every calculator window,
// the other fields holding valid values: the window must show either the result of what the
// corpus says the text means or exactly one message with no result left from before, and keep
// what was typed.

#include "testsupport.h"
#include "windows.h"

#include "common/clauses.h"

#include "common/record.h"

#include "app/shell.h"
#include "common/fieldreader.h"
#include "common/numbers.h"
#include "common/ranges.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <optional>

using namespace robustness;

namespace {

// A hostile text and the plain decimal text of the number it stands for, or nothing when it is
// not a number.
struct Hostile
{
    QString text;
    std::optional<QString> meaning;
};

// One text per line with its meaning; see the head of the file for the form and the escapes.
QList<Hostile> loadCorpus()
{
    QFile file(QString::fromUtf8(NORVIK_HOSTILE_INPUTS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read the hostile corpus %s", NORVIK_HOSTILE_INPUTS);
    const auto decode = [](QStringView line) {
        QString text;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == u'\\' && i + 1 < line.size() && line[i + 1] == u'\\') {
                text += u'\\';
                ++i;
            } else if (line[i] == u'\\' && i + 5 < line.size() && line[i + 1] == u'u') {
                bool ok = false;
                text += QChar(char16_t(line.mid(i + 2, 4).toUInt(&ok, 16)));
                if (!ok)
                    qFatal("bad escape in the hostile corpus");
                i += 5;
            } else {
                text += line[i];
            }
        }
        return text;
    };
    QList<Hostile> texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &entry : lines) {
        if (entry.isEmpty() || entry.startsWith(u'#'))
            continue;
        const qsizetype arrow = entry.lastIndexOf(u" => "_s);
        if (arrow < 0)
            qFatal("no meaning in the hostile corpus: %s", qPrintable(entry));
        const QString line = entry.left(arrow);
        const QString meaning = entry.mid(arrow + 4);
        Hostile hostile;
        if (line == u"@empty") {
        } else if (line.startsWith(u"@repeat ")) {
            const QStringList parts = line.split(u' ');
            const QString unit = decode(parts[2]);
            while (hostile.text.size() < parts[1].toInt())
                hostile.text += unit;
            hostile.text.truncate(parts[1].toInt());
        } else {
            hostile.text = decode(line);
        }
        if (meaning == u"same")
            hostile.meaning = hostile.text;
        else if (meaning != u"refused")
            hostile.meaning = meaning;
        texts << hostile;
    }
    return texts;
}

const QList<Hostile> &corpus()
{
    static const QList<Hostile> texts = loadCorpus();
    return texts;
}

// A short printable form of `text` for test names and failure messages.
QString shown(const QString &text)
{
    QString out;
    for (const QChar ch : text.left(24)) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7f)
            out += ch;
        else
            out += u"\\u%1"_s.arg(uint(ch.unicode()), 4, 16, QChar(u'0'));
    }
    if (text.size() > 24)
        out += u"...(%1 chars)"_s.arg(text.size());
    return out;
}

// What a field of `kind` must take `hostile` for, as the plain text a user would type for it, or
// nothing when the field must refuse it with a message. Numbers as the corpus says; no hostile
// text is a date, and a list's text is an entry only when it is one exactly.
std::optional<QString> plainForm(Kind kind, const Hostile &hostile, const QLineEdit *field)
{
    switch (kind) {
    case Kind::Single:
    case Kind::Int16:
        return hostile.meaning;
    case Kind::Date:
        return std::nullopt;
    case Kind::Entry: {
        const auto *list = qobject_cast<const QComboBox *>(field->parentWidget());
        if (list && list->findText(hostile.text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
            return hostile.text;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// What the window must do with the value a number field reads `plain` as, by the range of the
// field's quantity: show a result (as far as this field goes), ask first, or refuse. Nothing when
// the field has no range or cannot hold the value, where the computation's own message comes.
std::optional<ranges::Verdict> verdictOf(const WindowCase &c, std::size_t i, const QString &plain)
{
    if (i >= c.quantities.size() || !c.quantities[i])
        return std::nullopt;
    const numbers::Conventions italian = numbers::italian();
    double value = 0;
    if (c.inputs[i].kind == Kind::Int16) {
        const auto read = numbers::readInt16(plain, italian);
        if (!read)
            return std::nullopt;
        value = *read.value;
    } else {
        const auto read = numbers::readSingle(plain, italian);
        if (!read)
            return std::nullopt;
        value = double(*read.value);
    }
    return ranges::judge(*c.quantities[i], value);
}

// Texts also typed key by key into every field: the field must take them as typed.
const QList<Hostile> typedTexts = {
    {u"--5"_s, {}},          {u"1,2,3"_s, {}},       {u"NaN"_s, {}},  {u"1.2.3,4,5"_s, {}},
    {u"\u0663\u0664"_s, {}}, {u" 7,5 "_s, u"7,5"_s}, {u"70.5"_s, {}}, {u"1.000"_s, u"1000"_s},
};

} // namespace

class TestHostileInput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        qsizetype fields = 0;
        for (const WindowCase &c : windowCases())
            fields += qsizetype(c.inputs.size());
        qInfo("hostile-input sweep: %lld fields x %lld texts = %lld set, plus %lld typed key by "
              "key",
              qlonglong(fields), qlonglong(corpus().size()), qlonglong(fields * corpus().size()),
              qlonglong(fields * typedTexts.size()));
    }

    void everyFieldEveryText_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("meaning");
        QTest::addColumn<bool>("typed");
        const auto &cases = windowCases();
        for (std::size_t w = 0; w < cases.size(); ++w) {
            for (std::size_t f = 0; f < cases[w].inputs.size(); ++f) {
                const auto add = [&](qsizetype n, const Hostile &hostile, bool typed) {
                    const QString tag = u"%1/%2/%3%4 %5"_s
                                            .arg(QString::fromUtf8(cases[w].tag),
                                                 QString::fromUtf8(cases[w].inputs[f].name),
                                                 typed ? u"typed"_s : u"set"_s)
                                            .arg(n)
                                            .arg(shown(hostile.text));
                    QTest::newRow(qPrintable(tag))
                        << int(w) << int(f) << hostile.text << hostile.meaning << typed;
                };
                for (qsizetype n = 0; n < corpus().size(); ++n)
                    add(n, corpus()[n], false);
                for (qsizetype n = 0; n < typedTexts.size(); ++n)
                    add(n, typedTexts[n], true);
            }
        }
    }

    void everyFieldEveryText()
    {
        QFETCH(int, window);
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(std::optional<QString>, meaning);
        QFETCH(bool, typed);
        const WindowCase &c = windowCases()[std::size_t(window)];
        const std::size_t i = std::size_t(field);
        const Input &input = c.inputs[i];

        // A valid case first, so that a result left from before would show.
        Live live(c);
        live.fillValid();
        live.trigger(i);
        QCOMPARE(live.messages().size(), 0);
        const QStringList sentinel = live.results();
        QVERIFY(!sentinel.join(QString()).isEmpty());
        live.clearMessages();

        live.set(i, text, typed);
        QVERIFY2(live.input(i)->text() == text,
                 qPrintable(u"the field holds \"%1\""_s.arg(shown(live.input(i)->text()))));
        live.trigger(i);

        QStringList expectedInputs;
        for (const Input &each : c.inputs)
            expectedInputs << each.valid;
        expectedInputs[qsizetype(i)] = text;
        QCOMPARE(live.inputTexts(), expectedInputs);
        // The record writes the text as the field shows it, on one line and in its order,
        // whatever it holds: what the field keeps and a viewer could break a line at or reorder
        // the text at (a C1 control such as NEL, a direction control) is a blank there too.
        const QString label = record::labelOf(live.input(i)->accessibleName());
        QString shownText = live.input(i)->displayText();
        for (QChar &ch : shownText) {
            const char16_t u = ch.unicode();
            if ((u >= 0x7f && u <= 0x9f) || (u >= 0x202a && u <= 0x202e) ||
                (u >= 0x2066 && u <= 0x2069) || u == 0x200e || u == 0x200f || u == 0x061c)
                ch = u' ';
        }
        const QString line = label + u": "_s + (text.isEmpty() ? u"(vuoto)"_s : shownText);
        QVERIFY2(live.window()->recordText().split(u'\n').contains(line), qPrintable(shown(text)));

        const QStringList results = live.results();
        const auto &messages = live.messages();
        QVERIFY2(messages.size() <= 1, qPrintable(QString::number(messages.size())));

        if (c.scored) {
            QCOMPARE(messages.size(), 0);
            QCOMPARE(results, c.scored(live.inputTexts()));
            return;
        }
        if (const auto plain = plainForm(input.kind, {text, meaning}, live.input(i))) {
            // A value: the same as for the value typed plainly into a window just opened.
            Live reference(c);
            reference.fillValid();
            reference.set(i, *plain, false);
            reference.trigger(i);
            QCOMPARE(results, reference.results());
            QCOMPARE(messages.size(), reference.messages().size());
            // Outside the usual range the window asks first: one question that names the
            // field, no result after «No», and after «Sì» the result of the same question.
            // Outside the possible range it refuses. Either way a message of the computation
            // itself may come first, and then no result is shown.
            if (const auto verdict = verdictOf(c, i, *plain);
                verdict && *verdict != ranges::Verdict::Usual) {
                QCOMPARE(messages.size(), 1);
                QVERIFY2(results.join(QString()).isEmpty(), qPrintable(results.join(u'|')));
                const RecordedMessage message = messages.front();
                if (*verdict == ranges::Verdict::Impossible || !message.question) {
                    QVERIFY2(!message.question, qPrintable(message.text));
                    return;
                }
                const QString named = clauses::field(live.input(i)->accessibleName());
                QVERIFY2(message.text.contains(named + u" vale "_s) ||
                             message.text.contains(named + u" dà "_s),
                         qPrintable(message.text));
                live.clearMessages();
                live.answer(true);
                live.trigger(i);
                QCOMPARE(live.messages().size(), 1);
                QCOMPARE(live.messages().front().text, message.text);
                for (const QString &result : live.results())
                    QVERIFY2(!result.isEmpty() && !result.contains(u"inf"_s, Qt::CaseInsensitive) &&
                                 !result.contains(u"nan"_s, Qt::CaseInsensitive),
                             qPrintable(live.results().join(u'|')));
                return;
            }
            // Whole: every result shown, none of them a non-finite value, or none at all beside
            // the message that says why.
            const bool noResult = results.join(QString()).isEmpty();
            if (messages.isEmpty() || !noResult) {
                for (const QString &result : results) {
                    QVERIFY2(!result.isEmpty(), qPrintable(results.join(u'|')));
                    QVERIFY2(!result.contains(u"inf"_s, Qt::CaseInsensitive) &&
                                 !result.contains(u"nan"_s, Qt::CaseInsensitive),
                             qPrintable(results.join(u'|')));
                }
            }
            return;
        }
        QCOMPARE(messages.size(), 1);
        if (text.isEmpty() && input.kind != Kind::Entry) {
            // The window's check that every field is filled: its message, and nothing
            // computed, so the results of the valid case stay as they were, by design.
            QCOMPARE(results, sentinel);
            return;
        }
        // No value: one message, which names the field and quotes the text, and no result.
        for (const QString &result : results)
            QVERIFY2(result.isEmpty(), qPrintable(u"result left: %1 (sentinel %2)"_s.arg(
                                           results.join(u'|'), sentinel.join(u'|'))));
        const QString &message = messages.front().text;
        if (!text.isEmpty()) {
            // Named as in a sentence: a name that opens with a capital may not open it there.
            // The name without the ":" or "=" that ends its caption.
            const QString name = clauses::field(live.input(i)->accessibleName()).mid(1).chopped(1);
            QVERIFY2(message.contains(name, Qt::CaseInsensitive), qPrintable(message));
            if (input.kind != Kind::Entry)
                QVERIFY2(message.contains(quoted(text)), qPrintable(message));
        }
    }

    // The launcher's list acts only on a choice: a hostile text typed into it, then Enter,
    // opens nothing, shows nothing and stays as typed.
    void launcherListText_data()
    {
        QTest::addColumn<QString>("text");
        for (qsizetype n = 0; n < corpus().size(); ++n)
            QTest::newRow(qPrintable(u"%1 %2"_s.arg(n).arg(shown(corpus()[n].text))))
                << corpus()[n].text;
    }

    void launcherListText()
    {
        QFETCH(QString, text);
        const RaiseNoticesMuted muted;
        TestServices t;
        Shell shell(t.services, [] {});
        shell.showLauncher();
        auto *list = shell.launcher()->findChild<QComboBox *>(u"cboGenerale"_s);
        list->lineEdit()->setText(text);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QCOMPARE(list->lineEdit()->text(), text);
        QCOMPARE(t.messages.messages.size(), 0);
        for (const CatalogueEntry &entry : catalogue)
            QVERIFY(!shell.window(entry.calculator));
    }
};

NORVIK_TEST_MAIN(new TestHostileInput)

#include "tst_sweep.moc"
