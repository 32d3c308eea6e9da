#pragma once

#include "common/clauses.h"
#include "common/numbers.h"

#include <QString>

#include <optional>

class QLineEdit;

// Reads the number fields of one computation. The first field that does not hold a number of
// the wanted type is remembered with a message that names it by its label (the field's
// accessible name) and quotes what was typed; where a group separator stands for the decimal
// one ("70.5" in Italian), the message shows how to write the number. Later reads of the same
// computation then yield nothing, so that one computation shows at most one message.
class FieldReader
{
public:
    explicit FieldReader(const numbers::Conventions &conventions) : conventions_(conventions) {}

    std::optional<float> single(const QLineEdit *field);
    std::optional<qint16> int16(const QLineEdit *field);

    bool failed() const { return !message_.isEmpty(); }
    const QString &message() const { return message_; }

private:
    template <typename T>
    std::optional<T> take(const QLineEdit *field, const numbers::Reading<T> &reading,
                          const QString &beyond);

    // ": per i decimali si usa la virgola, per esempio 70,5" for "70.5", or nothing.
    QString decimalHint(const QString &typed) const;

    numbers::Conventions conventions_;
    QString message_;
};
