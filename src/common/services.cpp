#include "common/services.h"

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}
