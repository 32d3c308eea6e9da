#include "common/fieldreader.h"

#include "common/look.h"

#include <QLineEdit>

QString quoted(const QString &typed)
{
    constexpr int maxCharacters = quotedLength;
    QString out;
    int count = 0;
    const auto units = typed.toUcs4();
    for (const char32_t unit : units) {
        if (count == maxCharacters) {
            out += QChar(0x2026);
            break;
        }
        const QChar::Category cat = QChar::category(unit);
        const bool hidden = cat == QChar::Other_Control || cat == QChar::Other_Format ||
                            cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph ||
                            cat == QChar::Other_Surrogate || cat == QChar::Other_NotAssigned ||
                            cat == QChar::Other_PrivateUse;
        if (hidden)
            out += QChar(0xFFFD);
        else
            out += QString::fromUcs4(&unit, 1);
        ++count;
    }
    return u'"' + out + u'"';
}

template <typename T>
std::optional<T> FieldReader::take(const QLineEdit *field, const numbers::Reading<T> &reading,
                                   const QString &range)
{
    if (failed())
        return std::nullopt;
    if (reading)
        return reading.value;
    const QString label = field->accessibleName();
    if (reading.error == numbers::ReadError::NotANumber)
        message_ = QStringLiteral("Il valore %1 inserito in \"%2\" non è un numero%3.")
                       .arg(quoted(field->text()), label, decimalHint(field->text()));
    else
        message_ = QStringLiteral("Il valore %1 inserito in \"%2\" è fuori dall'intervallo "
                                  "ammesso%3.")
                       .arg(quoted(field->text()), label, range);
    return std::nullopt;
}

QString FieldReader::decimalHint(const QString &typed) const
{
    const auto meant = numbers::decimalInsteadOfGroup(typed, conventions_);
    if (!meant)
        return {};
    QString hint =
        QStringLiteral(": per i decimali si usa %1").arg(look::decimalName(conventions_));
    if (meant->size() <= quotedLength)
        hint += QStringLiteral(", per esempio %1").arg(*meant);
    return hint;
}

std::optional<float> FieldReader::single(const QLineEdit *field)
{
    return take(field, numbers::readSingle(field->text(), conventions_), QString());
}

std::optional<qint16> FieldReader::int16(const QLineEdit *field)
{
    return take(field, numbers::readInt16(field->text(), conventions_),
                QStringLiteral(", da -32768 a 32767"));
}
