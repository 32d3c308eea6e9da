#pragma once

#include <QString>

class QWidget;

enum class MessageIcon { None, Information, Exclamation };

// The title of every message box.
inline const QString &messageTitle()
{
    static const QString title = QStringLiteral("Norvik");
    return title;
}

// Message texts are written with carriage returns and line feeds; each CR LF pair, lone CR and
// lone LF becomes one line break.
QString withLineBreaks(const QString &text);

// Modal message boxes with one OK button. Returns when the user has pressed OK.
class MessageService
{
public:
    virtual ~MessageService() = default;
    virtual void show(QWidget *parent, const QString &text, MessageIcon icon) = 0;
};

class BoxMessageService final : public MessageService
{
public:
    void show(QWidget *parent, const QString &text, MessageIcon icon) override;
};
