#pragma once

// The platform services handed by the shell to every window. Tests hand in their own.

#include "common/numbers.h"

#include <QDate>

class MessageService;
class PrintService;

class Clock
{
public:
    virtual ~Clock() = default;
    // Today's date in local time.
    virtual QDate today() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDate today() const override;
};

struct Services
{
    MessageService &messages;
    PrintService &printer;
    const Clock &clock;
    numbers::Conventions numbers;
};
