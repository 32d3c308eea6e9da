#include "common/dates.h"

#include <algorithm>
#include <array>
#include <optional>

namespace dates {

namespace {

constexpr std::array<QStringView, 12> monthNames = {
    u"gennaio", u"febbraio", u"marzo",     u"aprile",  u"maggio",   u"giugno",
    u"luglio",  u"agosto",   u"settembre", u"ottobre", u"novembre", u"dicembre",
};

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool isAsciiLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

// Walks the text once, left to right; every step either takes what it wants or takes nothing.
class Cursor
{
public:
    explicit Cursor(QStringView text) : text_(text) {}

    bool atEnd() const { return i_ == text_.size(); }

    int skipBlanks()
    {
        const qsizetype start = i_;
        while (!atEnd() && text_[i_].isSpace())
            ++i_;
        return int(i_ - start);
    }

    // A run of ASCII digits of one of the lengths from `shortest` to `longest`; the digit count
    // goes to `length`.
    std::optional<int> number(int shortest, int longest, int *length = nullptr)
    {
        qsizetype end = i_;
        while (end < text_.size() && isAsciiDigit(text_[end]))
            ++end;
        const qsizetype count = end - i_;
        if (count < shortest || count > longest)
            return std::nullopt;
        int value = 0;
        for (; i_ < end; ++i_)
            value = value * 10 + (text_[i_].unicode() - u'0');
        if (length)
            *length = int(count);
        return value;
    }

    // A month name or its first three letters, in any capitals: the month's number.
    std::optional<int> monthName()
    {
        qsizetype end = i_;
        while (end < text_.size() && isAsciiLetter(text_[end]))
            ++end;
        const QStringView word = text_.sliced(i_, end - i_);
        for (int m = 0; m < int(monthNames.size()); ++m) {
            const QStringView name = monthNames[m];
            if (word.compare(name, Qt::CaseInsensitive) == 0 ||
                word.compare(name.first(3), Qt::CaseInsensitive) == 0) {
                i_ = end;
                return m + 1;
            }
        }
        return std::nullopt;
    }

    // Between two parts of the date: "/", "-" or "." with blanks around it, or blanks alone.
    bool dateSeparator()
    {
        const qsizetype start = i_;
        const bool blanks = skipBlanks() > 0;
        if (!atEnd() && (text_[i_] == u'/' || text_[i_] == u'-' || text_[i_] == u'.')) {
            ++i_;
            skipBlanks();
            return true;
        }
        if (blanks)
            return true;
        i_ = start;
        return false;
    }

    bool take(QChar ch)
    {
        if (atEnd() || text_[i_] != ch)
            return false;
        ++i_;
        return true;
    }

private:
    QStringView text_;
    qsizetype i_ = 0;
};

DateError notADate()
{
    return DateError{};
}

} // namespace

int fullYear(int twoDigits, int month, int day, QDate today)
{
    int year = today.year() - ((today.year() - twoDigits) % 100 + 100) % 100;
    // On a date that does not exist the rule is moot; the year found is the one named.
    const QDate date(year, month, day);
    if (date.isValid() && date > today)
        year -= 100;
    return year;
}

DateReading readDate(QStringView text, QDate today)
{
    Cursor at(text.trimmed());
    const auto day = at.number(1, 2);
    if (!day || !at.dateSeparator())
        return notADate();
    std::optional<int> month = at.number(1, 2);
    if (!month)
        month = at.monthName();
    if (!month || !at.dateSeparator())
        return notADate();
    int yearDigits = 0;
    std::optional<int> year = at.number(2, 4, &yearDigits);
    if (!year || yearDigits == 3)
        return notADate();

    int hour = 0, minute = 0, second = 0;
    bool hasTime = false;
    bool withSeconds = false;
    if (!at.atEnd()) {
        // The text is trimmed: something follows the year, so it must be blanks and a time.
        if (at.skipBlanks() == 0)
            return notADate();
        const auto h = at.number(1, 2);
        const auto m = h && at.take(u':') ? at.number(2, 2) : std::nullopt;
        if (!m)
            return notADate();
        std::optional<int> s = 0;
        withSeconds = at.take(u':');
        if (withSeconds)
            s = at.number(2, 2);
        if (!s || !at.atEnd())
            return notADate();
        hour = *h;
        minute = *m;
        second = *s;
        hasTime = true;
    }

    DateError error;
    error.day = *day;
    error.month = *month;
    error.year = *year;
    if (*month < 1 || *month > 12) {
        error.kind = DateError::Kind::NoSuchMonth;
        return error;
    }
    if (*year == 0 && yearDigits == 4) {
        error.kind = DateError::Kind::NoSuchYear;
        return error;
    }
    if (yearDigits == 2)
        error.year = *year = fullYear(*year, *month, std::max(*day, 1), today);
    if (*day == 0) {
        error.kind = DateError::Kind::NoSuchDay;
        return error;
    }
    const QDate date(*year, *month, *day);
    if (!date.isValid()) {
        error.kind = DateError::Kind::NoSuchDay;
        return error;
    }
    if (hasTime && (hour > 23 || minute > 59 || second > 59)) {
        error.kind = DateError::Kind::NoSuchTime;
        error.hour = hour;
        error.minute = minute;
        error.second = second;
        error.withSeconds = withSeconds;
        return error;
    }
    return DateTime{date, (hour * 3600 + minute * 60 + second) / 86400.0};
}

double dayCount(QDate date)
{
    return double(date.toJulianDay());
}

double dayCount(const DateTime &when)
{
    return dayCount(when.date) + when.dayFraction;
}

QString explain(const DateError &error)
{
    switch (error.kind) {
    case DateError::Kind::NotADate:
        break;
    case DateError::Kind::NoSuchDay:
        if (error.day == 0)
            return QStringLiteral(": il giorno 0 non esiste");
        return QStringLiteral(": %1 %2 ha %3 giorni")
            .arg(monthNames[error.month - 1])
            .arg(error.year)
            .arg(QDate(error.year, error.month, 1).daysInMonth());
    case DateError::Kind::NoSuchMonth:
        return QStringLiteral(": il mese %1 non esiste").arg(error.month);
    case DateError::Kind::NoSuchYear:
        return QStringLiteral(": l'anno 0 non esiste");
    case DateError::Kind::NoSuchTime: {
        QString time = QStringLiteral("%1:%2")
                           .arg(error.hour, 2, 10, QLatin1Char('0'))
                           .arg(error.minute, 2, 10, QLatin1Char('0'));
        if (error.withSeconds)
            time += QStringLiteral(":%1").arg(error.second, 2, 10, QLatin1Char('0'));
        return QStringLiteral(": l'ora %1 non esiste").arg(time);
    }
    }
    return QStringLiteral(" nel formato gg/mm/aaaa");
}

} // namespace dates
