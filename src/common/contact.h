#pragma once

#include <QString>

// Where users write to: the one contact address of the program's notes and legal notice.
inline QString contactAddress()
{
    return QStringLiteral("norvik@example.org");
}

// The note of the windows whose note is only where to write to.
inline QString contactNote()
{
    return QStringLiteral("Per qualsiasi informazione contattate l'autore al: ") + contactAddress();
}

// The maker and the copyright line of the launcher and the legal notice.
inline QString makerName()
{
    return QStringLiteral("Tarvello Software");
}

inline QString copyrightLine()
{
    return QStringLiteral("Copyright © 2026 Tarvello Software");
}
