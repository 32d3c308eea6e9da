#include "common/record.h"

#include <QStringList>

#include <algorithm>

namespace record {

namespace {

// A text on one line, as a text field shows it: a line break or another control character
// (a tab aside) is a blank, so that no value runs onto a line of its own in the record.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    return text;
}

QString valueWithUnit(const Line &line)
{
    QString shown = oneLine(line.unit.isEmpty() ? line.value : line.value + u' ' + line.unit);
    if (line.confirmed)
        shown += QStringLiteral(" — confermato fuori dall'intervallo usuale");
    return shown;
}

bool holdsSomething(const Line &result)
{
    return !result.value.isEmpty() || !result.detail.isEmpty();
}

} // namespace

QString labelOf(const QString &caption)
{
    QString label = caption.simplified();
    while (label.endsWith(u':') || label.endsWith(u'='))
        label = label.chopped(1).trimmed();
    return label;
}

QString inputLine(const Line &input)
{
    return oneLine(input.label) + QStringLiteral(": ") +
           (input.value.isEmpty() ? QStringLiteral("(vuoto)") : valueWithUnit(input));
}

QString resultLine(const Line &result)
{
    QString line = oneLine(result.label) + QStringLiteral(" = ") +
                   (result.value.isEmpty() ? QStringLiteral("non calcolato")
                                           : valueWithUnit(result));
    if (!result.detail.isEmpty())
        line += QStringLiteral(" (") + oneLine(result.detail) + u')';
    return line;
}

QString text(const Record &record)
{
    QStringList lines;
    QString head = QStringLiteral("%1 – %2").arg(
        oneLine(record.title), record.when.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    if (!record.program.isEmpty())
        head += QStringLiteral(" – ") + oneLine(record.program);
    lines << head;
    for (const Line &input : record.inputs)
        lines << inputLine(input);
    if (std::none_of(record.results.cbegin(), record.results.cend(), holdsSomething)) {
        lines << QStringLiteral("Nessun risultato calcolato");
        return lines.join(u'\n');
    }
    if (record.resultsOutOfDate) {
        lines << QStringLiteral("Nessun risultato per questi dati: sono cambiati dopo il calcolo");
        return lines.join(u'\n');
    }
    for (const Line &result : record.results)
        lines << resultLine(result);
    if (!record.basis.isEmpty())
        lines << oneLine(record.basis);
    return lines.join(u'\n');
}

} // namespace record
