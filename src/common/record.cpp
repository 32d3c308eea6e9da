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
    return oneLine(line.unit.isEmpty() ? line.value : line.value + u' ' + line.unit);
}

bool holdsSomething(const Line &result)
{
    return !result.value.isEmpty() || !result.detail.isEmpty() || result.byHand;
}

const QString byHandText = QStringLiteral("modificato a mano, non calcolato");

} // namespace

QStringList warnings(const Record &record)
{
    if (std::none_of(record.results.cbegin(), record.results.cend(), holdsSomething))
        return {};
    if (record.resultsOutOfDate)
        return {QStringLiteral("Nessun risultato per questi dati: sono cambiati dopo il calcolo")};
    QStringList lines;
    for (const Line &result : record.results)
        if (result.byHand)
            lines << oneLine(result.label) + QStringLiteral(" = ") + byHandText;
    return lines;
}

QString labelOf(const QString &caption)
{
    QString label = caption.simplified();
    while (label.endsWith(u':') || label.endsWith(u'='))
        label = label.chopped(1).trimmed();
    return label;
}

QString text(const Record &record)
{
    QStringList lines;
    lines << QStringLiteral("%1 – %2").arg(
        oneLine(record.title), record.when.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    for (const Line &input : record.inputs)
        lines << oneLine(input.label) + QStringLiteral(": ") +
                     (input.value.isEmpty() ? QStringLiteral("(vuoto)") : valueWithUnit(input));
    if (std::none_of(record.results.cbegin(), record.results.cend(), holdsSomething)) {
        lines << QStringLiteral("Nessun risultato calcolato");
        return lines.join(u'\n');
    }
    if (record.resultsOutOfDate) {
        lines << warnings(record);
        return lines.join(u'\n');
    }
    for (const Line &result : record.results) {
        if (result.byHand) {
            lines << oneLine(result.label) + QStringLiteral(" = ") + byHandText;
            continue;
        }
        QString line = oneLine(result.label) + QStringLiteral(" = ") +
                       (result.value.isEmpty() ? QStringLiteral("non calcolato")
                                               : valueWithUnit(result));
        if (!result.detail.isEmpty())
            line += QStringLiteral(" (") + oneLine(result.detail) + u')';
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace record
