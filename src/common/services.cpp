#include "common/services.h"

QDate SystemClock::today() const
{
    return QDate::currentDate();
}
